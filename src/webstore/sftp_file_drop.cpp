#include "webstore/sftp_file_drop.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "formats/text.h"
#include "webstore/connection_profile.h"
#include "webstore/curl_easy.h"
#include "webstore/known_hosts.h"
#include "webstore/remote_paths.h"

namespace quorb {

namespace fs = std::filesystem;

// One login to the file drop: its profile, its server's host key record and the libcurl
// handle that keeps the connection between transfers.
struct SftpSession {
  SftpSession(ConnectionProfile p, const fs::path& known_hosts_folder, Env& e)
      : profile(std::move(p)),
        known_hosts(known_hosts_folder, profile.host, profile.port),
        env(e) {}

  ConnectionProfile profile;
  KnownHosts known_hosts;
  std::string known_hosts_file = known_hosts.file().string();
  Env& env;
  CurlEasy curl = NewCurlEasy();
  char error[CURL_ERROR_SIZE] = "";
  bool key_offered = false;  // the host key callback ran
  // A login that only checks: a key seen for the first time is taken for this login but
  // not recorded, and `verdict` tells what the record said of the key.
  bool check_only = false;
  KnownHosts::Verdict verdict = KnownHosts::Verdict::kKnown;
  std::string offered_type;
  std::string host_key_refusal;  // why it refused the key
  // The watch over a silent server: libcurl's own time-outs do not cover the SFTP requests.
  std::chrono::seconds operation_timeout{30};
  curl_off_t last_progress = -1;
  std::chrono::steady_clock::time_point last_change;
  bool stalled = false;
};

namespace {

constexpr long kUploadBufferSize = 2L * 1024 * 1024;  // the most libcurl takes

// Decides on the server's key here rather than by libcurl's own matching, which lets a
// known-hosts file that cannot be read or written pass as "no key known yet".
int OnHostKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch, void* data) {
  auto& session = *static_cast<SftpSession*>(data);
  session.key_offered = true;
  try {
    const std::string blob(found->key, found->len);
    std::string type = KeyTypeOfBlob(blob);
    if (type.empty()) type = "ssh-unknown";  // still recorded and compared, never trusted blindly
    const HostKey offered{type, Base64Encode(blob)};
    session.offered_type = type;
    session.verdict = session.known_hosts.Check(offered);
    switch (session.verdict) {
      case KnownHosts::Verdict::kKnown:
        return CURLKHSTAT_FINE;
      case KnownHosts::Verdict::kFirstContact:
        if (!session.check_only) session.known_hosts.Record(offered, session.env);
        return CURLKHSTAT_FINE;
      case KnownHosts::Verdict::kChanged:
        session.host_key_refusal = "its host key (" + offered.type +
                                   ") differs from the key recorded in " + session.known_hosts_file;
        break;
    }
  } catch (const std::exception& e) {
    session.host_key_refusal = e.what();
  }
  return CURLKHSTAT_REJECT;
}

// Aborts a transfer when the server has neither sent nor taken a byte for the operation
// time-out. libcurl calls this about once a second, also while it waits for an answer.
int OnProgress(void* data, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
  auto& session = *static_cast<SftpSession*>(data);
  const auto now = std::chrono::steady_clock::now();
  if (down + up != session.last_progress) {
    session.last_progress = down + up;
    session.last_change = now;
  } else if (now - session.last_change > session.operation_timeout) {
    session.stalled = true;
    return 1;
  }
  return 0;
}

std::string Quoted(const std::string& path) {
  std::string quoted = "\"";
  for (const char c : path) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string RemotePath(std::string_view client_dir, std::string_view fixed_path) {
  const std::string path = std::string(client_dir) + std::string(fixed_path);
  return path.starts_with('/') ? path : "/" + path;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

size_t ReadFromFile(char* buffer, size_t size, size_t count, void* file) {
  return std::fread(buffer, size, count, static_cast<std::FILE*>(file));
}

// Resets the handle (its connection stays) and sets what every request of the session needs.
void Prepare(SftpSession& session, const std::string& url, const WebStoreOptions& options) {
  CURL* curl = session.curl.get();
  curl_easy_reset(curl);
  session.error[0] = '\0';
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERNAME, session.profile.user.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, session.profile.password.c_str());
  curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES,
                   static_cast<long>(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
  curl_easy_setopt(curl, CURLOPT_SSH_KNOWNHOSTS, session.known_hosts_file.c_str());
  curl_easy_setopt(curl, CURLOPT_SSH_KEYFUNCTION, OnHostKey);
  curl_easy_setopt(curl, CURLOPT_SSH_KEYDATA, &session);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, session.error);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                   static_cast<long>(options.connect_timeout.count()));
  session.operation_timeout = options.operation_timeout;
  session.last_progress = -1;
  session.last_change = std::chrono::steady_clock::now();
  session.stalled = false;
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &session);
  curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(curl, CURLOPT_TCP_KEEPIDLE, 10L);
  curl_easy_setopt(curl, CURLOPT_TCP_KEEPINTVL, 10L);
}

std::string FailureText(const SftpSession& session, CURLcode code) {
  if (session.stalled) {
    return "the server did not answer for " + std::to_string(session.operation_timeout.count()) +
           " seconds";
  }
  return CurlErrorText(code, session.error);
}

std::string PartialName(const std::string& target) {
  return target + std::string(remote::kPartialUploadEnding);
}

// Removes remote files, each if it is there, on the session's connection (reconnecting when
// the server dropped it). Failures are ignored: a later connection removes what stays.
void RemoveQuietly(SftpSession& session, const std::vector<std::string>& paths,
                   const WebStoreOptions& options) {
  CurlSlist commands;
  for (const std::string& path : paths) Append(commands, "*rm " + Quoted(path));
  Prepare(session, FileUrl(session.profile, "", "/"), options);
  curl_easy_setopt(session.curl.get(), CURLOPT_NOBODY, 1L);
  curl_easy_setopt(session.curl.get(), CURLOPT_QUOTE, commands.get());
  curl_easy_perform(session.curl.get());
}

}  // namespace

SftpFileDrop::SftpFileDrop(const RunContext& ctx, const Settings& settings, Env& env,
                           WebStoreOptions options)
    : ctx_(ctx), settings_(settings), env_(env), options_(std::move(options)) {}

SftpFileDrop::~SftpFileDrop() = default;

namespace {

// Logs the session in and looks at the root folder, running `commands` there (none: nothing
// on the server changes). Throws std::runtime_error saying why the login failed.
void LogIn(SftpSession& session, const WebStoreOptions& options, Env& env, curl_slist* commands) {
  const ConnectionProfile& profile = session.profile;
  const auto fail = [&](const std::string& why) {
    return std::runtime_error(MaskSecrets("Cannot connect to the file drop " + profile.user + "@" +
                                              profile.host + ":" + std::to_string(profile.port) +
                                              ": " + why,
                                          {profile.password}));
  };
  try {
    session.known_hosts.Load(env);
  } catch (const std::exception& e) {
    throw fail(e.what());
  }
  Prepare(session, FileUrl(profile, "", "/"), options);
  curl_easy_setopt(session.curl.get(), CURLOPT_NOBODY, 1L);
  if (commands != nullptr) curl_easy_setopt(session.curl.get(), CURLOPT_QUOTE, commands);
  const CURLcode code = curl_easy_perform(session.curl.get());
  if (code == CURLE_OK) return;
  if (!session.host_key_refusal.empty()) {
    throw fail(session.host_key_refusal +
               "; the connection is refused. If the server's key "
               "was changed on purpose, delete that file to trust the new key.");
  }
  // With a key on record, libcurl offers only its type; a server that no longer has a key
  // of that type fails the key exchange before showing any key.
  if (code == CURLE_FAILED_INIT && !session.key_offered && !session.known_hosts.Empty()) {
    throw fail("it no longer shows a host key of the type recorded in " + session.known_hosts_file +
               " (" + session.known_hosts.RecordedTypes() +
               "): its host key has changed; the connection is refused. If the server's key "
               "was changed on purpose, delete that file to trust the new key.");
  }
  throw fail(FailureText(session, code));
}

}  // namespace

void SftpFileDrop::Connect() {
  Close();
  auto session = std::make_unique<SftpSession>(ActiveProfile(ctx_, settings_, options_),
                                               options_.known_hosts_folder, env_);
  // On the way in, the temporary names of our uploads go: a run killed while uploading
  // leaves one behind, and nothing is uploaded before they are gone.
  CurlSlist leftovers;
  for (const std::string_view upload : remote::kUploadFiles) {
    Append(leftovers, "*rm " + Quoted(PartialName(RemotePath(settings_.ClientDir, upload))));
  }
  LogIn(*session, options_, env_, leftovers.get());
  session_ = std::move(session);
}

FileDropLogin CheckFileDropLogin(const ConnectionProfile& profile, const WebStoreOptions& options,
                                 Env& env) {
  SftpSession session(profile, options.known_hosts_folder, env);
  session.check_only = true;
  LogIn(session, options, env, nullptr);
  return {session.verdict, session.offered_type, session.known_hosts_file};
}

SftpSession& SftpFileDrop::Connected() {
  if (!session_) throw std::runtime_error("The file drop is not connected.");
  return *session_;
}

void SftpFileDrop::Put(const fs::path& local, std::string_view remote_path) {
  SftpSession& session = Connected();
  const std::string target = RemotePath(settings_.ClientDir, remote_path);
  const auto fail = [&](const std::string& why) {
    return std::runtime_error(
        MaskSecrets("Cannot upload " + local.string() + " to " + target + ": " + why,
                    {session.profile.password}));
  };
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(local.c_str(), "rb"));
  if (!file) throw fail(std::strerror(errno));
  std::error_code size_error;
  const auto size = fs::file_size(local, size_error);
  if (size_error) throw fail(size_error.message());

  const std::string partial = PartialName(target);
  CurlSlist after;
  Append(after, "*rm " + Quoted(target));  // "*": a missing target is no failure
  Append(after, "rename " + Quoted(partial) + " " + Quoted(target));
  Prepare(session, FileUrl(session.profile, "", partial), options_);
  CURL* curl = session.curl.get();
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  // SFTP sends what one read gives as many requests in flight: a larger buffer keeps more of
  // them going (the 64 KiB default waits on the store for every 64 KiB).
  curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferSize);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadFromFile);
  curl_easy_setopt(curl, CURLOPT_READDATA, file.get());
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  curl_easy_setopt(curl, CURLOPT_POSTQUOTE, after.get());
  const CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK) {
    const std::runtime_error error = fail(FailureText(session, code));
    RemoveQuietly(session, {partial}, options_);
    throw error;
  }
}

void SftpFileDrop::Get(std::string_view remote_path, const fs::path& local) {
  SftpSession& session = Connected();
  const std::string source = RemotePath(settings_.ClientDir, remote_path);
  const auto fail = [&](const std::string& why) {
    return std::runtime_error(
        MaskSecrets("Cannot download " + source + ": " + why, {session.profile.password}));
  };
  std::string content;
  Prepare(session, FileUrl(session.profile, "", source), options_);
  CURL* curl = session.curl.get();
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendToString);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &content);
  const CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK) throw fail(FailureText(session, code));
  curl_off_t expected = -1;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
  if (expected >= 0 && static_cast<curl_off_t>(content.size()) != expected) {
    throw fail("the transfer ended after " + std::to_string(content.size()) + " of " +
               std::to_string(expected) + " bytes");
  }
  // What comes down (orders, customers) holds personal data that only this program reads.
  env_.WriteFileAtomic(local, content, FileAccess::kOwnerOnly);
}

void SftpFileDrop::Close() {
  session_.reset();
}

}  // namespace quorb

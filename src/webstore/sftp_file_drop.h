// The file drop on the web server over SFTP (libcurl with libssh2): password login with
// the account that DevMode selects when connecting, host keys trusted on first use, and
// transfers that replace a file only once it is complete.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "shell/env.h"
#include "shell/run_context.h"
#include "shell/settings.h"
#include "webstore/connection_profile.h"
#include "webstore/known_hosts.h"
#include "webstore/web_store_options.h"

namespace quorb {

struct SftpSession;

class SftpFileDrop {
 public:
  SftpFileDrop(const RunContext& ctx, const Settings& settings, Env& env, WebStoreOptions options);
  ~SftpFileDrop();
  SftpFileDrop(const SftpFileDrop&) = delete;
  SftpFileDrop& operator=(const SftpFileDrop&) = delete;

  // Drops any earlier session, then logs in. Throws std::runtime_error when the server
  // cannot be reached or refuses the login, when its host key differs from the recorded
  // one, and when the known-hosts file cannot be read or written.
  void Connect();
  // Uploads to a temporary name beside the target and renames it into place, so that a
  // broken upload leaves the earlier remote file as it was. Throws on failure.
  void Put(const std::filesystem::path& local, std::string_view remote_path);
  // Downloads into memory and writes `local` whole (Env::WriteFileAtomic); a broken
  // download leaves `local` as it was. Throws on failure.
  void Get(std::string_view remote_path, const std::filesystem::path& local);
  // Ends the session. Never throws.
  void Close();

 private:
  SftpSession& Connected();

  const RunContext& ctx_;
  const Settings& settings_;
  Env& env_;
  WebStoreOptions options_;
  std::unique_ptr<SftpSession> session_;
};

// What a checking login learnt of the server's host key.
struct FileDropLogin {
  KnownHosts::Verdict host_key;  // kKnown, or kFirstContact: nothing on record yet
  std::string key_type;          // the type of the key the server showed
  std::string known_hosts_file;  // where its key is (or would be) recorded
};

// Logs in to the file drop of `profile` and changes nothing: no file on the server, and no
// record of a key seen for the first time (that key is taken for this login only). Throws
// std::runtime_error as SftpFileDrop::Connect does, a changed host key included.
FileDropLogin CheckFileDropLogin(const ConnectionProfile& profile, const WebStoreOptions& options,
                                 Env& env);

}  // namespace quorb

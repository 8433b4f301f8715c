/*
 * Runs the web store simulator script as a peer process rooted in a temporary folder and talks to
 * it through files in that folder. Start builds the command line from the options, the current
 * host key choice and the remembered ports, then reads back the ports the script reports, so a
 * restart reuses them. The settings helpers fill in the connection fields from those ports and the
 * options. The file helpers map remote paths into the live and dev trees, write the scenario and
 * control files the script reads, and read its request log. ImportedItem runs the script again in
 * a query mode.
 */
#include "support/web_store_sim.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace quorb::testing {

namespace fs = std::filesystem;

// The options are moved in before Start runs, because Start reads options_.
WebStoreSim::WebStoreSim(Options options) : options_(std::move(options)) {
  Start();
}

void WebStoreSim::Start() {
  // The previous peer, if there is one, is destroyed before the new one is launched with the same
  // port numbers.
  peer_.reset();
  std::vector<std::string> args{root_.path().string(),
                                "--client-dir",
                                options_.client_dir,
                                "--live-user",
                                options_.live_user,
                                "--live-password",
                                options_.live_password,
                                "--dev-user",
                                options_.dev_user,
                                "--dev-password",
                                options_.dev_password,
                                "--api-key",
                                options_.api_key,
                                "--access-word",
                                options_.access_word,
                                "--key-type",
                                key_type_,
                                "--key-name",
                                key_name_};
  // On the first start ports_ still holds zeros, so each port flag is passed as 0. On later starts
  // the ports read back below are passed, which is how ChangeHostKey keeps the same ports.
  const char* port_flags[] = {"--sftp-port", "--dev-sftp-port", "--http-port"};
  for (int i = 0; i < 3; ++i) args.insert(args.end(), {port_flags[i], std::to_string(ports_[i])});
  peer_ = std::make_unique<PeerProcess>("webstore_sim.py", args);
  // ports_[0], [1] and [2] hold the live SFTP, dev SFTP and HTTP ports, in the order the accessors
  // expect.
  ports_[0] = peer_->Port("sftp_port");
  ports_[1] = peer_->Port("dev_sftp_port");
  ports_[2] = peer_->Port("http_port");
}

void WebStoreSim::FillSettings(Settings& settings) const {
  // Scripts are reached over HTTP on the HTTP port. The SFTP ports are not part of Settings; they
  // go through StoreOptions or WebIniDatabaseSection instead.
  settings.Host = "127.0.0.1:" + std::to_string(http_port());
  settings.devHost = "127.0.0.1";
  settings.HTTPDir = "";
  settings.ClientDir = options_.client_dir;
  settings.Username = options_.live_user;
  settings.Password = options_.live_password;
  settings.devUsername = options_.dev_user;
  settings.devPassword = options_.dev_password;
  settings.APIKey = options_.api_key;
}

Settings WebStoreSim::MakeSettings() const {
  Settings settings;
  FillSettings(settings);
  return settings;
}

// Built from MakeSettings so that it agrees with FillSettings; every line ends in CRLF, and
// HTTPDir is written empty.
std::string WebStoreSim::WebIniDatabaseSection() const {
  const Settings s = MakeSettings();
  return "[Database]\r\nHost=" + s.Host + "\r\nSFTPPort=" + std::to_string(sftp_port()) +
         "\r\nClientDir=" + s.ClientDir + "\r\nHTTPDir=\r\nUsername=" + s.Username +
         "\r\nPassword=" + s.Password + "\r\nAPIKey=" + s.APIKey + "\r\ndevHost=" + s.devHost +
         "\r\ndevSFTPPort=" + std::to_string(dev_sftp_port()) + "\r\ndevUsername=" + s.devUsername +
         "\r\ndevPassword=" + s.devPassword + "\r\n";
}

fs::path WebStoreSim::LiveFile(std::string_view remote_path) const {
  // relative_path drops any leading slash from both parts, so a ClientDir of "/shop" and a remote
  // path "/data/x.csv" map to <root>/live/shop/data/x.csv instead of replacing the root.
  return root_.path() / "live" / fs::path(options_.client_dir).relative_path() /
         fs::path(remote_path).relative_path();
}

fs::path WebStoreSim::DevFile(std::string_view remote_path) const {
  return root_.path() / "dev" / fs::path(options_.client_dir).relative_path() /
         fs::path(remote_path).relative_path();
}

void WebStoreSim::PutScenario(const std::string& name, const std::string& text) const {
  WriteText(root_.path() / "scenario" / name, text);
}

std::vector<std::string> WebStoreSim::Requests() const {
  std::vector<std::string> requests;
  // A missing log opens as a failed stream, so when there have been no requests the result is an
  // empty list rather than an error.
  std::ifstream in(root_.path() / "requests.log");
  for (std::string line; std::getline(in, line);) requests.push_back(line);
  return requests;
}

void WebStoreSim::ConfirmOnly(const std::vector<std::string>& sids) const {
  std::string list;
  // Each SID is followed by a space, and the list ends with a line feed, so {"7","9"} is written
  // as "7 9 \n"; an empty list removes the switch.
  for (const std::string& sid : sids) list += sid + " ";
  Switch("confirm_only", sids.empty() ? "" : list + "\n");
}

void WebStoreSim::ChangeHostKey(KeyChange change) {
  if (change == KeyChange::kSameType) {
    // Alternates between two key names or between two key types, so each call gives a key the
    // store did not have just before; the restart below then serves it.
    key_name_ = key_name_ == "first" ? "second" : "first";
  } else {
    key_type_ = key_type_ == "ssh-ed25519" ? "ecdsa-sha2-nistp256" : "ssh-ed25519";
  }
  Start();
}

std::string WebStoreSim::ImportedItem(const std::string& sid) const {
  // The store keeps its catalogue in a database of its own; the simulator prints an item.
  const std::string command = "/usr/bin/python3 '" +
                              (SourceDir() / "tools" / "webstore_sim.py").string() + "' '" +
                              root_.path().string() + "' --show-item '" + sid + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string text;
  char buffer[4096];
  // Reads raw chunks until the output ends; appending by count keeps every byte, NUL included.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  // A nonzero exit status is an error even when output was read.
  if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  return text;
}

void WebStoreSim::Switch(const std::string& name, const std::string& value) const {
  const fs::path file = root_.path() / "control" / name;
  // An empty value means off, so the control file is removed; fs::remove does not throw for a file
  // that is already gone, so switching off twice does no harm.
  if (value.empty()) {
    fs::remove(file);
  } else {
    WriteText(file, value);
  }
}

}  // namespace quorb::testing

// The web store simulator (tools/webstore_sim.py) on loopback, in a temporary folder: its
// SFTP accounts (live and development), its scripts, its folder trees, its request log and
// its failure switches. Tests of the runs get Settings and WebStoreOptions filled for it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/settings.h"
#include "support/peer_process.h"
#include "support/test_env.h"
#include "webstore/web_store_options.h"

namespace quorb::testing {

class WebStoreSim {
 public:
  struct Options {
    std::string client_dir;  // ClientDir of the store's files
    std::string live_user = "shop";
    std::string live_password = "shop-password";
    std::string dev_user = "shopdev";
    std::string dev_password = "shopdev-password";
    std::string api_key = "api-key-2024";
    std::string access_word = "access-word-2024";
  };
  enum class KeyChange { kSameType, kOtherType };

  WebStoreSim() : WebStoreSim(Options{}) {}
  explicit WebStoreSim(Options options);

  int sftp_port() const { return ports_[0]; }
  int dev_sftp_port() const { return ports_[1]; }
  int http_port() const { return ports_[2]; }
  const Options& options() const { return options_; }

  // Host "127.0.0.1:<http port>", devHost "127.0.0.1", both accounts, APIKey, ClientDir;
  // HTTPDir empty. Other fields keep their values.
  void FillSettings(Settings& settings) const;
  Settings MakeSettings() const;
  // The SSH ports of both hosts, host keys kept in `known_hosts_folder`.
  WebStoreOptions StoreOptions(const std::filesystem::path& known_hosts_folder) const {
    WebStoreOptions store;
    store.sftp_port = sftp_port();
    store.dev_sftp_port = dev_sftp_port();
    store.known_hosts_folder = known_hosts_folder;
    return store;
  }
  // The [Database] section of a Web.ini for this store, SFTPPort and devSFTPPort included.
  std::string WebIniDatabaseSection() const;

  // ClientDir + `remote_path` in the live or the development account's tree.
  std::filesystem::path LiveFile(std::string_view remote_path) const;
  std::filesystem::path DevFile(std::string_view remote_path) const;
  // A file that the export scripts publish when called (orders.csv, customers.csv, ...).
  void PutScenario(const std::string& name, const std::string& text) const;
  // The fields of the item line the product import last imported for `sid`, each followed by
  // a line feed; "" when the store has none.
  std::string ImportedItem(const std::string& sid) const;
  // Every script request so far, "path?query", in order of arrival.
  std::vector<std::string> Requests() const;

  // Failure switches; each stays until it is switched off.
  void RefuseLogin(bool on = true) const { Switch("refuse_login", on ? "1" : ""); }
  void BreakTransfers(bool on = true) const { Switch("break_transfer", on ? "1" : ""); }
  // Only transfers of files whose path holds `name` break ("" : none).
  void BreakTransfersOf(const std::string& name) const { Switch("break_transfer", name); }
  // Scripts do their work, then drop the connection without an answer.
  void DropAfterCommit(bool on = true) const { Switch("drop_after_commit", on ? "1" : ""); }
  void AnswerScriptsWith(int http_status) const {  // 0: answer normally
    Switch("http_status", http_status != 0 ? std::to_string(http_status) : "");
  }
  void OmitEndMarker(bool on = true) const { Switch("no_end_marker", on ? "1" : ""); }
  void HangScripts(int seconds) const { Switch("hang_http", Seconds(seconds)); }
  void HangTransfers(int seconds) const { Switch("hang_sftp", Seconds(seconds)); }
  // The product import confirms only these item SIDs; an empty list: every item.
  void ConfirmOnly(const std::vector<std::string>& sids) const;
  // Restarts the store on the same ports with a new host key.
  void ChangeHostKey(KeyChange change);

 private:
  void Start();
  void Switch(const std::string& name, const std::string& value) const;
  static std::string Seconds(int seconds) { return seconds > 0 ? std::to_string(seconds) : ""; }

  Options options_;
  TempDir root_;
  std::string key_type_ = "ssh-ed25519";
  std::string key_name_ = "first";
  int ports_[3] = {0, 0, 0};
  std::unique_ptr<PeerProcess> peer_;
};

}  // namespace quorb::testing

// How the web store exchange is set up beyond the account settings: the SSH ports of the two
// file drop hosts, where the known host keys are kept, and the time-outs.
#pragma once

#include <chrono>
#include <filesystem>

namespace quorb {

class Folders;
struct Settings;

struct WebStoreOptions {
  int sftp_port = 22;      // SSH port of Host
  int dev_sftp_port = 22;  // SSH port of devHost
  // One known-hosts file per server (host and port) is kept in this folder.
  std::filesystem::path known_hosts_folder;
  std::chrono::seconds connect_timeout{30};
  // The longest wait for any answer of the file drop server.
  std::chrono::seconds operation_timeout{30};
  // The longest silence of a server script: the product import answers only after the
  // store has imported the whole catalogue.
  std::chrono::seconds script_timeout{std::chrono::hours(2)};
};

// The SSH ports of the settings (`SFTPPort`, `devSFTPPort`; a value that is not a port
// number gives 22), and the known-hosts folder KnownHosts/ under the program folder.
WebStoreOptions LoadWebStoreOptions(const Folders& folders, const Settings& settings);

}  // namespace quorb

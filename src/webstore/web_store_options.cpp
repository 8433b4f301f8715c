/*
 * Builds the web store exchange options from the settings and the program folder, putting 22 in
 * place of any SSH port outside 1 to 65535.
 */
#include "webstore/web_store_options.h"

#include "shell/folders.h"
#include "shell/settings.h"

namespace quorb {

namespace {

int PortOr22(int port) {
  return port > 0 && port < 65536 ? port : 22;
}

}  // namespace

WebStoreOptions LoadWebStoreOptions(const Folders& folders, const Settings& settings) {
  WebStoreOptions options;
  options.sftp_port = PortOr22(settings.SFTPPort);
  options.dev_sftp_port = PortOr22(settings.devSFTPPort);
  options.known_hosts_folder = folders.ProgramFolder() / "KnownHosts";
  return options;
}

}  // namespace quorb

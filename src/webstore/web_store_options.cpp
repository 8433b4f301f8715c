#include "webstore/web_store_options.h"

#include <string_view>

#include "shell/folders.h"
#include "shell/ini_file.h"
#include "shell/text.h"

namespace quorb {

namespace {

int PortOf(const IniFile& ini, std::string_view key) {
  const auto value = ini.Get("Database", key);
  if (!value) return 22;
  const auto number = ParseInteger(*value);
  return number && *number > 0 && *number < 65536 ? static_cast<int>(*number) : 22;
}

}  // namespace

WebStoreOptions LoadWebStoreOptions(const Folders& folders) {
  const IniFile ini = IniFile::Load(folders.SettingsFile());
  WebStoreOptions options;
  options.sftp_port = PortOf(ini, "SFTPPort");
  options.dev_sftp_port = PortOf(ini, "devSFTPPort");
  options.known_hosts_folder = folders.ProgramFolder() / "KnownHosts";
  return options;
}

}  // namespace quorb

#include "app/configuration_files.h"

#include <string_view>
#include <utility>

#include "backoffice/database_location.h"
#include "shell/env.h"
#include "shell/folders.h"
#include "shell/ini_file.h"
#include "shell/private_files.h"

namespace quorb {

namespace {

using Key = std::pair<std::string_view, std::string_view>;  // section, key

constexpr Key kWebIniSecrets[] = {{"Database", "Password"},
                                  {"Database", "devPassword"},
                                  {"Database", "APIKey"},
                                  {"Notifications", "EmailPass"}};
constexpr Key kDatabaseIniSecrets[] = {{kDatabaseAlias, "ReportUserPassword"},
                                       {kDatabaseAlias, "CustomPassword"}};

// True when `file` gives one of `keys` a value.
template <size_t N>
bool HoldsSecret(Env& env, const std::filesystem::path& file, const Key (&keys)[N]) {
  if (env.StatusOf(file).type != FileStatus::Type::kRegular) return false;
  const IniFile ini = IniFile::Parse(env.ReadFile(file));
  for (const auto& [section, key] : keys) {
    if (!ini.Get(section, key).value_or("").empty()) return true;
  }
  return false;
}

}  // namespace

void CheckConfigurationFiles(Env& env, const Folders& folders) {
  CheckPrivateFolder(env, folders.SubsidiaryFolder());
  const auto web_ini = folders.SettingsFile();
  CheckPrivateFile(env, web_ini, HoldsSecret(env, web_ini, kWebIniSecrets));
  const auto database_ini = DatabaseConfigFile(folders.ProgramFolder());
  CheckPrivateFile(env, database_ini, HoldsSecret(env, database_ini, kDatabaseIniSecrets));
}

}  // namespace quorb

/*
 * Collects the permission problems of the subsidiary's working folder, Web.ini, Database.ini and,
 * on request, the access word file. Each rule runs on its own, so one failure does not hide the
 * next. Whether a file must also be unreadable to others depends on HoldsSecret, which parses it
 * and looks for a non-empty secret value. CheckConfigurationFiles turns the list into one
 * exception for the start, while the configuration check reports all of it.
 */
#include "app/configuration_files.h"

#include <span>
#include <stdexcept>

#include "backoffice/database_location.h"
#include "shell/env.h"
#include "shell/folders.h"
#include "shell/ini_file.h"
#include "shell/private_files.h"
#include "shell/settings.h"
#include "webstore/access_word.h"

namespace quorb {

namespace {

// True when `file` gives one of the secret `keys` a value.
bool HoldsSecret(Env& env, const std::filesystem::path& file, std::span<const IniKey> keys) {
  // A missing file or a folder holds no value, and this also keeps ReadFile off paths that are not
  // files.
  if (env.StatusOf(file).type != FileStatus::Type::kRegular) return false;
  const IniFile ini = IniFile::Parse(env.ReadFile(file));
  for (const IniKey& key : keys) {
    // A secret key that is absent or set to "" counts as holding nothing.
    if (key.kind == ValueKind::kSecret && !ini.Get(key.section, key.key).value_or("").empty()) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> ConfigurationFileProblems(Env& env, const Folders& folders,
                                                   bool with_access_word) {
  std::vector<std::string> problems;
  // Only std::runtime_error is turned into a listed problem, after which the next rule still runs.
  // Any other exception leaves the function.
  const auto check = [&](const auto& rule) {
    try {
      rule();
    } catch (const std::runtime_error& error) {
      problems.emplace_back(error.what());
    }
  };
  check([&] { CheckPrivateFolder(env, folders.SubsidiaryFolder()); });
  check([&] {
    const auto web_ini = folders.SettingsFile();
    CheckPrivateFile(env, web_ini, HoldsSecret(env, web_ini, WebIniKeys()));
  });
  check([&] {
    const auto database_ini = DatabaseConfigFile(folders.ProgramFolder());
    CheckPrivateFile(env, database_ini, HoldsSecret(env, database_ini, DatabaseIniKeys()));
  });
  if (with_access_word) {
    // The access word file is always treated as holding a secret.
    check([&] { CheckPrivateFile(env, folders.SubsidiaryFolder() / kAccessWordFile, true); });
  }
  return problems;
}

void CheckConfigurationFiles(Env& env, const Folders& folders) {
  const std::vector<std::string> problems = ConfigurationFileProblems(env, folders, false);
  // Only the first problem is thrown, in the order the rules ran: working folder, Web.ini, then
  // Database.ini.
  if (!problems.empty()) throw std::runtime_error(problems.front());
}

}  // namespace quorb

/*
 * Works out where the back-office database alias leads and how to describe it.
 * ResolveDatabaseAlias loads Database.ini, then reads each key through one lookup that prefers an
 * environment variable to the file and the file to a built-in fallback. It checks the backend and
 * the lock wait before returning the location. The key table lists every key that lookup may read,
 * so the configuration check and the resolver share one list.
 */
#include "backoffice/database_location.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "backoffice/database_error.h"
#include "formats/text.h"
#include "shell/folders.h"
#include "shell/ini_file.h"

namespace quorb {

namespace fs = std::filesystem;

namespace {

// Every key of the alias's section: ResolveDatabaseAlias reads these and no other, and the
// configuration check takes any other key for a typo.
constexpr IniKey kDatabaseIniKeys[] = {
    {kDatabaseAlias, "Backend", ValueKind::kText},
    {kDatabaseAlias, "File", ValueKind::kText},
    {kDatabaseAlias, "Host", ValueKind::kHost},
    {kDatabaseAlias, "Port", ValueKind::kPort},
    {kDatabaseAlias, "Database", ValueKind::kText},
    {kDatabaseAlias, "ReportUserPassword", ValueKind::kSecret},
    {kDatabaseAlias, "CustomPassword", ValueKind::kSecret},
    {kDatabaseAlias, "LockWaitSeconds", ValueKind::kInteger},
};

}  // namespace

std::span<const IniKey> DatabaseIniKeys() {
  return kDatabaseIniKeys;
}

// Only non-empty passwords are listed; an unset password gives nothing to mask.
std::vector<std::string> DatabaseLocation::Secrets() const {
  std::vector<std::string> secrets;
  for (const std::string* password : {&reportuser_password, &custom_password}) {
    if (!password->empty()) secrets.push_back(*password);
  }
  return secrets;
}

std::string DatabaseLocation::Describe() const {
  switch (transport) {
    case Transport::kSqlite:
      return "the embedded database " + file.string();
    case Transport::kPostgresql:
      return "the PostgreSQL database " + database + " on " + host + ":" + port;
    case Transport::kOdbc:
      break;
  }
  // ODBC names its data source by the alias itself, so nothing more is described.
  return "the ODBC data source " + std::string(kDatabaseAlias);
}

std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

fs::path DatabaseConfigFile(const fs::path& program_folder) {
  return program_folder / "TovWeb" / "Database.ini";
}

fs::path EmbeddedDatabaseFile(const fs::path& program_folder) {
  return program_folder / "rproods.db";
}

DatabaseLocation ResolveDatabaseAlias(Env& env, const fs::path& program_folder,
                                      const EnvironmentLookup& environment) {
  const IniFile ini = IniFile::Load(env, DatabaseConfigFile(program_folder));
  // A key missing from kDatabaseIniKeys is thrown as logic_error, so the key list and the keys
  // read here cannot drift apart. For "LockWaitSeconds" the variable
  // QUORBSYNCH_RPROODS_LOCKWAITSECONDS wins and is trimmed; without it the file value is used, and
  // without that the fallback.
  const auto setting = [&](std::string_view key, std::string fallback = {}) {
    if (std::none_of(std::begin(kDatabaseIniKeys), std::end(kDatabaseIniKeys),
                     [&](const IniKey& known) { return known.key == key; })) {
      throw std::logic_error("Database.ini key " + std::string(key) + " is not in its list");
    }
    if (auto value = environment("QUORBSYNCH_RPROODS_" + ToUpper(key))) return Trim(*value);
    return ini.Get(kDatabaseAlias, key).value_or(std::move(fallback));
  };

  DatabaseLocation location;
  const std::string backend = ToLower(setting("Backend", "sqlite"));
  // An empty Backend, whether from the file or from a blank variable, also selects the embedded
  // SQLite database.
  if (backend == "sqlite" || backend.empty()) {
    location.transport = Transport::kSqlite;
  } else if (backend == "postgresql") {
    location.transport = Transport::kPostgresql;
  } else if (backend == "odbc") {
    location.transport = Transport::kOdbc;
  } else {
    throw DatabaseError("The database alias " + std::string(kDatabaseAlias) +
                        " names an unknown backend \"" + backend +
                        "\" (sqlite, postgresql or odbc).");
  }
  const std::string file = setting("File");
  // A relative File is joined to the program folder, while an absolute one replaces the folder
  // under path joining. Either way the result is normalised, so "sub/../x.db" becomes "x.db" in
  // the program folder.
  location.file = file.empty() ? EmbeddedDatabaseFile(program_folder)
                               : (program_folder / PathFromSetting(file)).lexically_normal();
  location.host = setting("Host", "127.0.0.1");
  location.port = setting("Port", "5432");
  location.database = setting("Database", std::string(kDatabaseAlias));
  location.reportuser_password = setting("ReportUserPassword");
  location.custom_password = setting("CustomPassword");
  // The text must be 1 to 6 digits and not all zeros. "30" passes, while "", "0", "00", "1.5" and
  // "1234567" are refused. The length limit keeps the number at most 999999, so std::stoi cannot
  // overflow a 32-bit int.
  const std::string lock_wait = setting("LockWaitSeconds", "30");
  // 0 would mean "fail at once" to SQLite but "wait for ever" to PostgreSQL.
  if (lock_wait.empty() || lock_wait.size() > 6 ||
      lock_wait.find_first_not_of("0123456789") != std::string::npos ||
      lock_wait.find_first_not_of('0') == std::string::npos) {
    throw DatabaseError("The database alias " + std::string(kDatabaseAlias) +
                        " has LockWaitSeconds \"" + lock_wait +
                        "\": it must be a whole number of seconds, 1 or more.");
  }
  location.lock_wait_seconds = std::stoi(lock_wait);
  return location;
}

}  // namespace quorb

// Where the back-office database alias "rproods" leads: deployment configuration in
// TovWeb/Database.ini beside the working folders, section [rproods], each key overridden by
// an environment variable QUORBSYNCH_RPROODS_<KEY>. With neither, the embedded SQLite
// database rproods.db in the program folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backoffice/dialect.h"
#include "shell/ini_keys.h"

namespace quorb {

class Env;

inline constexpr std::string_view kDatabaseAlias = "rproods";
// The users of the two connections: `ors` and `ors_custom`.
inline constexpr std::string_view kReportUser = "reportuser";
inline constexpr std::string_view kCustomUser = "custom";

struct DatabaseLocation {
  Transport transport = Transport::kSqlite;
  std::filesystem::path file;  // SQLite: the database file
  std::string host;            // PostgreSQL: server, port and database name
  std::string port;
  std::string database;
  std::string reportuser_password;
  std::string custom_password;
  // How long a statement waits for a lock another session holds before it fails, so that a
  // run meeting a locked table ends with an error instead of hanging until someone notices.
  int lock_wait_seconds = 30;

  // The passwords, for masking wherever a text could carry one.
  std::vector<std::string> Secrets() const;
  // A description for messages: never a password.
  std::string Describe() const;
};

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
// The process environment.
std::optional<std::string> ProcessEnvironment(const std::string& name);

// Every key of TovWeb/Database.ini that ResolveDatabaseAlias reads (section [rproods]).
std::span<const IniKey> DatabaseIniKeys();

std::filesystem::path DatabaseConfigFile(const std::filesystem::path& program_folder);
std::filesystem::path EmbeddedDatabaseFile(const std::filesystem::path& program_folder);

// Resolves the alias, reading its file through `env`. A relative SQLite `File` is taken from the
// program folder. Throws DatabaseError for a `Backend` other than sqlite, postgresql or odbc.
DatabaseLocation ResolveDatabaseAlias(Env& env, const std::filesystem::path& program_folder,
                                      const EnvironmentLookup& environment = ProcessEnvironment);

}  // namespace quorb

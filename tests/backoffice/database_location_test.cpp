/*
 * Checks ResolveDatabaseAlias, which turns TovWeb/Database.ini under the program folder and
 * QUORBSYNCH_RPROODS_* environment values into a DatabaseLocation. Fake stands in for the
 * environment, so no test depends on the real one. Defaults come first, then the file, and
 * environment values override both; values that do not parse raise DatabaseError.
 */
#include "backoffice/database_location.h"

#include <gtest/gtest.h>

#include <map>

#include "backoffice/connection.h"
#include "backoffice/database_error.h"
#include "support/test_env.h"

namespace quorb {
namespace {

using testing::TempDir;
using testing::WriteText;

// The map is copied into the lambda, so the lookup stays valid after the argument is gone. Names
// not in the map read as unset (nullopt).
EnvironmentLookup Fake(std::map<std::string, std::string> values) {
  return [values](const std::string& name) -> std::optional<std::string> {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

TEST(ResolveDatabaseAlias, WithoutConfigurationTheEmbeddedDatabase) {
  TempDir program;
  const DatabaseLocation location = ResolveDatabaseAlias(DefaultEnv(), program.path(), Fake({}));
  EXPECT_EQ(location.transport, Transport::kSqlite);
  EXPECT_EQ(location.file, program.path() / "rproods.db");
}

TEST(ResolveDatabaseAlias, ReadsTheFileAndLetsTheEnvironmentOverrideIt) {
  TempDir program;
  // Section and key names differ in case from how they are used and the lines end in CRLF, so both
  // must be accepted. The password keeps ";", "=" and "}" untouched.
  WriteText(program / "TovWeb/Database.ini",
            "[RPROODS]\r\nbackend=PostgreSQL\r\nHost=db.internal\r\nDatabase=rpro\r\n"
            "ReportUserPassword=pw;with=odd}chars\r\nCustomPassword=second\r\n");
  DatabaseLocation location = ResolveDatabaseAlias(DefaultEnv(), program.path(), Fake({}));
  EXPECT_EQ(location.transport, Transport::kPostgresql);
  EXPECT_EQ(location.host, "db.internal");
  // The file gives no port, so 5432, the PostgreSQL default, is filled in.
  EXPECT_EQ(location.port, "5432");
  EXPECT_EQ(location.database, "rpro");
  EXPECT_EQ(location.reportuser_password, "pw;with=odd}chars");
  // Secrets lists both passwords in file order, while Describe names the location without
  // containing either of them.
  EXPECT_EQ(location.Secrets(), (std::vector<std::string>{"pw;with=odd}chars", "second"}));
  EXPECT_EQ(location.Describe().find("pw"), std::string::npos);

  // Environment values win over the file: the backend becomes ODBC and the custom password becomes
  // "env".
  location = ResolveDatabaseAlias(
      DefaultEnv(), program.path(),
      Fake({{"QUORBSYNCH_RPROODS_BACKEND", "odbc"}, {"QUORBSYNCH_RPROODS_CUSTOMPASSWORD", "env"}}));
  EXPECT_EQ(location.transport, Transport::kOdbc);
  EXPECT_EQ(location.custom_password, "env");
  EXPECT_EQ(location.Describe(), "the ODBC data source rproods");
}

TEST(ResolveDatabaseAlias, SqliteFileRelativeToTheProgramFolder) {
  TempDir program;
  // The backslash is read as a path separator, and the relative path is joined to the program
  // folder.
  WriteText(program / "TovWeb/Database.ini", "[rproods]\nFile=data\\backoffice.db\n");
  EXPECT_EQ(ResolveDatabaseAlias(DefaultEnv(), program.path(), Fake({})).file,
            program.path() / "data/backoffice.db");
}

TEST(ResolveDatabaseAlias, UnknownBackendIsAnError) {
  TempDir program;
  EXPECT_THROW(ResolveDatabaseAlias(DefaultEnv(), program.path(),
                                    Fake({{"QUORBSYNCH_RPROODS_BACKEND", "oracle"}})),
               DatabaseError);
}

TEST(ResolveDatabaseAlias, LockWaitIsWholeSecondsOneOrMore) {
  TempDir program;
  EXPECT_EQ(ResolveDatabaseAlias(DefaultEnv(), program.path(), Fake({})).lock_wait_seconds, 30);
  EXPECT_EQ(ResolveDatabaseAlias(DefaultEnv(), program.path(),
                                 Fake({{"QUORBSYNCH_RPROODS_LOCKWAITSECONDS", "5"}}))
                .lock_wait_seconds,
            5);
  // Empty, negative, suffixed, too large and zero values, "00" included, are all refused; 5 is
  // accepted and 30 is the default.
  for (const char* wrong : {"", "-1", "5s", "99999999", "0", "00"}) {
    EXPECT_THROW(ResolveDatabaseAlias(DefaultEnv(), program.path(),
                                      Fake({{"QUORBSYNCH_RPROODS_LOCKWAITSECONDS", wrong}})),
                 DatabaseError)
        << wrong;
  }
}

}  // namespace
}  // namespace quorb

// A fresh demo back office for one test, on the backend named by QUORB_TEST_BACKEND:
// - "sqlite" (or unset): rproods.db in the program folder, made from db/;
// - "postgresql": a database of its own on the server named by QUORB_TEST_PG_HOST and
//   QUORB_TEST_PG_PORT, copied from a template made once per server from db/ (superuser
//   postgres with QUORB_TEST_PG_ADMIN_PASSWORD; the roles' passwords in
//   QUORB_TEST_PG_REPORTUSER_PASSWORD and QUORB_TEST_PG_CUSTOM_PASSWORD), dropped when the
//   test ends. Without these variables the back office is unavailable and the test skips.
// The program folder gets TovWeb/Database.ini, so the program itself finds the database.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "backoffice/connection.h"
#include "backoffice/database.h"
#include "backoffice/database_location.h"

namespace quorb::testing {

class DemoBackOffice {
 public:
  explicit DemoBackOffice(const std::filesystem::path& program_folder);
  ~DemoBackOffice();
  DemoBackOffice(const DemoBackOffice&) = delete;
  DemoBackOffice& operator=(const DemoBackOffice&) = delete;

  bool Available() const { return skip_reason_.empty(); }
  const std::string& SkipReason() const { return skip_reason_; }
  bool OnPostgresql() const { return location_.transport == Transport::kPostgresql; }

  // Where the program finds it (also written to TovWeb/Database.ini).
  const DatabaseLocation& Location() const { return location_; }
  // The program's Database on it.
  std::unique_ptr<Database> Open() const { return Database::Open(location_); }
  // A connection as the database's owner, to look at or change anything.
  Connection& Owner();
  // All rows of `table` in a fixed order, one text line per row, to show that nothing
  // changed.
  std::string Snapshot(const std::string& table);

 private:
  void CreateOnPostgresql(const std::filesystem::path& program_folder);

  std::string skip_reason_;
  DatabaseLocation location_;
  std::string admin_password_;
  std::uint64_t statements_ = 0;
  std::unique_ptr<Connection> owner_;
};

// The db/ folder of the source tree.
std::filesystem::path DbFolder();

}  // namespace quorb::testing

#define QUORB_REQUIRE_BACK_OFFICE(demo) \
  if (!(demo).Available()) GTEST_SKIP() << (demo).SkipReason()

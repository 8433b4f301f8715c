/*
 * Builds a fresh demo back office for each test and tears it down at the end. The constructor
 * picks the backend from QUORB_TEST_BACKEND. SQLite gets a database file in the program folder
 * made from db/. PostgreSQL gets its own database copied from a shared template, whose name is a
 * hash of db/ so a changed script builds a new one; a missing variable leaves a skip reason
 * instead. Owner opens one owner connection on first use, and Snapshot reads through it. The
 * destructor closes that connection and drops the PostgreSQL database.
 */
#include "support/demo_back_office.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "backoffice/demo_database.h"
#include "formats/text.h"
#include "support/test_env.h"

namespace quorb::testing {

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both give "", so the checks below treat them alike.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Names the template after the content of db/, so a changed script gets a new template.
std::string TemplateName() {
  // Each regular file adds its path relative to db/ and its content, so editing, adding or
  // renaming a script changes the hash.
  std::string content;
  for (const auto& entry : fs::recursive_directory_iterator(DbFolder())) {
    if (!entry.is_regular_file()) continue;
    content += entry.path().lexically_relative(DbFolder()).string() + "\n" + ReadText(entry.path());
  }
  std::ostringstream name;
  // The hash is written in hex after the prefix, e.g. "quorb_demo_" followed by its hex digits.
  name << "quorb_demo_" << std::hex << std::hash<std::string>{}(content);
  return name.str();
}

// The advisory-lock key that every test process takes while it looks for, builds and copies the
// template, so only one process builds it at a time.
constexpr long long kTemplateLock = 7274411;

}  // namespace

fs::path DbFolder() {
  return fs::path(QUORB_SOURCE_DIR) / "db";
}

DemoBackOffice::DemoBackOffice(const fs::path& program_folder) {
  // Any value other than "postgresql", in any letter case, and an unset variable both select
  // SQLite.
  const std::string backend = ToLower(Environment("QUORB_TEST_BACKEND"));
  if (backend == "postgresql") {
    CreateOnPostgresql(program_folder);
    return;
  }
  location_.transport = Transport::kSqlite;
  location_.file = EmbeddedDatabaseFile(program_folder);
  CreateSqliteDemoDatabase(location_.file, DbFolder());
}

void DemoBackOffice::CreateOnPostgresql(const fs::path& program_folder) {
  location_.transport = Transport::kPostgresql;
  location_.host = Environment("QUORB_TEST_PG_HOST");
  location_.port = Environment("QUORB_TEST_PG_PORT");
  admin_password_ = Environment("QUORB_TEST_PG_ADMIN_PASSWORD");
  location_.reportuser_password = Environment("QUORB_TEST_PG_REPORTUSER_PASSWORD");
  location_.custom_password = Environment("QUORB_TEST_PG_CUSTOM_PASSWORD");
  // Only host, port and admin password are required. A non-empty skip reason makes Available
  // false, and the destructor then does nothing.
  if (location_.host.empty() || location_.port.empty() || admin_password_.empty()) {
    skip_reason_ =
        "QUORB_TEST_BACKEND=postgresql needs a PostgreSQL server: QUORB_TEST_PG_HOST, "
        "QUORB_TEST_PG_PORT and QUORB_TEST_PG_ADMIN_PASSWORD are not set (scripts/test "
        "starts one and sets them)";
    return;
  }
  static std::atomic<int> counter{0};
  // The process id plus a counter keep names apart across parallel processes and within one, e.g.
  // "quorb_t_4242_1", then "quorb_t_4242_2".
  location_.database = "quorb_t_" + std::to_string(getpid()) + "_" + std::to_string(++counter);

  DatabaseLocation admin_location = location_;
  admin_location.database = "postgres";
  const auto admin = Connection::Open(admin_location, "postgres", admin_password_, &statements_);
  const std::string template_name = TemplateName();
  admin->Run("select pg_advisory_lock(" + std::to_string(kTemplateLock) + ")");
  try {
    if (admin->Fetch("select 1 from pg_database where datname = :name", {{"name", template_name}})
            .Empty()) {
      // The template is filled under a temporary name and renamed only once loading succeeded, so
      // a failed build never leaves a partial database under the template's name. A leftover from
      // an earlier failure is dropped first.
      const std::string building = template_name + "_building";
      admin->Run("drop database if exists " + building);
      admin->Run("create database " + building);
      {
        DatabaseLocation build_location = admin_location;
        build_location.database = building;
        const auto owner =
            Connection::Open(build_location, "postgres", admin_password_, &statements_);
        LoadDemoBackOffice(*owner, DbFolder());
      }
      admin->Run("alter database " + building + " rename to " + template_name);
    }
    admin->Run("create database " + location_.database + " template " + template_name);
  } catch (...) {
    admin->Run("select pg_advisory_unlock(" + std::to_string(kTemplateLock) + ")");
    throw;
  }
  admin->Run("select pg_advisory_unlock(" + std::to_string(kTemplateLock) + ")");

  // The program reads this file; it gets the role passwords but never the admin password.
  WriteText(DatabaseConfigFile(program_folder),
            "[rproods]\r\nBackend=postgresql\r\nHost=" + location_.host +
                "\r\nPort=" + location_.port + "\r\nDatabase=" + location_.database +
                "\r\nReportUserPassword=" + location_.reportuser_password +
                "\r\nCustomPassword=" + location_.custom_password + "\r\n");
}

DemoBackOffice::~DemoBackOffice() {
  // The owner connection is closed before the database is dropped.
  owner_.reset();
  if (!OnPostgresql() || !Available()) return;
  try {
    DatabaseLocation admin_location = location_;
    admin_location.database = "postgres";
    const auto admin = Connection::Open(admin_location, "postgres", admin_password_, &statements_);
    admin->Run("drop database if exists " + location_.database + " with (force)");
  } catch (const std::exception& error) {
    // A failed drop is reported as a test failure, since a destructor must not throw.
    ADD_FAILURE() << "cannot drop the test database: " << error.what();
  }
}

Connection& DemoBackOffice::Owner() {
  if (!owner_) {
    // SQLite needs no login, hence the empty user and password.
    owner_ = OnPostgresql() ? Connection::Open(location_, "postgres", admin_password_, &statements_)
                            : Connection::Open(location_, "", "", &statements_);
  }
  return *owner_;
}

std::string DemoBackOffice::Snapshot(const std::string& table) {
  const Rows rows = Owner().Fetch("select * from " + table);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < rows.Count(); ++i) {
    std::string line;
    // Each value is followed by "|", e.g. a row (1, "a") gives "1|a|".
    for (const std::string& value : rows.Row(i)) line += value + "|";
    lines.push_back(line);
  }
  // "select *" has no fixed row order, so the lines are sorted before two snapshots are compared.
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace quorb::testing

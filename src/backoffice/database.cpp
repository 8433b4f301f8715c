/*
 * Opens the two back-office connections as reportuser and custom, with one shared statement
 * counter, and builds a query object on each. Open reads the fee map table at once, so a database
 * without it fails at start-up and not mid-run.
 */
#include "backoffice/database.h"

#include "backoffice/database_error.h"

namespace quorb {

Database::Database(const DatabaseLocation& location)
    : ors_(Connection::Open(location, kReportUser, location.reportuser_password, &statements_)),
      ors_custom_(Connection::Open(location, kCustomUser, location.custom_password, &statements_)),
      qry(*ors_, "qry"),
      qry_ors_custom(*ors_custom_, "qry_ors_custom"),
      location_(location) {}

std::unique_ptr<Connection> Database::OpenReader(std::uint64_t* statement_counter) const {
  return Connection::Open(location_, kReportUser, location_.reportuser_password, statement_counter);
}

std::unique_ptr<Database> Database::Open(const DatabaseLocation& location) {
  std::unique_ptr<Database> database(new Database(location));
  database->ors().Fetch("select * from tov_web_fee_map");
  return database;
}

std::string GetNewSid(Query& query) {
  const Rows& rows = OpenQuery(query, query.dialect().NewSidQuery());
  // An empty first cell counts as no SID, the same as no row or no column.
  if (rows.Empty() || rows.Columns().empty() || rows.At(0, 0).empty()) {
    throw DatabaseError("The database gave no new SID.");
  }
  return rows.At(0, 0);
}

}  // namespace quorb

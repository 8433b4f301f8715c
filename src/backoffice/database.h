// The Database port: the two back-office connections, `ors` (user reportuser: every query
// and statement of the program except the second connection's) and `ors_custom` (user
// custom: item UDF writes, completed web orders, new SIDs), both in auto-commit mode, with
// the general-purpose query objects `qry` and `qry_ors_custom`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backoffice/connection.h"
#include "backoffice/database_location.h"
#include "backoffice/query.h"

namespace quorb {

class Database {
  // Declared first: the connections must exist before the query objects on them.
  std::uint64_t statements_ = 0;
  std::unique_ptr<Connection> ors_;
  std::unique_ptr<Connection> ors_custom_;

 public:
  // Opens both connections and opens the fee map table tov_web_fee_map, without which the
  // program cannot work. Throws DatabaseError with the database's message when the
  // database cannot be reached or the table is missing; nothing is written.
  static std::unique_ptr<Database> Open(const DatabaseLocation& location);

  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  Connection& ors() { return *ors_; }
  Connection& ors_custom() { return *ors_custom_; }
  const Dialect& dialect() const { return ors_->dialect(); }

  // Holds back every write on both connections from now on (Connection::HoldWrites).
  void HoldWrites(const std::function<void(const std::string&)>& sink) {
    ors_->HoldWrites(sink);
    ors_custom_->HoldWrites(sink);
  }

  // Another connection as ors's user, for reading on a thread of its own while ors goes on;
  // its statements are counted in `statement_counter`. Throws DatabaseError.
  std::unique_ptr<Connection> OpenReader(std::uint64_t* statement_counter) const;

  // Statements run on either connection since the database was opened.
  std::uint64_t StatementCount() const { return statements_; }

  Query qry;
  Query qry_ors_custom;

 private:
  explicit Database(const DatabaseLocation& location);

  DatabaseLocation location_;
};

// A new back-office SID as decimal text, from the deployment database's SID function; the
// query (qry_ors_custom or qrySystemSid, on the second connection) is closed, given the
// new-SID text and opened. Throws DatabaseError.
std::string GetNewSid(Query& query);

}  // namespace quorb

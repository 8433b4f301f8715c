// One connection to the back-office database, as one user. Everything runs in auto-commit
// mode: each statement is committed as it executes. Values reach SQL only as bound
// parameters, each read as text by the database.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backoffice/database_location.h"
#include "backoffice/dialect.h"
#include "backoffice/rows.h"

namespace quorb {

// A named parameter `:name` of a statement and its value. An `integer` parameter (a SID, an
// id) is bound as a whole number, so the database compares it with its column as a number.
struct Param {
  std::string name;
  std::string value;
  bool integer = false;
};
using Params = std::vector<Param>;

// The values of one parameter `:name` for every row of a batch: whole numbers (SIDs, ids)
// are bound as integers, everything else as text.
struct BatchColumn {
  std::string name;
  std::vector<std::string> texts;
  std::vector<long long> integers;
  bool integer = false;
  std::size_t Size() const { return integer ? integers.size() : texts.size(); }
};

class Connection {
 public:
  // Connects as `user` with `password`. Every statement run on the connection adds one to
  // `*statement_counter`. The location's passwords and `password` are masked in every error
  // text of the connection. Throws DatabaseError "Cannot connect
  // to ..." with the database's message when the database cannot be reached (a missing
  // SQLite file included: it is never created empty).
  static std::unique_ptr<Connection> Open(const DatabaseLocation& location, std::string_view user,
                                          std::string_view password,
                                          std::uint64_t* statement_counter);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const Dialect& dialect() const { return dialect_; }
  const std::string& user() const { return user_; }

  // Runs a query and fetches all its rows (column names even when there are none). A
  // parameter name may occur only once in the text (ODBC binds by position). Throws
  // DatabaseError with the database's message, and when an integer parameter's value is not a
  // whole number. Every statement is sent as a one-time statement: one round trip to the
  // server, with no statement left prepared behind it.
  Rows Fetch(const std::string& text, const Params& params = {});
  // Runs a query and hands each row's values (in the order of the select list) to `on_row`
  // as it is fetched, so a large result is never held whole (on PostgreSQL through a
  // cursor); through ODBC, where a cursor may not survive the commits of what `on_row`
  // writes, the rows are read whole first. Throws DatabaseError; what `on_row` throws passes
  // on and ends the fetch.
  void ForEachRow(const std::string& text, const Params& params,
                  const std::function<void(const std::vector<std::string>&)>& on_row);
  // As above, handing the column names to `on_columns` before the first row.
  void ForEachRow(const std::string& text, const Params& params,
                  const std::function<void(const std::vector<std::string>&)>& on_columns,
                  const std::function<void(const std::vector<std::string>&)>& on_row);
  // From now on no statement that writes runs: Run and RunBatch hand `sink` a one-line
  // description of each write (each row of a batch: its text and values, secrets masked)
  // and report no row changed. Queries still run. For a dry run, which must show what it
  // would write and write nothing.
  void HoldWrites(std::function<void(const std::string&)> sink);

  // Runs a statement; returns the number of rows it changed. Throws DatabaseError.
  long long Run(const std::string& text, const Params& params = {});
  // Runs a statement once for every row of `columns` (all of one size), prepared once with the
  // values bound in bulk, in one transaction: either every row is written or, when one fails,
  // none (DatabaseError). Returns the number of rows changed. The cheapest way to write many
  // rows in the embedded database; over a network each row may cost a round trip.
  long long RunBatch(const std::string& text, std::vector<BatchColumn>& columns);

 private:
  struct Impl;
  Connection(std::unique_ptr<Impl> impl, Dialect dialect, std::string user,
             std::vector<std::string> secrets, std::uint64_t* statement_counter);
  std::string Clean(std::string_view message) const;
  // Runs a statement whatever HoldWrites says (the cursors of a stream); a `read` counts as a
  // query.
  long long Execute(const std::string& text, const Params& params, bool read);
  void Stream(const std::string& text, const Params& params,
              const std::function<void(const std::vector<std::string>&)>& on_columns,
              const std::function<void(const std::vector<std::string>&)>& on_row);

  std::unique_ptr<Impl> impl_;
  Dialect dialect_;
  std::string user_;
  std::vector<std::string> secrets_;
  std::uint64_t* statement_counter_;
  std::function<void(const std::string&)> held_writes_;
};

// What every connection of the process has run since it started: queries (reads) and other
// statements (writes), each execution counted once however many rows it names. The
// benchmarks report them per item.
struct StatementTally {
  std::uint64_t reads = 0;
  std::uint64_t writes = 0;
};
StatementTally ProcessStatementTally();

}  // namespace quorb

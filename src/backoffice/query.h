// A reusable query object in the manner of the main window's queries (qry, qry_ors_custom,
// ItemsQry...): its text is replaced before each use, named `:parameters` are set as text,
// and opening it fetches all rows, which stay until it is closed or opened again.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backoffice/connection.h"
#include "backoffice/rows.h"

namespace quorb {

class Query {
 public:
  Query(Connection& connection, std::string name)
      : connection_(&connection), name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  Connection& connection() const { return *connection_; }
  const Dialect& dialect() const { return connection_->dialect(); }

  // Replaces the text; closes the query and forgets the parameters.
  void SetText(std::string text);
  const std::string& Text() const { return text_; }
  // Sets (or replaces) the value of the parameter `:name`, an `integer` one bound as a whole
  // number.
  void SetParam(std::string_view name, std::string value, bool integer = false);
  const Params& Parameters() const { return params_; }

  // Runs the text and fetches all rows. On failure the query is left closed and the
  // DatabaseError passes on.
  const Rows& Open();
  // Runs the text and hands the column names to `on_columns`, then each row to `on_row` as it
  // is fetched, keeping none: the query stays closed. Throws DatabaseError.
  void ForEachRow(const std::function<void(const std::vector<std::string>&)>& on_columns,
                  const std::function<void(const std::vector<std::string>&)>& on_row);
  // Runs the text as a statement; returns the number of rows it changed. Throws
  // DatabaseError.
  long long Execute();
  void Close();
  bool IsOpen() const { return open_; }
  // The rows of the last Open; none while closed.
  const Rows& Result() const { return rows_; }

 private:
  Connection* connection_;
  std::string name_;
  std::string text_;
  Params params_;
  Rows rows_;
  bool open_ = false;
};

// Replaces the query's text and parameters, opens it and returns all rows. Throws
// DatabaseError.
const Rows& OpenQuery(Query& query, std::string text, const Params& params = {});
// Replaces the query's text and parameters and executes it; returns the rows changed.
// Throws DatabaseError.
long long ExecuteStatement(Query& query, std::string text, const Params& params = {});

}  // namespace quorb

// The rows a query fetched: column names as the database reports them and every value as
// text. NULL and an empty text read alike (""), as on the deployment database.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorb {

class Rows {
 public:
  Rows() = default;
  Rows(std::vector<std::string> columns, std::vector<std::vector<std::string>> values);

  const std::vector<std::string>& Columns() const { return columns_; }
  std::size_t Count() const { return values_.size(); }
  bool Empty() const { return values_.empty(); }

  // Column names compare without regard to case: backends differ in how they report them
  // (PostgreSQL in lower case, Oracle in upper case, SQLite as declared).
  std::optional<std::size_t> FindColumn(std::string_view name) const;
  // The value of `column` in row `row`. Throws DatabaseError naming the column when the
  // result has no column of that name, as a query over a missing column fails.
  const std::string& Value(std::size_t row, std::string_view column) const;
  const std::string& At(std::size_t row, std::size_t column) const { return values_[row][column]; }
  const std::vector<std::string>& Row(std::size_t row) const { return values_[row]; }

 private:
  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> values_;
};

}  // namespace quorb

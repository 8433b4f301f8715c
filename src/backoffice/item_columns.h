// The columns of invn_sbs and inventory that an attribute source may name. Column names
// cannot be bound as parameters, so nothing but a name from this list is ever put into a
// statement's text.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quorb {

class Connection;

class ItemColumns {
 public:
  explicit ItemColumns(Connection& connection) : connection_(connection) {}

  // True when `source` is a plain ("cost") or table-qualified ("invn_sbs.cost") name of a
  // column of either table, in any letter case. The lists are read on the first call; a
  // table that cannot be read offers no columns. Never throws a database error.
  bool Contains(std::string_view source);

 private:
  Connection& connection_;
  // Lower-case "table.column" and "column".
  std::optional<std::set<std::string>> columns_;
};

}  // namespace quorb

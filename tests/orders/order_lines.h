// Orders files for the tests of the order import: one line of orders.csv with every column
// the builders read, preset to a plain order of a registered web customer, and the file
// made of such lines (every field quoted, as the store may write it).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "orders/orders_table.h"
#include "tables/csv_loader.h"
#include "tables/mem_table.h"

namespace quorb::testing {

class OrderLine {
 public:
  OrderLine();
  OrderLine& Set(const std::string& column, std::string value) {
    values_[column] = std::move(value);
    return *this;
  }
  // A guest order: no CustID.
  OrderLine& Guest() { return Set("CustID", ""); }
  const std::map<std::string, std::string>& Values() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

// The file: a header with the columns of the first line, then the lines.
std::string OrdersCsv(const std::vector<OrderLine>& lines);

// A new orders table holding the lines.
inline MemTable OrdersTableOf(const std::vector<OrderLine>& lines) {
  MemTable table = NewOrdersTable();
  LoadCsv(table, OrdersCsv(lines), "orders.csv");
  return table;
}

}  // namespace quorb::testing

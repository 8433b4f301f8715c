/*
 * Checks the rows just added from an orders file and removes every order that carries an id that
 * is not a web id. A first pass logs each bad line and gathers the order numbers of those lines. A
 * second pass then removes every row from first_row on whose order number was gathered, so rows
 * from earlier runs are never touched.
 */
#include "orders/refuse_orders_without_web_ids.h"

#include <set>
#include <string_view>
#include <vector>

#include "formats/text.h"
#include "formats/web_id.h"
#include "shell/run_log.h"
#include "tables/mem_table.h"

namespace quorb {

namespace {

constexpr std::string_view kIdColumns[] = {"OrderNumber", "CustID", "BTAddrNo", "STAddrNo"};

}  // namespace

std::string RefuseOrdersWithoutWebIds(MemTable& memTblImport, std::size_t first_row, RunLog& log) {
  MemTable& t = memTblImport;
  const std::size_t order_field = t.FieldIndex("OrderNumber");
  std::set<std::string> refused;  // order numbers
  std::string first_error;
  std::size_t bad_lines = 0;
  for (std::size_t row = first_row; row < t.RowCount(); ++row) {
    for (const std::string_view column : kIdColumns) {
      const std::string value = t.Text(row, t.FieldIndex(column));
      // An empty id passes here; an empty OrderNumber is refused later by the builders, and an
      // empty CustID marks a guest.
      if (value.empty() || IsWebId(value)) continue;
      const std::string error =
          "row " + std::to_string(row - first_row + 1) + ": " + NotAWebIdMessage(column, value);
      log.AddLogLine("Sales Import: " + error + "; order " + ShownValue(t.Text(row, order_field)) +
                     " refused.");
      if (first_error.empty()) first_error = error;
      ++bad_lines;
      refused.insert(t.Text(row, order_field));
      // Only the first bad column of a line is reported, so bad_lines counts lines, not ids.
      break;
    }
  }
  if (refused.empty()) return "";

  std::vector<bool> remove(t.RowCount(), false);
  for (std::size_t row = first_row; row < t.RowCount(); ++row) {
    // Rows are matched on the order number text, so lines of a refused order whose own ids are
    // fine are removed as well.
    remove[row] = refused.count(t.Text(row, order_field)) != 0;
  }
  t.RemoveRows(remove);
  std::string report = "Sales Import: " + std::to_string(refused.size()) +
                       " order(s) refused for ids that are not web ids; " + first_error;
  // For example, three bad lines give "(and 2 more, see the log)".
  if (bad_lines > 1) report += " (and " + std::to_string(bad_lines - 1) + " more, see the log)";
  return report;
}

}  // namespace quorb

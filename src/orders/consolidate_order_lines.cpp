#include "orders/consolidate_order_lines.h"

#include <string>
#include <vector>

#include "formats/number_text.h"
#include "shell/run_log.h"
#include "tables/mem_table.h"

namespace quorb {

namespace {

struct Columns {
  explicit Columns(const MemTable& t)
      : item(t.FieldIndex("ItemSid")),
        price(t.FieldIndex("Price")),
        qty(t.FieldIndex("Qty")),
        options(t.FieldIndex("custom_options")),
        order(t.FieldIndex("OrderNumber")),
        tax(t.FieldIndex("ItemTax")),
        disc(t.FieldIndex("DiscAmt")) {}
  size_t item, price, qty, options, order, tax, disc;
};

// What the comparison reads of one line.
struct Line {
  std::string item, price, qty, options, order;
  std::string tax, disc;  // number text of ItemTax and DiscAmt; empty when not a number
  double unit_tax = 0;
  double unit_disc = 0;
  std::string unit_tax_text, unit_disc_text;
};

double NumberOrZero(const std::string& text) {
  return ParseDecimal(text).value_or(0);
}

// `amount` / `qty`, or 0 when either is not a number or the quantity is 0.
double PerUnit(const std::optional<double>& amount, const std::optional<double>& qty) {
  if (!amount || !qty || *qty == 0) return 0;
  return *amount / *qty;
}

Line ReadLine(const MemTable& t, const Columns& c, size_t row) {
  Line line;
  line.item = t.Text(row, c.item);
  line.price = t.Text(row, c.price);
  line.qty = t.Text(row, c.qty);
  line.options = t.Text(row, c.options);
  line.order = t.Text(row, c.order);
  const auto qty = ParseDecimal(line.qty);
  const auto tax = ParseDecimal(t.Text(row, c.tax));
  const auto disc = ParseDecimal(t.Text(row, c.disc));
  line.tax = tax ? NumberText(*tax) : "";
  line.disc = disc ? NumberText(*disc) : "";
  line.unit_tax = PerUnit(tax, qty);
  line.unit_disc = PerUnit(disc, qty);
  line.unit_tax_text = NumberText(line.unit_tax);
  line.unit_disc_text = NumberText(line.unit_disc);
  return line;
}

bool IsDuplicate(const Line& previous, const Line& current) {
  return current.item == previous.item && current.price == previous.price &&
         current.options == previous.options && current.order == previous.order &&
         current.unit_tax_text == previous.unit_tax_text &&
         current.unit_disc_text == previous.unit_disc_text;
}

// Folds `current` into the row `row` that `previous` was read from, and reads it again.
void Merge(MemTable& t, const Columns& c, size_t row, Line& previous, const Line& current) {
  t.SetText(row, c.qty, NumberText(NumberOrZero(previous.qty) + NumberOrZero(current.qty)));
  t.SetText(row, c.tax, NumberText(NumberOrZero(previous.tax) + NumberOrZero(current.tax)));
  t.SetText(row, c.disc, NumberText(NumberOrZero(previous.disc) + NumberOrZero(current.disc)));
  previous = ReadLine(t, c, row);
}

}  // namespace

void ConsolidateOrderLines(MemTable& memTblImport, RunLog& log) {
  MemTable& t = memTblImport;
  const Columns c(t);
  // The rows kept so far, no two neighbours duplicates, and what was read of each. A scan
  // that starts over after each merge finds its next merge where this one does: between
  // the last kept row and the next row, or, right after a merge, between the merged row
  // and the kept row before it (the only pair that changed).
  std::vector<size_t> kept;
  std::vector<Line> lines;
  std::vector<bool> removed(t.RowCount(), false);
  bool merged = false;
  for (size_t row = 0; row < t.RowCount(); ++row) {
    Line line = ReadLine(t, c, row);
    if (kept.empty() || !IsDuplicate(lines.back(), line)) {
      kept.push_back(row);
      lines.push_back(std::move(line));
      continue;
    }
    merged = true;
    Merge(t, c, kept.back(), lines.back(), line);
    removed[row] = true;
    while (kept.size() >= 2 && IsDuplicate(lines[lines.size() - 2], lines.back())) {
      Merge(t, c, kept[kept.size() - 2], lines[lines.size() - 2], lines.back());
      removed[kept.back()] = true;
      kept.pop_back();
      lines.pop_back();
    }
  }
  t.RemoveRows(removed);

  // The last pass ends on the last row, whose unit values are also the previous row's.
  const std::string unit_tax = lines.empty() ? "0" : lines.back().unit_tax_text;
  const std::string unit_disc = lines.empty() ? "0" : lines.back().unit_disc_text;
  log.AddLogLine(" final iTax: " + unit_tax + "iDisc: " + unit_disc + "iLasTax: " + unit_tax +
                 "iLas=Dis: " + unit_disc);
  log.AddLogLine(merged ? "Some Items Consolidated." : "No Items Consolidated.");
}

}  // namespace quorb

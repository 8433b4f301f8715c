/*
 * Builds the three wholesale CSV files. Each public function gets its rows from WholesaleLookups
 * through the caller's query and passes them to WriteRows with a lambda that picks and formats
 * each row's fields. WriteRows quotes every field, ends each line with CR LF, writes the whole
 * text in one atomic write and counts the file in the run summary.
 */
#include "catalogue/wholesale_files.h"

#include <functional>

#include "catalogue/item_values.h"
#include "catalogue/wholesale_lookups.h"

namespace quorb {

namespace {

// One line per row: its fields in quotes, each made from the row by `fields`.
void WriteRows(RunServices& services, std::string_view file_name, const Rows& rows,
               const std::function<std::vector<std::string>(std::size_t)>& fields) {
  std::string text;
  for (std::size_t i = 0; i < rows.Count(); ++i) {
    std::string line;
    // The first field opens with a bare quote and later ones with a comma first, so fields
    // {"A","1.00"} give "A","1.00". A row with no fields gives an empty line.
    for (const std::string& field : fields(i)) line += (line.empty() ? "\"" : ",\"") + field + "\"";
    text += line + "\r\n";
  }
  services.env.WriteFileAtomic(services.WorkingFolder() / std::string(file_name), text);
  services.Summary().Add("wholesale files");
}

}  // namespace

void CreateWholesalePriceFile(const RunContext& ctx, RunServices& services, Query& qry) {
  const Rows& rows = WholesaleLookups(qry, ctx.SbsNo).PriceLevels();
  // Column 0, the item SID, is written as it is. The four price columns go through MoneyText.
  WriteRows(services, kPriceLevelFile, rows, [&rows](std::size_t i) {
    return std::vector<std::string>{rows.At(i, 0), MoneyText(rows.At(i, 1)),
                                    MoneyText(rows.At(i, 2)), MoneyText(rows.At(i, 3)),
                                    MoneyText(rows.At(i, 4))};
  });
}

void CreateWholesaleCustomersFile(const RunContext& ctx, RunServices& services, Query& qry) {
  const Rows& rows = WholesaleLookups(qry, ctx.SbsNo).Customers();
  WriteRows(services, kWholesaleCustomersFile, rows,
            [&rows](std::size_t i) { return rows.Row(i); });
}

void CreateCustomerHistoryFile(const RunContext& ctx, RunServices& services, Query& qry) {
  const Rows& rows = WholesaleLookups(qry, ctx.SbsNo).PurchaseHistory();
  WriteRows(services, kCustomerHistoryFile, rows, [&rows](std::size_t i) {
    return std::vector<std::string>{rows.At(i, 0), rows.At(i, 1), MoneyText(rows.At(i, 2))};
  });
}

}  // namespace quorb

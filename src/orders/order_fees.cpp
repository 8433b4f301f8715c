/*
 * Turns the escaped Fee text of an order into back-office fee elements. The text is cut into
 * entries, each entry's web name is mapped to a back-office name and that to the subsidiary's fee
 * type, and each mapped entry becomes a fee in entry order.
 */
#include "orders/order_fees.h"

#include <string>

#include "backoffice/text_helpers.h"
#include "orders/order_lookups.h"
#include "shell/run_log.h"

namespace quorb {

namespace {

// Cut at every ";;"; a text without one is one entry, an empty text one empty entry.
std::vector<std::string> FeeEntries(std::string_view text) {
  std::vector<std::string> entries;
  size_t start = 0;
  // Each search resumes after the last separator, so "a;;;;b" gives "a", an empty entry, then "b".
  for (size_t at = text.find(";;"); at != std::string_view::npos; at = text.find(";;", start)) {
    entries.emplace_back(text.substr(start, at - start));
    start = at + 2;
  }
  entries.emplace_back(text.substr(start));
  return entries;
}

}  // namespace

std::vector<Fee> OtherFeesOf(std::string_view escaped_fee_text, int sbs_no, OrderLookups& lookups,
                             RunLog& log) {
  std::vector<Fee> fees;
  for (const std::string& entry : FeeEntries(escaped_fee_text)) {
    const std::string web_name = PieceOf(entry, 1, ":");
    const std::string amount = PieceOf(entry, 2, ":");
    const auto rpro_name = lookups.RetailProFeeName(web_name);
    if (!rpro_name) {
      log.AddLogLine("Fee Type not found in mapping table: " + web_name);
      continue;
    }
    // A web fee mapped to an empty name is dropped without a log line.
    if (rpro_name->empty()) continue;
    const auto fee_type = lookups.FeeType(sbs_no, *rpro_name);
    if (!fee_type) {
      log.AddLogLine("Fee Type not found in Rpro: " + *rpro_name);
      continue;
    }
    fees.push_back(OtherFee(std::to_string(*fee_type), amount, *rpro_name));
  }
  return fees;
}

}  // namespace quorb

/*
 * Places a two-subsidiary order line from stock first: only when both subsidiaries have stock do
 * the item's source and the ordered quantity choose between one side and both. Each result carries
 * the fixed log text of the case chosen.
 */
#include "orders/line_decision.h"

namespace quorb {

LineDecisionResult DecideLine(long long primary_qty, long long secondary_qty,
                              std::string_view source, double qty) {
  // Stock counts only above zero, so a negative count is treated as none.
  const bool primary_stock = primary_qty > 0;
  const bool secondary_stock = secondary_qty > 0;
  if (primary_stock && !secondary_stock) {
    return {LineDecision::kPrimary, "Qty is Zero in Secondary SBS, pulling from Primary"};
  }
  if (!primary_stock && secondary_stock) {
    return {LineDecision::kSecondary, "Qty is Zero in Primary SBS, pulling from Secondary"};
  }
  // With no stock on either side the line still goes to the primary subsidiary rather than
  // nowhere.
  if (!primary_stock && !secondary_stock) {
    return {LineDecision::kPrimary,
            "Qty is 0 in Both Primary and Secondary SBS, defaulting to Primary"};
  }
  if (source == "Primary") {
    // The stock is compared with the whole ordered quantity: with 5 in stock and 6 ordered, 5 >= 6
    // fails and the line goes to both sides.
    if (static_cast<double>(primary_qty) >= qty) {
      return {LineDecision::kPrimary,
              "      Item EDISource is Primary, and Primary SBS can fulfill the order qty."};
    }
    return {LineDecision::kBoth,
            "      Item EDISource is Primary, and Primary SBS can't fulfill the qty, Pulling "
            "from both primary and Secondary"};
  }
  if (source == "Secondary") {
    if (static_cast<double>(secondary_qty) >= qty) {
      return {LineDecision::kSecondary,
              "      Item EDISource is Secondary, and Secondary SBS can fulfill the order qty."};
    }
    return {LineDecision::kBoth,
            "      Item EDISource is Secondary, and Secondary SBS can't fulfill the qty, Pulling "
            "from both Primary and Secondary"};
  }
  return {LineDecision::kNone, ""};
}

}  // namespace quorb

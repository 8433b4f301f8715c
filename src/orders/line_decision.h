// Where a line of a two-subsidiary order goes, decided by the stock of store 250 in the
// primary and the secondary subsidiary and by the item's preferred source. The stock rules
// come first: the source decides only when both subsidiaries have stock.
#pragma once

#include <string_view>

namespace quorb {

enum class LineDecision { kNone, kPrimary, kSecondary, kBoth };

struct LineDecisionResult {
  LineDecision decision = LineDecision::kNone;
  std::string_view log_line;  // empty when the decision is not logged
};

// `source` is compared exactly ("Primary", "Secondary"); any other text, "None" (no
// catalogue row) and an empty text included, places the line nowhere when both sides have
// stock. A side that can fill less than `qty` brings in the other: the line goes to both,
// each with its whole quantity.
LineDecisionResult DecideLine(long long primary_qty, long long secondary_qty,
                              std::string_view source, double qty);

}  // namespace quorb

/*
 * Checks that a store id is 1 to 18 ASCII digits with at least one of them non-zero, and builds
 * the error naming the column and the escaped, shortened value.
 */
#include "formats/web_id.h"

#include "formats/text.h"

namespace quorb {

bool IsWebId(std::string_view text) {
  if (text.empty() || text.size() > 18) return false;
  bool non_zero = false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    non_zero = non_zero || c != '0';
  }
  return non_zero;
}

std::string NotAWebIdMessage(std::string_view column, std::string_view value) {
  return std::string(column) + " \"" + ShownValue(value) +
         "\" is not a web id (a positive whole number of at most 18 digits)";
}

}  // namespace quorb

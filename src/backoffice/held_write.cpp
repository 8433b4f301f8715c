/*
 * Flattens a statement to one line and appends its bound values in brackets.
 */
#include "backoffice/held_write.h"

namespace quorb {

std::string DescribeWrite(const std::string& text,
                          const std::vector<std::pair<std::string, std::string>>& values) {
  std::string line;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      // A blank is only remembered after some text and only written before the next character, so
      // leading and trailing blanks vanish: "  a\n  b " gives "a b".
      blank = !line.empty();
      continue;
    }
    if (blank) line.push_back(' ');
    blank = false;
    line.push_back(c);
  }
  if (values.empty()) return line;
  line += " [";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line += ", ";
    line += values[i].first + "=" + values[i].second;
  }
  return line + "]";
}

}  // namespace quorb

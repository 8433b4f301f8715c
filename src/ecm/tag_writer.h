// Writes the start tags of document elements: attributes as name="value" separated by one
// space, over as many lines as the template has, each continuation line beginning with a
// space. Internal to the element templates.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace quorb::ecm_internal {

using Attribute = std::pair<std::string_view, std::string_view>;
using AttributeLine = std::initializer_list<Attribute>;

// `open` (e.g. "<SO" or " <CUSTOMER") followed by the attribute lines joined by CR LF; the
// caller adds what closes the tag.
inline std::string StartTag(std::string_view open, std::initializer_list<AttributeLine> lines) {
  std::string out(open);
  bool first_line = true;
  for (const AttributeLine& line : lines) {
    if (!first_line) out += "\r\n";
    first_line = false;
    for (const auto& [name, value] : line) {
      out += ' ';
      out += name;
      out += "=\"";
      out += value;
      out += '"';
    }
  }
  return out;
}

}  // namespace quorb::ecm_internal

#include "catalogue/style_linking.h"

#include "formats/text.h"

namespace quorb {

std::string ConfigurableAttr(std::string_view attr) {
  // Marks stand in for ":" and "|" while the text is rewritten, so a rewritten entry never
  // matches again.
  std::string t(attr);
  for (std::size_t p = t.find(':'); p != std::string::npos; p = t.find(':')) {
    const std::size_t bar = t.find('|', p);
    if (bar == std::string::npos) {
      t.replace(p, std::string::npos, "`None");
    } else {
      t.replace(p, bar - p + 1, "`None+");
    }
  }
  return ReplaceAll(ReplaceAll(t, "`", ":"), "+", "|");
}

bool StyleGroups::EndItem(bool last_of_group, std::string_view style_sid, std::string_view set) {
  if (!last_of_group || style_sid.empty()) return false;
  const bool configurable = item_lines_ > 0 && set != "None";
  item_lines_ = 0;
  return configurable;
}

}  // namespace quorb

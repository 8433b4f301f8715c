// Style linking: the items of one style (consecutive rows of the item query, which is
// ordered by style) become one configurable product on the store. After the item lines of
// a style comes one configurable line for the style itself, when at least one item line
// of the style was written in this export.
#pragma once

#include <string>
#include <string_view>

namespace quorb {

// The ATTR of a configurable line: the last item's ATTR ("name:value" entries joined by
// "|") with every value replaced by None: "color:Red|size:M" gives "color:None|size:None",
// "size:10:30" gives "size:None". A "+" or a backquote in a name turns into "|" or ":",
// as the store has always received it.
std::string ConfigurableAttr(std::string_view attr);

// The group counter: item lines written since the last style group ended.
class StyleGroups {
 public:
  void CountItemLine() { ++item_lines_; }

  // Called after the line (if any) of each item. True when a configurable line must close
  // the group now: the item is the last of its group, has a style, is not of the set
  // "None", and an item line was written since the counter was last cleared. The counter
  // is cleared whenever a group with a style ends.
  bool EndItem(bool last_of_group, std::string_view style_sid, std::string_view set);

 private:
  int item_lines_ = 0;
};

}  // namespace quorb

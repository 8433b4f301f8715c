// The text a dry run shows for a write it holds back: the statement on one line, then its
// values by name, so the operator sees which rows would change and to what.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quorb {

// "update tov_web set changed = :changed where item_sid = :item_sid [changed=1,
// item_sid=42]": runs of blanks and line ends in `text` become one blank.
std::string DescribeWrite(const std::string& text,
                          const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace quorb

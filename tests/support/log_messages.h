// The run log's lines as the runs wrote them: the time stamp of the fixed test clock
// ("03/15/24 14:05:09:042 ") taken off each timed line; continuation lines stay as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/run_log.h"

namespace quorb::testing {

inline std::vector<std::string> LogMessages(const RunLog& log) {
  constexpr std::string_view kStamp = "03/15/24 14:05:09:042 ";
  std::vector<std::string> messages;
  for (const std::string& line : log.Lines()) {
    messages.push_back(line.rfind(kStamp, 0) == 0 ? line.substr(kStamp.size()) : line);
  }
  return messages;
}

}  // namespace quorb::testing

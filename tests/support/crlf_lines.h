// Expected text of the fixed formats (documents, logs) written line by line in a test: each
// line is ended by CR LF, the last one too. An empty string stands for an empty line.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorb::testing {

inline std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace quorb::testing

// libFuzzer entry point for the ini reader: any bytes as Web.ini. Besides not crashing, every
// "key=value" line names a key the reader finds (the first of its name wins, so a value is
// there whichever line it came from), and a value found is trimmed and one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/text.h"
#include "shell/ini_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quorb::IniFile ini = quorb::IniFile::Parse(text);
  std::string section;
  bool first_line = true;
  for (std::string line : quorb::SplitLines(text)) {
    if (first_line && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    first_line = false;
    line = quorb::Trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      section = line.substr(
          1, line.find(']') == std::string::npos ? std::string::npos : line.find(']') - 1);
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    const auto value = ini.Get(section, line.substr(0, eq));
    Check(value.has_value());
    Check(*value == quorb::Trim(*value));
    Check(value->find_first_of("\r\n") == std::string::npos);
    // Integer settings go through ParseInteger: what it reads, it reads back the same.
    if (const auto number = quorb::ParseInteger(*value)) {
      Check(quorb::ParseInteger(std::to_string(*number)) == number);
    }
  }
  return 0;
}

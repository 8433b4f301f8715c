// A reader of Windows ini files with the semantics the program's settings rely on:
// sections and keys compared without case, the value is everything after the first "="
// (trimmed, inline ";" kept), the first occurrence of a key wins, ";" only at the start
// of a line begins a comment, a UTF-8 byte order mark and CR LF line ends are accepted.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorb {

class Env;

class IniFile {
 public:
  // An unreadable or missing file gives an empty IniFile: every lookup misses.
  static IniFile Load(Env& env, const std::filesystem::path& path);
  static IniFile Parse(std::string_view text);

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

 private:
  // Keyed by lower-case "section\nkey".
  std::map<std::string, std::string> values_;
};

}  // namespace quorb

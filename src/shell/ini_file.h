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
#include <vector>

namespace quorb {

class Env;

class IniFile {
 public:
  // An unreadable or missing file gives an empty IniFile: every lookup misses.
  static IniFile Load(Env& env, const std::filesystem::path& path);
  static IniFile Parse(std::string_view text);

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // A key as the file writes it, with its section and value, in the order of the file.
  struct Entry {
    std::string section;
    std::string key;
    std::string value;
  };
  // Every key line, duplicates included; and every section heading, each once as first
  // written, keys or not.
  const std::vector<Entry>& Entries() const { return entries_; }
  const std::vector<std::string>& Sections() const { return sections_; }

 private:
  // Keyed by lower-case "section\nkey".
  std::map<std::string, std::string> values_;
  std::vector<Entry> entries_;
  std::vector<std::string> sections_;
};

}  // namespace quorb

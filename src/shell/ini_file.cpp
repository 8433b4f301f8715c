/*
 * Parses ini text into a case-insensitive lookup map plus ordered lists of key lines and section
 * headings. Load reads the file through Env and returns an empty result when the read throws a
 * runtime_error.
 */
#include "shell/ini_file.h"

#include <algorithm>
#include <stdexcept>

#include "formats/text.h"
#include "shell/env.h"

namespace quorb {

namespace {
std::string Key(std::string_view section, std::string_view key) {
  // Trimmed, lower-cased section and key are joined by a newline, which no parsed line can
  // contain, so "[A] b" and "[a] B" share one entry.
  return ToLower(Trim(section)) + '\n' + ToLower(Trim(key));
}
}  // namespace

IniFile IniFile::Load(Env& env, const std::filesystem::path& path) {
  std::string text;
  try {
    text = env.ReadFile(path);
  } catch (const std::runtime_error&) {
    return {};
  }
  return Parse(text);
}

IniFile IniFile::Parse(std::string_view text) {
  // Drops a UTF-8 byte order mark.
  if (StartsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  IniFile ini;
  std::string section;
  for (const std::string& raw : SplitLines(text)) {
    const std::string line = Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      // A heading without "]" takes the rest of the line as its name. Keys before any heading
      // belong to the empty section.
      section = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      const bool seen = std::any_of(ini.sections_.begin(), ini.sections_.end(),
                                    [&](const std::string& s) { return EqualsNoCase(s, section); });
      if (!seen) ini.sections_.push_back(section);
      continue;
    }
    const size_t eq = line.find('=');
    // Lines without "=", or with nothing before it, are ignored.
    if (eq == std::string::npos || eq == 0) continue;
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    // emplace leaves an existing key untouched, so the first occurrence wins while entries_ still
    // records every duplicate.
    ini.values_.emplace(Key(section, key), value);
    ini.entries_.push_back({section, key, value});
  }
  return ini;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  const auto it = values_.find(Key(section, key));
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace quorb

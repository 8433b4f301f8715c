/*
 * Checks an IniFile against a table of known keys and returns one message per unknown section,
 * unknown key, repeated key or ill-formed value. Values are checked by kind in ValueProblem. Typo
 * suggestions come from a case-insensitive edit distance in Nearest. Keys in unknown sections are
 * reported only through their section, and secret values never appear in a message.
 */
#include "shell/ini_keys.h"

#include <algorithm>
#include <cctype>

#include "formats/text.h"
#include "shell/ini_file.h"

namespace quorb {

namespace {

bool IsPort(std::string_view text) {
  const auto number = ParseInteger(text);
  // The digit check also rejects text that ParseInteger would accept in another form, so a port
  // must be written only in digits and lie between 1 and 65535.
  return number && text.find_first_not_of("0123456789") == std::string_view::npos && *number >= 1 &&
         *number <= 65535;
}

bool IsHostName(std::string_view name) {
  // A name may not start with a dot or a hyphen; only letters, digits, dots, hyphens and
  // underscores pass.
  if (name.empty() || name.front() == '.' || name.front() == '-') return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == '_';
  });
}

bool IsIpv6(std::string_view address) {
  return !address.empty() && std::all_of(address.begin(), address.end(), [](unsigned char c) {
    // Only the characters are checked, not how the address is structured.
    return std::isxdigit(c) || c == ':' || c == '.';
  });
}

// "shop.example.com", "192.0.2.10:8080", "[::1]:2222" or a bare IPv6 address.
bool IsHost(std::string_view text) {
  if (text.starts_with('[')) {
    const size_t close = text.find(']');
    // In "[::1]:2222" the part inside the brackets must look like IPv6. After "]" there may be
    // nothing, or ":" followed by a valid port.
    if (close == std::string_view::npos || !IsIpv6(text.substr(1, close - 1))) return false;
    const std::string_view rest = text.substr(close + 1);
    return rest.empty() || (rest.starts_with(':') && IsPort(rest.substr(1)));
  }
  const size_t colons = std::count(text.begin(), text.end(), ':');
  if (colons > 1) return IsIpv6(text);
  if (colons == 0) return IsHostName(text);
  const size_t colon = text.find(':');
  return IsHostName(text.substr(0, colon)) && IsPort(text.substr(colon + 1));
}

// The edit distance of two names, without case.
size_t Distance(std::string_view a, std::string_view b) {
  // Single-row Levenshtein distance. row[j] holds the distance from a's first i characters to b's
  // first j, and diagonal carries the previous row's row[j-1]. Example: "Pasword" against
  // "Password" gives 1.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The name of `known` nearest to `name`, when near enough to be a typo of it.
std::optional<std::string_view> Nearest(std::string_view name,
                                        const std::vector<std::string_view>& known) {
  std::optional<std::string_view> best;
  // The comparison is strictly less than, so names of four characters or fewer must be within 1
  // edit and longer names within 2. On a tie the earlier candidate is kept.
  size_t best_distance = name.size() <= 4 ? 2 : 3;  // at most 1 or 2 letters wrong
  for (const std::string_view candidate : known) {
    const size_t distance = Distance(name, candidate);
    if (distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace

std::optional<std::string> ValueProblem(ValueKind kind, std::string_view value) {
  // An empty value passes for every kind.
  if (value.empty()) return std::nullopt;
  switch (kind) {
    case ValueKind::kText:
    case ValueKind::kSecret:
      return std::nullopt;
    case ValueKind::kInteger:
      if (ParseInteger(value)) return std::nullopt;
      return "is not a whole number";
    case ValueKind::kSwitch:
      if (value == "0" || value == "1") return std::nullopt;
      return "is not 0 (off) or 1 (on)";
    case ValueKind::kPort:
      if (IsPort(value)) return std::nullopt;
      return "is not a port number (1 to 65535)";
    case ValueKind::kHost:
      if (IsHost(value)) return std::nullopt;
      return "is not a host name or address (such as shop.example.com or 192.0.2.10, with "
             ":port when needed; no http:// and no path)";
  }
  return std::nullopt;
}

std::vector<std::string> IniProblems(const IniFile& ini, std::span<const IniKey> keys) {
  std::vector<std::string_view> known_sections;
  // Each known section is collected once, case-insensitively, keeping its first spelling.
  for (const IniKey& key : keys) {
    if (std::none_of(known_sections.begin(), known_sections.end(),
                     [&](std::string_view s) { return EqualsNoCase(s, key.section); })) {
      known_sections.push_back(key.section);
    }
  }
  const auto is_known_section = [&](std::string_view section) {
    return std::any_of(known_sections.begin(), known_sections.end(),
                       [&](std::string_view s) { return EqualsNoCase(s, section); });
  };

  std::vector<std::string> problems;
  for (const std::string& section : ini.Sections()) {
    if (is_known_section(section)) continue;
    std::string text = "section [" + ShownValue(section) + "] is not read by this program";
    if (const auto near = Nearest(section, known_sections)) {
      text += "; did you mean [" + std::string(*near) + "]?";
    }
    problems.push_back(text);
  }

  std::vector<std::string> seen;  // lower-case "section\nkey"
  for (const IniFile::Entry& entry : ini.Entries()) {
    if (!is_known_section(entry.section)) continue;  // reported with its section
    const std::string where = "[" + entry.section + "] " + ShownValue(entry.key);
    const auto known = std::find_if(keys.begin(), keys.end(), [&](const IniKey& key) {
      return EqualsNoCase(key.section, entry.section) && EqualsNoCase(key.key, entry.key);
    });
    if (known == keys.end()) {
      std::vector<std::string_view> section_keys;
      std::string_view elsewhere;
      for (const IniKey& key : keys) {
        if (EqualsNoCase(key.section, entry.section)) section_keys.push_back(key.key);
        // elsewhere ends as the last section in keys that has this key name. When set, it is
        // reported instead of a near-miss suggestion.
        if (EqualsNoCase(key.key, entry.key)) elsewhere = key.section;
      }
      std::string text = where + " is not a key this program reads";
      if (!elsewhere.empty()) {
        text += "; it belongs in [" + std::string(elsewhere) + "]";
      } else if (const auto near = Nearest(entry.key, section_keys)) {
        text += "; did you mean " + std::string(*near) + "?";
      }
      problems.push_back(text);
      continue;
    }
    // Repeats are tracked only for known keys, with case folded. A repeat is reported and its
    // value is not checked.
    const std::string id = ToLower(entry.section) + '\n' + ToLower(entry.key);
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
      problems.push_back(where + " is given more than once; only the first counts");
      continue;
    }
    seen.push_back(id);
    if (const auto problem = ValueProblem(known->kind, entry.value)) {
      // For a secret key the value is left out and a single space joins the key name to the
      // problem text.
      const bool shown = known->kind != ValueKind::kSecret;
      problems.push_back(where + (shown ? " = \"" + ShownValue(entry.value) + "\" " : " ") +
                         *problem);
    }
  }
  return problems;
}

}  // namespace quorb

// The keys an ini file of this program may hold, each with the kind of value it takes, and
// the check of a file against them: a section or key the program never reads is most often a
// typo ("Pasword", "SFTPPrt") that silently leaves the default in force.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorb {

class IniFile;

enum class ValueKind {
  kText,     // anything
  kSecret,   // anything, never shown in a message
  kInteger,  // a whole number
  kSwitch,   // 0 (off) or 1 (on)
  kPort,     // a TCP port, 1 to 65535
  kHost,     // a host name or address, ":port" allowed
};

struct IniKey {
  std::string_view section;
  std::string_view key;
  ValueKind kind;
};

// What is wrong with `value` for a key of `kind` ("is not a whole number"), or nothing. An
// empty value passes: the reader then keeps the key's default.
std::optional<std::string> ValueProblem(ValueKind kind, std::string_view value);

// One text per problem of `ini`, in the order of the file: a section that none of `keys` has,
// a key its section does not have (naming the known key it is nearest to, or the section it
// belongs in), a key given twice (the first one counts) and a value not of its key's kind.
// Values of secret and unknown keys are never shown.
std::vector<std::string> IniProblems(const IniFile& ini, std::span<const IniKey> keys);

}  // namespace quorb

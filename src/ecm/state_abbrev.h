// The two-letter postal code of a US state from its whole English name, in any letter case.
// Only the 50 states: the District of Columbia and the territories have no code here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorb {

// "new york", "NEW YORK" and "New York" give "NY"; blanks around the name are ignored; a
// code, a province or an empty text give nullopt.
std::optional<std::string> StateAbbrev(std::string_view state_name);

}  // namespace quorb

// The ids of the web store that become parts of back-office SIDs or are compared with SID
// columns: order numbers, customer ids, address ids. Checked before use, so that a SID is
// always a number and one web id can never stand for another.
#pragma once

#include <string>
#include <string_view>

namespace quorb {

// True for a positive whole number of 1 to 18 decimal digits, nothing else (no sign, no
// blanks); leading zeros are allowed ("000123"), a number that is all zeros is not. 18 digits
// keep the SIDs made from an id within what the back office stores.
bool IsWebId(std::string_view text);

// The text of the error for a web id that fails IsWebId: `column` "`value`" is not a web id
// (the value shown as ShownValue shows it).
std::string NotAWebIdMessage(std::string_view column, std::string_view value);

}  // namespace quorb

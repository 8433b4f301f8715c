// The values of an IN list as bound parameters, never pasted into the statement: a statement
// asks about a thousand keys in one round trip.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backoffice/connection.h"

namespace quorb {

// An IN list holds at most 1,000 values on the deployment database.
inline constexpr std::size_t kMaxInList = 1000;

// ":<name>0, :<name>1, ..." for `values` (at most kMaxInList), each value added to `params`
// as that parameter, as an integer when `integers` (SIDs) and as text otherwise.
std::string BoundList(std::string_view name, const std::vector<std::string>& values, bool integers,
                      Params& params);

// Runs `text` once per kMaxInList of `keys`, the bound list of those keys in place of its
// "(:SIDS)", and hands each row of the answers to `on_row`. Returns the statements run.
// Throws DatabaseError.
int FetchInSets(Connection& connection, const std::string& text, const Params& params,
                const std::vector<std::string>& keys, bool integers,
                const std::function<void(const std::vector<std::string>&)>& on_row);

}  // namespace quorb

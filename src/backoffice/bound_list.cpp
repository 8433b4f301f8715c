/*
 * Runs one query over many keys as bound IN lists. FetchInSets cuts the keys into sets of
 * kMaxInList, has BoundList append k0, k1, ... to a copy of the caller's params, puts that list in
 * place of "(:SIDS)" and hands each fetched row on.
 */
#include "backoffice/bound_list.h"

#include <algorithm>

#include "formats/text.h"

namespace quorb {

std::string BoundList(std::string_view name, const std::vector<std::string>& values, bool integers,
                      Params& params) {
  std::string list;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string parameter = std::string(name) + std::to_string(i);
    list += (i == 0 ? ":" : ", :") + parameter;
    params.push_back({parameter, values[i], integers});
  }
  return list;
}

int FetchInSets(Connection& connection, const std::string& text, const Params& params,
                const std::vector<std::string>& keys, bool integers,
                const std::function<void(const std::vector<std::string>&)>& on_row) {
  int statements = 0;
  // For 2,500 keys this runs three statements (1,000, 1,000 and 500 keys); with no keys it runs
  // none and returns 0.
  for (std::size_t first = 0; first < keys.size(); first += kMaxInList) {
    const std::vector<std::string> set(
        keys.begin() + static_cast<std::ptrdiff_t>(first),
        keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), first + kMaxInList)));
    // Copied for each set, so the k parameters of one set never carry into the next.
    Params all = params;
    const std::string list = BoundList("k", set, integers, all);
    const Rows rows = connection.Fetch(ReplaceAll(text, "(:SIDS)", "(" + list + ")"), all);
    ++statements;
    for (std::size_t i = 0; i < rows.Count(); ++i) on_row(rows.Row(i));
  }
  return statements;
}

}  // namespace quorb

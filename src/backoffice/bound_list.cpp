#include "backoffice/bound_list.h"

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

}  // namespace quorb

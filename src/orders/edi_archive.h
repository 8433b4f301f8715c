// Archive copies of the EDI documents. Their names carry a timestamp to the second, and one
// import run can write two documents of a name within a second (the two sales order
// documents of the two-subsidiary split, and the drop-ship and two-subsidiary documents of a
// run with both switches); no copy may replace another.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorb {

class Env;

// `folder` / (`stem` + `extension`), or, when that file exists or is in `taken`, the first
// of stem " (2)", " (3)", ... that is free. The name returned is added to `taken`.
std::filesystem::path UnusedArchiveName(Env& env, const std::filesystem::path& folder,
                                        std::string_view stem, std::string_view extension,
                                        std::vector<std::filesystem::path>& taken);

}  // namespace quorb

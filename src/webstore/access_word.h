// The access word of the store's product import script (the "?hash=" value): a value of
// the deployment, kept out of Web.ini and out of the code, in the file import_access_word
// of the subsidiary's working folder. Only its owner may read that file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quorb {

class Env;

inline constexpr std::string_view kAccessWordFile = "import_access_word";

// The first line of `file`, read through `env` and trimmed; empty when the file does not
// exist. Throws std::runtime_error (never showing the word) when the file can be read by other
// users than its owner, or cannot be examined or read at all.
std::string LoadAccessWord(Env& env, const std::filesystem::path& file);

}  // namespace quorb

#include "webstore/access_word.h"

#include <stdexcept>

#include "formats/text.h"
#include "shell/env.h"

namespace quorb {

std::string LoadAccessWord(Env& env, const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const FileStatus status = env.StatusOf(file);
  if (status.type == FileStatus::Type::kMissing) return "";
  if (status.type != FileStatus::Type::kRegular) {
    throw std::runtime_error(file.string() + " is not a file.");
  }
  if ((status.permissions & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none) {
    throw std::runtime_error(file.string() +
                             " may be read by other users; allow only its owner "
                             "(chmod 600) and start again.");
  }
  const std::string text = env.ReadFile(file);
  return Trim(text.substr(0, text.find('\n')));
}

}  // namespace quorb

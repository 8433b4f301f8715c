/*
 * Reads the product import access word from its file after checking that the file is private; a
 * missing file gives an empty word.
 */
#include "webstore/access_word.h"

#include "formats/text.h"
#include "shell/env.h"
#include "shell/private_files.h"

namespace quorb {

std::string LoadAccessWord(Env& env, const std::filesystem::path& file) {
  if (env.StatusOf(file).type == FileStatus::Type::kMissing) return "";
  CheckPrivateFile(env, file, true);
  const std::string text = env.ReadFile(file);
  // With no newline, find gives npos and the whole text is kept before trimming.
  return Trim(text.substr(0, text.find('\n')));
}

}  // namespace quorb

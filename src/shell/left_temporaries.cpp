/*
 * Sweeps one folder for temporaries of atomic files whose writing process has ended, deletes each
 * one and returns the deleted names. A path that is not a folder yields an empty list.
 */
#include "shell/left_temporaries.h"

#include "shell/env.h"
#include "shell/posix_atomic_file.h"

namespace quorb {

std::vector<std::string> RemoveLeftTemporaries(Env& env, const std::filesystem::path& folder) {
  std::vector<std::string> removed;
  if (env.StatusOf(folder).type != FileStatus::Type::kFolder) return removed;
  for (const std::string& name : env.ListFolder(folder)) {
    if (IsLeftTemporary(name) && env.DeleteFile(folder / name)) removed.push_back(name);
  }
  return removed;
}

}  // namespace quorb

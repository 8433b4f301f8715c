/*
 * Picks archive paths under a mutex. given_ maps each requested path to the answer first given, so
 * a repeat skips the disk check.
 */
#include "shell/archive_names.h"

#include "shell/env.h"

namespace quorb {

std::filesystem::path ArchiveNames::PathFor(Env& env, const std::filesystem::path& folder,
                                            const std::string& file_name) {
  std::lock_guard lock(mutex_);
  const std::filesystem::path wanted = folder / file_name;
  if (const auto given = given_.find(wanted); given != given_.end()) return given->second;
  std::filesystem::path path = wanted;
  const std::filesystem::path name(file_name);
  // The suffix starts at 2: with "Log.txt" taken, the next tries are "Log-2.txt", then
  // "Log-3.txt".
  for (int n = 2; env.FileExists(path); ++n) {
    path = folder / (name.stem().string() + "-" + std::to_string(n) + name.extension().string());
  }
  given_.emplace(wanted, path);
  return path;
}

}  // namespace quorb

/*
 * Chooses an archive file name that is neither on disk nor already handed out this run, numbering
 * the stem until one is free.
 */
#include "orders/edi_archive.h"

#include <algorithm>

#include "shell/env.h"

namespace quorb {

std::filesystem::path UnusedArchiveName(Env& env, const std::filesystem::path& folder,
                                        std::string_view stem, std::string_view extension,
                                        std::vector<std::filesystem::path>& taken) {
  const auto used = [&](const std::filesystem::path& path) {
    return env.FileExists(path) || std::find(taken.begin(), taken.end(), path) != taken.end();
  };
  std::filesystem::path path = folder / (std::string(stem) + std::string(extension));
  // Stem "SO" with ".xml": when "SO.xml" is used this gives "SO (2).xml", then "SO (3).xml".
  for (int n = 2; used(path); ++n) {
    path = folder / (std::string(stem) + " (" + std::to_string(n) + ")" + std::string(extension));
  }
  // The name is kept, so a later call sees it as used even before the file is written.
  taken.push_back(path);
  return path;
}

}  // namespace quorb

// Temporaries left by runs that were killed while writing a file: they lie beside the file
// they would have replaced (in the working folder, the archive, the pictures folder, ECM's
// inbound folders) until a later run removes them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorb {

class Env;

// Removes from `folder` every temporary of an atomic file whose process has ended (those of a
// live process, another subsidiary's run for one, stay). A missing folder has none. Returns
// the names removed.
std::vector<std::string> RemoveLeftTemporaries(Env& env, const std::filesystem::path& folder);

}  // namespace quorb

// The rule for the files and folders that decide what the program does and hold its
// secrets: nobody but their owner may change them, and a file holding a secret may be read by
// its owner only. Whoever can write Web.ini chooses the program started as ECM; whoever can
// write the working folder can put another Web.ini there.
#pragma once

#include <filesystem>

namespace quorb {

class Env;

// Throws std::runtime_error naming `file` and the chmod that fixes it when other users (its
// group or anyone) may change it, or, when `holds_secret`, may read it. A missing file passes.
void CheckPrivateFile(Env& env, const std::filesystem::path& file, bool holds_secret);

// Throws std::runtime_error naming `folder` and the chmod that fixes it when other users may
// change what it holds. A missing folder passes.
void CheckPrivateFolder(Env& env, const std::filesystem::path& folder);

}  // namespace quorb

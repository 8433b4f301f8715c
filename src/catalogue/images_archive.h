// The picture archive: every file of a folder packed uncompressed into a tar archive in
// that folder, entry names relative to it. Written with libarchive in the restricted pax
// format (plain ustar where names allow), to an atomic file of the Env.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace quorb {

class Env;

// Packs the regular files of `folder` (no subfolders, and not the archive itself), in
// name order, into `folder`/`archive_name` (an Env atomic file), calling `on_entry` with the
// number of files packed so far and the number of all after each file. Returns the number of
// files. Throws std::runtime_error naming the file when a file cannot be read or the archive
// cannot be written; nothing of the new archive stays then.
int PackFolder(Env& env, const std::filesystem::path& folder, const std::string& archive_name,
               const std::function<void(int done, int total)>& on_entry = {});

}  // namespace quorb

/*
 * Enforces the owner-only rule by reading status through Env: a missing path passes, anything
 * other than a regular file fails, and group or other permission bits decide which error is
 * thrown. Each failure is a std::runtime_error carrying the chmod that fixes it; nothing here
 * changes permissions.
 */
#include "shell/private_files.h"

#include <stdexcept>

#include "shell/env.h"

namespace quorb {

namespace {

namespace fs = std::filesystem;

// Write by group or others; kOthersAll adds their read and execute bits too.
constexpr fs::perms kOthersWrite = fs::perms::group_write | fs::perms::others_write;
constexpr fs::perms kOthersAll = fs::perms::group_all | fs::perms::others_all;

bool Any(fs::perms permissions, fs::perms mask) {
  return (permissions & mask) != fs::perms::none;
}

}  // namespace

void CheckPrivateFile(Env& env, const fs::path& file, bool holds_secret) {
  const FileStatus status = env.StatusOf(file);
  if (status.type == FileStatus::Type::kMissing) return;
  if (status.type != FileStatus::Type::kRegular) {
    throw std::runtime_error(file.string() + " is not a file.");
  }
  // Checked before the write rule, so a 0666 secret file gets the chmod 600 message, whose fix
  // also removes the write bits.
  if (holds_secret && Any(status.permissions, kOthersAll)) {
    throw std::runtime_error(file.string() +
                             " may be read by other users; allow only its owner "
                             "(chmod 600) and start again.");
  }
  if (Any(status.permissions, kOthersWrite)) {
    throw std::runtime_error(file.string() +
                             " may be changed by other users; allow only its owner to change "
                             "it (chmod go-w) and start again.");
  }
}

void CheckPrivateFolder(Env& env, const fs::path& folder) {
  const FileStatus status = env.StatusOf(folder);
  if (status.type == FileStatus::Type::kMissing) return;
  if (Any(status.permissions, kOthersWrite)) {
    // A folder given with a trailing slash has an empty filename; parent_path drops the slash, so
    // "work/" shows as "work".
    const fs::path shown = folder.filename().empty() ? folder.parent_path() : folder;
    throw std::runtime_error(shown.string() +
                             " may be changed by other users; allow only its owner to change "
                             "what it holds (chmod go-w) and start again.");
  }
}

}  // namespace quorb

// The production atomic file on Linux, and the error every POSIX file call of the production
// Env throws: what failed, the file in quotes, the system's reason.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "shell/env.h"

namespace quorb {

std::runtime_error PosixFileError(const char* what, const std::filesystem::path& path, int error);

// Creates the temporary beside `path`; throws PosixFileError("Cannot create file") when it
// cannot.
std::unique_ptr<AtomicFile> NewPosixAtomicFile(const std::filesystem::path& path,
                                               FileAccess access);

// True for the name of an atomic file's temporary whose process has ended: a run killed while
// writing left it, and nobody will commit it.
bool IsLeftTemporary(std::string_view name);

}  // namespace quorb

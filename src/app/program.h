// The whole program: builds the run switches, settings and services and the peers, runs the
// start-up sequence, and for an interactive start hands over to the main window.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace quorb {

class Env;

// Whether this build has the main window; without it only unattended runs can be started.
inline constexpr bool kHasMainWindow = false;

struct ProgramOptions {
  std::filesystem::path program_folder;  // where TovWeb/ lives
  Env* env = nullptr;                    // nullptr: the real operating system
  std::FILE* out = stdout;               // where an unattended run prints its log
  std::FILE* err = stderr;               // where it prints its errors as well
};

// Returns the process's exit status.
int RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options);

}  // namespace quorb

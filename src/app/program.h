// The whole program: builds the run switches, settings and services and the peers, runs the
// start-up sequence, and for an interactive start hands over to the main window.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quorb {

class Env;
class frmQuorbSynch;

// Whether this build has the main window; without it only unattended runs can be started.
inline constexpr bool kHasMainWindow = true;

struct ProgramOptions {
  std::filesystem::path program_folder;  // where TovWeb/ lives
  Env* env = nullptr;                    // nullptr: the real operating system
  std::FILE* out = stdout;               // where an unattended run prints its log
  std::FILE* err = stderr;               // where it prints its errors as well
  // When set, the longest wait for the store's scripts and file drop instead of the usual
  // time-outs (tests of a store that hangs).
  std::chrono::seconds store_time_limit{0};
  // Called once the main window of an interactive start shows, from its message loop.
  std::function<void(frmQuorbSynch&)> window_shown{};
};

// Returns the process's exit status.
int RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options);

}  // namespace quorb

// The program as the benchmarks run it: a process of its own, started afresh (so its peak
// memory is its own, not the benchmark's), which prints the log to standard output and then
// what the benchmarks count: "#tally <queries> <other statements>" and "#peak <KiB>".
//   program_runner PROGRAM_FOLDER ARGUMENT...
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "backoffice/connection.h"

namespace {

// The most memory the process has held, from /proc/self/status (VmHWM, in KiB).
long PeakKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: program_runner PROGRAM_FOLDER ARGUMENT...\n");
    return 2;
  }
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  int status = 1;
  try {
    status = quorb::RunProgram(arguments, {argv[1], nullptr, stdout});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "program_runner: %s\n", error.what());
  }
  const quorb::StatementTally tally = quorb::ProcessStatementTally();
  std::printf("#tally %llu %llu\n#peak %ld\n", static_cast<unsigned long long>(tally.reads),
              static_cast<unsigned long long>(tally.writes), PeakKib());
  return status;
}

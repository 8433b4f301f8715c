// What the run benchmarks share: the whole program run in a process of its own (so its peak
// memory is its own) with every log line timed as it is printed, the statements it ran, the
// delaying database proxy, and digests of the files a run leaves.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backoffice/database_location.h"

namespace quorb::bench {

using Clock = std::chrono::steady_clock;

// Seconds since `start`.
inline double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct TimedLine {
  double at = 0;  // seconds since the run started
  std::string text;
};

struct ProgramRun {
  int status = 0;
  double seconds = 0;
  std::vector<TimedLine> lines;
  std::uint64_t reads = 0;   // queries the program ran
  std::uint64_t writes = 0;  // other statements (a batch counts once)
  double peak_mib = 0;

  // When the first line holding `text` was printed; the run's end if none was.
  double At(const std::string& text) const;
  // When the last line before the first line holding `text` was printed.
  double LastBefore(const std::string& text) const;
};

// Runs the program with `arguments` over `program_folder` in a process of its own
// (program_runner), timing each line of its log as it arrives.
ProgramRun RunProgramInChild(const std::vector<std::string>& arguments,
                             const std::filesystem::path& program_folder);

// As RunProgramInChild; a run that does not end with status 0 prints its lines to standard
// error and throws, naming it as `what`.
ProgramRun RunProgramOrThrow(const std::vector<std::string>& arguments,
                             const std::filesystem::path& program_folder, const std::string& what);

// The main of a run benchmark: "NAME N [--delay-ms D]" calls `run(N, D)`; a usage error gives
// status 2, an exception its message on standard error and status 1.
int RunBenchmark(int argc, char** argv, const char* name, int (*run)(int, double));

// Forwards a local port to `target_port`, waiting `delay_ms` on every round trip.
class DelayProxy {
 public:
  DelayProxy(int target_port, double delay_ms);
  ~DelayProxy();
  DelayProxy(const DelayProxy&) = delete;
  DelayProxy& operator=(const DelayProxy&) = delete;
  int port() const { return port_; }
  // Stops the proxy; returns the round trips it passed on.
  std::uint64_t Stop();

 private:
  pid_t pid_ = 0;
  int port_ = 0;
  std::filesystem::path count_file_;
};

// Points the program in `program_folder` at `location` (Database.ini); the PostgreSQL port
// given apart so a proxy can stand in between.
void WriteDatabaseIni(const std::filesystem::path& program_folder, const DatabaseLocation& location,
                      const std::string& port);

// The SHA-256 of a file's bytes, as hex.
std::string Sha256OfFile(const std::filesystem::path& file);
// The names of a tar archive's members, one a line, in archive order.
std::string TarMembers(const std::filesystem::path& archive);
// Compares `figures` with the reference file: the first run of a size writes it.
// Returns "yes", "no" or "recorded".
std::string CompareWithReference(const std::filesystem::path& reference,
                                 const std::string& figures);

double PeakMibOfSelf();
void PrintFigure(const char* name, double value);
void PrintFigure(const char* name, const std::string& value);

}  // namespace quorb::bench

/*
 * Runs the program under test in a child process and collects its timed log, the read and write
 * tally and the peak memory it reports; it also starts a delaying proxy, writes the database file,
 * and digests and compares output for the benchmark mains. RunProgramInChild spawns the runner
 * with its standard output on a pipe and stamps each line on arrival. It strips the #tally and
 * #peak lines into fields, and ProgramRun::At and LastBefore then find phases by text. DelayProxy
 * forks a Python script on a free port and reads its round-trip count from a temporary file when
 * stopped.
 */
#include "bench_support.h"

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "backoffice/connection.h"

extern char** environ;

namespace quorb::bench {

namespace fs = std::filesystem;

namespace {

// Returns the command's whole output; throws if the command cannot start or pclose reports a
// nonzero status.
std::string Command(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  return out;
}

// Single quotes keep spaces in the path as one shell word.
std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// Binding to port 0 lets the kernel pick a free loopback port, which getsockname then reads back.
int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(s);
    throw std::runtime_error("no free port");
  }
  ::close(s);
  return ntohs(address.sin_port);
}

}  // namespace

// A linear scan in print order with substring matching; falling back to the run's total means a
// missing marker yields a phase that ends when the run ends.
double ProgramRun::At(const std::string& text) const {
  for (const TimedLine& line : lines) {
    if (line.text.find(text) != std::string::npos) return line.at;
  }
  return seconds;
}

// With lines at 1.0 "a", 2.5 "b" and 4.0 "c", LastBefore("c") is 2.5; a match on the first line
// gives 0, and no match gives the last line's time.
double ProgramRun::LastBefore(const std::string& text) const {
  double last = 0;
  for (const TimedLine& line : lines) {
    if (line.text.find(text) != std::string::npos) return last;
    last = line.at;
  }
  return last;
}

ProgramRun RunProgramInChild(const std::vector<std::string>& arguments,
                             const fs::path& program_folder) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe");
  std::vector<std::string> args{QUORB_PROGRAM_RUNNER, program_folder.string()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of `args`, so `args` must outlive the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end; both original descriptors are closed
  // in the child, so the read end reaches EOF only when the child's output closes.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::fflush(nullptr);
  const auto start = Clock::now();
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    throw std::runtime_error("cannot start " + args[0]);
  }
  ProgramRun run;
  std::FILE* in = ::fdopen(fds[0], "r");
  char* buffer = nullptr;
  std::size_t capacity = 0;
  ssize_t length = 0;
  // getline grows `buffer` for lines of any length; the loop ends at EOF or on error.
  while ((length = ::getline(&buffer, &capacity, in)) > 0) {
    std::string text(buffer, static_cast<std::size_t>(length));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // "#tally 120 45" sets reads to 120 and writes to 45, and the line is not kept.
    if (text.rfind("#tally ", 0) == 0) {
      std::istringstream(text.substr(7)) >> run.reads >> run.writes;
      continue;
    }
    if (text.rfind("#peak ", 0) == 0) {
      // The value is divided by 1024, so "#peak 204800" gives 200; stod throws on a non-number.
      run.peak_mib = std::stod(text.substr(6)) / 1024;
      continue;
    }
    // Stamped on arrival, relative to just before the spawn.
    run.lines.push_back(
        {std::chrono::duration<double>(Clock::now() - start).count(), std::move(text)});
  }
  std::free(buffer);
  std::fclose(in);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // A child that did not exit normally, such as one killed by a signal, reports 128.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  return run;
}

ProgramRun RunProgramOrThrow(const std::vector<std::string>& arguments,
                             const fs::path& program_folder, const std::string& what) {
  ProgramRun run = RunProgramInChild(arguments, program_folder);
  if (run.status != 0) {
    for (const TimedLine& line : run.lines) std::fprintf(stderr, "%s\n", line.text.c_str());
    throw std::runtime_error(what + " ended with status " + std::to_string(run.status));
  }
  return run;
}

int RunBenchmark(int argc, char** argv, const char* name, int (*run)(int, double)) {
  // Line buffering makes each figure appear at once, even through a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s N [--delay-ms D]\n", name);
    return 2;
  }
  double delay_ms = 0;
  // Any "--delay-ms" followed by a value sets the delay, and the last one wins; atof and atoi give
  // 0 for text that is not a number.
  for (int i = 2; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--delay-ms") delay_ms = std::atof(argv[i + 1]);
  }
  try {
    return run(std::atoi(argv[1]), delay_ms);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name, error.what());
    return 1;
  }
}

DelayProxy::DelayProxy(int target_port, double delay_ms) {
  port_ = FreePort();
  // Named by process id, so two benchmarks running at once use different files.
  count_file_ = fs::temp_directory_path() / ("quorb-proxy-" + std::to_string(::getpid()));
  const std::string script = fs::path(QUORB_BENCH_FOLDER) / "delay_proxy.py";
  const std::vector<std::string> args{"/usr/bin/python3",       script,
                                      std::to_string(port_),    std::to_string(target_port),
                                      std::to_string(delay_ms), count_file_.string()};
  // A failed execv makes the child exit with 127; _exit skips the parent's exit handlers in the
  // copy.
  pid_ = ::fork();
  if (pid_ == 0) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // Ready when it accepts a connection.
  for (int i = 0; i < 100; ++i) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    const bool up = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    if (up) return;
    // Up to 100 tries at 50 ms apart, about five seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  throw std::runtime_error("the delay proxy did not start");
}

DelayProxy::~DelayProxy() {
  // Stop sets pid_ to 0, so the destructor stops the proxy only when Stop was not called.
  if (pid_ != 0) Stop();
}

std::uint64_t DelayProxy::Stop() {
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = 0;
  std::uint64_t count = 0;
  // The file is read only after the child has been reaped; a missing or unreadable file leaves the
  // count at 0.
  std::ifstream(count_file_) >> count;
  fs::remove(count_file_);
  return count;
}

void WriteDatabaseIni(const fs::path& program_folder, const DatabaseLocation& location,
                      const std::string& port) {
  // Only PostgreSQL locations get a file; any other location leaves the folder untouched.
  if (location.transport != Transport::kPostgresql) return;
  // Binary mode keeps the explicit CRLF line ends exactly as written.
  std::ofstream(DatabaseConfigFile(program_folder), std::ios::binary)
      << "[rproods]\r\nBackend=postgresql\r\nHost=" << location.host << "\r\nPort=" << port
      << "\r\nDatabase=" << location.database
      << "\r\nReportUserPassword=" << location.reportuser_password
      << "\r\nCustomPassword=" << location.custom_password << "\r\n";
  // The program refuses a file with passwords that others may read.
  ::chmod(DatabaseConfigFile(program_folder).c_str(), 0600);
}

std::string Sha256OfFile(const fs::path& file) {
  // sha256sum prints the digest followed by the file name, so the first 64 characters are the hex
  // digest.
  return Command("sha256sum " + Quoted(file)).substr(0, 64);
}

std::string TarMembers(const fs::path& archive) {
  return Command("tar -tf " + Quoted(archive));
}

std::string CompareWithReference(const fs::path& reference, const std::string& figures) {
  if (!fs::exists(reference)) {
    // The first run for a reference writes the figures and reports "recorded" without comparing.
    std::ofstream(reference, std::ios::binary) << figures;
    return "recorded";
  }
  std::ifstream in(reference, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A byte-for-byte comparison of the whole file.
  return text.str() == figures ? "yes" : "no";
}

double PeakMibOfSelf() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MiB.
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

void PrintFigure(const char* name, double value) {
  // Six significant digits, as "name: value".
  std::printf("%s: %.6g\n", name, value);
}

void PrintFigure(const char* name, const std::string& value) {
  std::printf("%s: %s\n", name, value.c_str());
}

}  // namespace quorb::bench

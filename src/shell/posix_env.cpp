// The production Env on Linux.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "shell/env.h"

extern char** environ;

namespace quorb {

namespace fs = std::filesystem;

namespace {

std::runtime_error FileError(const char* what, const fs::path& path, int error) {
  return std::runtime_error(std::string(what) + " \"" + path.string() + "\". " +
                            std::strerror(error));
}

class PosixEnv final : public Env {
 public:
  LocalTime Now() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min,         local.tm_sec,     static_cast<int>(now.tv_nsec / 1000000)};
  }

  void SleepFor(std::chrono::milliseconds duration) override {
    std::this_thread::sleep_for(duration);
  }

  void WriteFileAtomic(const fs::path& path, std::string_view data) override {
    static std::atomic<unsigned> counter = 0;
    const fs::path temp = path.parent_path() / ("." + path.filename().string() + ".tmp-" +
                                                std::to_string(getpid()) + "-" +
                                                std::to_string(counter++));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError("Cannot create file", path, errno);
    size_t written = 0;
    while (written < data.size()) {
      const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        throw FileError("Cannot write file", path, error);
      }
      written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
      const int error = errno;
      ::unlink(temp.c_str());
      throw FileError("Cannot write file", path, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
      const int error = errno;
      ::unlink(temp.c_str());
      throw FileError("Cannot create file", path, error);
    }
  }

  std::string ReadFile(const fs::path& path) override {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError("Cannot open file", path, errno);
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw FileError("Cannot read file", path, errno);
    return text.str();
  }

  void CopyFile(const fs::path& from, const fs::path& to) override {
    WriteFileAtomic(to, ReadFile(from));
  }

  bool DeleteFile(const fs::path& path) override {
    std::error_code error;
    fs::remove(path, error);
    return !error;
  }

  bool RemoveFolder(const fs::path& path) override {
    std::error_code error;
    fs::remove_all(path, error);
    return !error && !fs::exists(path);
  }

  bool FileExists(const fs::path& path) override {
    std::error_code error;
    return fs::exists(path, error);
  }

  void CreateFolders(const fs::path& path) override {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) throw FileError("Cannot create folder", path, error.value());
  }

  int RunAndWait(const fs::path& program, const std::vector<std::string>& arguments,
                 const fs::path& working_folder) override {
    std::vector<std::string> argv_text{program.string()};
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw FileError("Cannot run", program, error);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) throw FileError("Cannot wait for", program, errno);
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
  }
};

}  // namespace

Env& DefaultEnv() {
  static PosixEnv env;
  return env;
}

}  // namespace quorb

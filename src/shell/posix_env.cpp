// The production Env on Linux.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "shell/env.h"
#include "shell/posix_atomic_file.h"

// The process environment, handed unchanged to each child in RunAndWait.
extern char** environ;

namespace quorb {

namespace fs = std::filesystem;

namespace {

// Implements Env with direct POSIX calls; every failing file call throws PosixFileError with the
// system's error number. DefaultEnv holds its only instance.
class PosixEnv final : public Env {
 public:
  LocalTime Now() override {
    // The time is read on every call, so the milliseconds are always current even when the
    // broken-down time comes from the cache.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // A large export asks many times a second: the local time is worked out once a second.
    thread_local time_t known_second = -1;
    thread_local tm local{};
    if (now.tv_sec != known_second) {
      localtime_r(&now.tv_sec, &local);
      known_second = now.tv_sec;
    }
    // tm_mon counts from 0 and tm_year from 1900, so both are shifted. The milliseconds truncate:
    // tv_nsec 123456789 gives 123.
    return LocalTime{local.tm_year + 1900,
                     local.tm_mon + 1,
                     local.tm_mday,
                     local.tm_hour,
                     local.tm_min,
                     local.tm_sec,
                     static_cast<int>(now.tv_nsec / 1000000)};
  }

  void SleepFor(std::chrono::milliseconds duration) override {
    std::this_thread::sleep_for(duration);
  }

  std::unique_ptr<AtomicFile> NewAtomicFile(const fs::path& path,
                                            FileAccess access = FileAccess::kShared) override {
    return NewPosixAtomicFile(path, access);
  }

  void WriteScratchFile(const fs::path& path, std::string_view data) override {
    // O_TRUNC rewrites the file in place, unlike NewAtomicFile: a failure partway leaves a partial
    // file. The mode 0644 is further reduced by the umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw PosixFileError("Cannot create file", path, errno);
    std::size_t written = 0;
    // Loops over short writes; EINTR retries, and a write of 0 counts as EIO so the loop cannot
    // spin.
    while (written < data.size()) {
      const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const int error = n < 0 ? errno : EIO;
        ::close(fd);
        throw PosixFileError("Cannot write file", path, error);
      }
      written += static_cast<std::size_t>(n);
    }
    // close can report a write error that was deferred, so its failure also throws.
    if (::close(fd) != 0) throw PosixFileError("Cannot write file", path, errno);
  }

  std::string ReadFile(const fs::path& path) override {
    std::string text;
    struct stat info {};
    // The size only sizes the reservation. If stat fails or the path is not a regular file, no
    // reservation is made, and ReadFileInPieces reports any error when it opens.
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      text.reserve(static_cast<std::size_t>(info.st_size));
    }
    ReadFileInPieces(path, [&text](std::string_view piece) { text.append(piece); });
    return text;
  }

  void ReadFileInPieces(const fs::path& path,
                        const std::function<void(std::string_view)>& piece) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw PosixFileError("Cannot open file", path, errno);
    // Closes the descriptor on every exit, including an exception thrown by the piece callback.
    struct Closer {
      int fd;
      ~Closer() { ::close(fd); }
    } closer{fd};
    // One 64 KiB buffer is reused for every read, so each view passed to piece is valid only
    // during that call.
    std::string buffer(64 * 1024, '\0');
    while (true) {
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw PosixFileError("Cannot read file", path, errno);
      if (n == 0) return;
      piece(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
  }

  FileStatus StatusOf(const fs::path& path) override {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
      // A missing path, or one whose parent is not a folder, returns a default status instead of
      // throwing; any other failure throws.
      if (errno == ENOENT || errno == ENOTDIR) return {};
      throw PosixFileError("Cannot examine file", path, errno);
    }
    FileStatus status;
    // stat follows symbolic links, so a link to a regular file reports kRegular.
    status.type = S_ISREG(info.st_mode)   ? FileStatus::Type::kRegular
                  : S_ISDIR(info.st_mode) ? FileStatus::Type::kFolder
                                          : FileStatus::Type::kOther;
    status.size = static_cast<std::uintmax_t>(info.st_size);
    status.modified = info.st_mtime;
    // 07777 keeps the permission bits plus setuid, setgid and sticky, which match the fs::perms
    // values bit for bit.
    status.permissions = static_cast<fs::perms>(info.st_mode & 07777);
    return status;
  }

  std::vector<std::string> ListFolder(const fs::path& folder) override {
    std::error_code error;
    std::vector<std::string> names;
    // The error_code overloads stop the loop at the first failure, which then throws. Sorting
    // makes the order independent of how the folder stores its entries.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      names.push_back(it->path().filename().string());
    }
    if (error) throw PosixFileError("Cannot read folder", folder, error.value());
    std::sort(names.begin(), names.end());
    return names;
  }

  bool DeleteFile(const fs::path& path) override {
    std::error_code error;
    // fs::remove reports no error when the path does not exist, so a missing file counts as
    // deleted.
    fs::remove(path, error);
    return !error;
  }

  bool RemoveFolder(const fs::path& path) override {
    std::error_code error;
    fs::remove_all(path, error);
    // Success also requires that the path is gone afterwards.
    return !error && !fs::exists(path);
  }

  bool FileExists(const fs::path& path) override {
    std::error_code error;
    // A failed check yields false rather than an exception.
    return fs::exists(path, error);
  }

  void CreateFolders(const fs::path& path) override {
    std::error_code error;
    // Folders that already exist are not an error.
    fs::create_directories(path, error);
    if (error) throw PosixFileError("Cannot create folder", path, error.value());
  }

  int RunAndWait(const fs::path& program, const std::vector<std::string>& arguments,
                 const fs::path& working_folder) override {
    // argv[0] is the program path. The char pointers point into argv_text, which must stay alive
    // and unchanged until posix_spawn returns.
    std::vector<std::string> argv_text{program.string()};
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child changes to the working folder before exec; the parent's folder is left alone.
    posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
    // The child gets standard input, output and error and nothing else of ours: not the run
    // lock (a child that outlived us would hold it), nor a connection or an open file.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, and uses the path as given
    // with no PATH search.
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw PosixFileError("Cannot run", program, error);

    int status = 0;
    // waitpid is retried when a signal interrupts it; only another failure throws.
    while (::waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) throw PosixFileError("Cannot wait for", program, errno);
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // Follows the shell's convention for a child ended by a signal: SIGKILL (9) gives 137.
    return 128 + WTERMSIG(status);
  }
};

}  // namespace

Env& DefaultEnv() {
  // Built on the first call, with thread-safe initialisation; every caller gets the same instance.
  static PosixEnv env;
  return env;
}

}  // namespace quorb

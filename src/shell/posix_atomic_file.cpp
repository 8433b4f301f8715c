// The production atomic file: a temporary ".<name>.tmp-<pid>-<n>" beside the target, written
// through a buffer, synced and renamed over the target on commit.
#include "shell/posix_atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace quorb {

namespace fs = std::filesystem;

std::runtime_error PosixFileError(const char* what, const fs::path& path, int error) {
  // The message is the action, the quoted path and the system's text for the error number.
  return std::runtime_error(std::string(what) + " \"" + path.string() + "\". " +
                            std::strerror(error));
}

namespace {

// Pieces smaller than this are gathered before they are written.
constexpr std::size_t kBufferSize = 64 * 1024;

class PosixAtomicFile final : public AtomicFile {
 public:
  PosixAtomicFile(const fs::path& target, mode_t mode) : target_(target) {
    // The process-wide counter together with the pid makes temporary names unique within and
    // across processes. O_EXCL refuses a name that already exists.
    static std::atomic<unsigned> counter = 0;
    temp_ = target.parent_path() / ("." + target.filename().string() + ".tmp-" +
                                    std::to_string(getpid()) + "-" + std::to_string(counter++));
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    // Errors name the target, not the temporary.
    if (fd_ < 0) throw PosixFileError("Cannot create file", target_, errno);
    temp_exists_ = true;
  }
  PosixAtomicFile(const PosixAtomicFile&) = delete;
  PosixAtomicFile& operator=(const PosixAtomicFile&) = delete;

  // Destroying an uncommitted file closes it and removes its temporary.
  ~PosixAtomicFile() override { Discard(); }

  void Write(std::string_view piece) override {
    Open();
    // A piece that still fits is only buffered. Otherwise the buffer is flushed and the piece is
    // written directly, so a large piece is never copied. Example: with 60 KiB buffered, a 10 KiB
    // piece flushes the 60 KiB and then writes the 10 KiB.
    if (buffer_.size() + piece.size() < kBufferSize) {
      buffer_.append(piece);
      return;
    }
    WriteOut(buffer_);
    buffer_.clear();
    WriteOut(piece);
  }

  void Commit() override {
    Open();
    WriteOut(buffer_);
    buffer_.clear();
    // The descriptor is closed whatever fsync says; the first failure is the one reported.
    int error = ::fsync(fd_) != 0 ? errno : 0;
    if (::close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    if (error != 0) Fail("Cannot write file", error);
    // The rename replaces the target in one step, so the target path never names a partly written
    // file. If the rename fails, Fail removes the temporary.
    if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail("Cannot create file", errno);
    temp_exists_ = false;
  }

 private:
  // After a failure or a commit fd_ is -1, so any further Write or Commit throws a logic_error.
  void Open() const {
    if (fd_ < 0) {
      throw std::logic_error("the atomic file \"" + target_.string() +
                             "\" has failed or is committed");
    }
  }

  void WriteOut(std::string_view data) {
    std::size_t written = 0;
    while (written < data.size()) {
      const ssize_t n = ::write(fd_, data.data() + written, data.size() - written);
      if (n < 0 && errno == EINTR) continue;
      // A write of zero bytes is reported as EIO, so the loop cannot spin without progress.
      if (n <= 0) Fail("Cannot write file", n < 0 ? errno : EIO);
      written += static_cast<std::size_t>(n);
    }
  }

  [[noreturn]] void Fail(const char* what, int error) {
    // Discarding first means the temporary is already removed when the exception leaves.
    Discard();
    throw PosixFileError(what, target_, error);
  }

  // Closes the descriptor if it is open and removes the temporary if it is still there.
  void Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (temp_exists_) ::unlink(temp_.c_str());
    temp_exists_ = false;
  }

  fs::path target_;
  fs::path temp_;
  int fd_ = -1;
  bool temp_exists_ = false;
  std::string buffer_;
};

}  // namespace

bool IsLeftTemporary(std::string_view name) {
  // ".<name>.tmp-<pid>-<n>"
  const std::size_t tmp = name.rfind(".tmp-");
  // The name must begin with "." and contain ".tmp-" at index 2 or later, so at least one
  // character of the target name comes between them. Each number after ".tmp-" must be non-empty
  // and at most 9 digits.
  if (!name.starts_with('.') || tmp == std::string_view::npos || tmp < 2) return false;
  const std::string_view rest = name.substr(tmp + 5);
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return false;
  const auto digits = [](std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos && text.size() < 10;
  };
  if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return false;
  const pid_t pid = static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
  // Signal 0 only probes the process. Only ESRCH, meaning no such process, counts the temporary as
  // left over; a live process, or one that may not be signalled, keeps its file.
  return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

std::unique_ptr<AtomicFile> NewPosixAtomicFile(const fs::path& path, FileAccess access) {
  // Owner-only files get mode 0600 and others 0644; the process umask still applies to both.
  return std::make_unique<PosixAtomicFile>(path, access == FileAccess::kOwnerOnly ? 0600 : 0644);
}

}  // namespace quorb

// The run lock on one host: flock on a file in the working folder.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "shell/run_lock.h"

namespace quorb {

namespace {

class FileRunLock final : public RunLock {
 public:
  explicit FileRunLock(std::filesystem::path file) : file_(std::move(file)) {}
  ~FileRunLock() override {
    if (fd_ >= 0) ::close(fd_);
  }
  FileRunLock(const FileRunLock&) = delete;
  FileRunLock& operator=(const FileRunLock&) = delete;

  // The lock file is opened once and the descriptor is kept, so a lock that was acquired is held
  // until the object is destroyed. Returns false when another holder has the lock. An interrupted
  // flock is retried; any other failure throws with the path and the system message.
  bool TryAcquire() override {
    if (fd_ < 0) {
      // O_NOFOLLOW makes open fail when the lock path is a symbolic link.
      fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (fd_ < 0) Fail(errno);
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) return false;
      if (errno != EINTR) Fail(errno);
    }
    return true;
  }

 private:
  [[noreturn]] void Fail(int error) const {
    throw std::runtime_error("Cannot lock \"" + file_.string() + "\". " + std::strerror(error));
  }

  std::filesystem::path file_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<RunLock> NewFileRunLock(const std::filesystem::path& file) {
  return std::make_unique<FileRunLock>(file);
}

}  // namespace quorb

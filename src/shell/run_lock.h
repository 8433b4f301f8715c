// One run per subsidiary at a time: two processes for the same subsidiary would share its
// working folder, its documents for ECM and its rows in the catalogue tables. The lock is an
// interface so that a deployment spread over several hosts can hold it elsewhere (in the
// back-office database); on one host it is a lock file in the working folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace quorb {

class RunLock {
 public:
  virtual ~RunLock() = default;
  // Takes the lock for the life of this object; false when another process holds it. Throws
  // std::runtime_error naming the lock when it cannot be tried at all.
  virtual bool TryAcquire() = 0;
};

// The lock file of a working folder.
inline constexpr std::string_view kRunLockFile = "quorbsynch.lock";

// A lock file held with flock for as long as the object (or the process) lives: the system
// releases it when the process ends, however it ends, so a killed run leaves no lock behind.
// The file is created readable by its owner only and is never deleted (a deleted lock file
// would let a third process lock a new file while the second still holds the old one); no
// child process inherits it.
std::unique_ptr<RunLock> NewFileRunLock(const std::filesystem::path& file);

}  // namespace quorb

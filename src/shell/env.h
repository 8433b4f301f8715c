// Everything a run needs from the operating system: the clock, sleeping, files, folders and
// processes. Runs receive an Env; production uses DefaultEnv(), tests wrap it with an
// EnvWrapper that overrides only what they fix or break (the clock, a failing write).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/local_time.h"

namespace quorb {

// A file written in pieces under a temporary name in its target's folder and renamed over the
// target by Commit, so a reader sees the old file or the whole new one, never a part.
// Dropping it uncommitted (after a failure, or when the writer gives up) removes the temporary.
class AtomicFile {
 public:
  virtual ~AtomicFile() = default;

  // Appends `piece` (buffered). Throws std::runtime_error naming the target when the write
  // fails; the temporary is gone then and the file takes no more writes.
  virtual void Write(std::string_view piece) = 0;
  // Writes what is buffered, syncs it to the disk and renames it over the target. Throws
  // std::runtime_error naming the target when any of it fails; the target keeps its old
  // content and the temporary is gone.
  virtual void Commit() = 0;
};

// Who may read a file the program creates. Files with customers' personal data or secrets
// that only this program reads (run and error logs, archive copies, downloaded files) are its
// owner's only; documents for ECM and files for the store keep the usual permissions.
enum class FileAccess { kShared, kOwnerOnly };

// What the program needs to know of a path.
struct FileStatus {
  enum class Type { kMissing, kRegular, kFolder, kOther };
  Type type = Type::kMissing;
  std::uintmax_t size = 0;    // bytes, for a regular file
  std::int64_t modified = 0;  // last change, seconds since 1970-01-01 UTC
  std::filesystem::perms permissions = std::filesystem::perms::none;
};

class Env {
 public:
  virtual ~Env() = default;

  // Local wall-clock time; every timestamp the program writes comes from here.
  virtual LocalTime Now() = 0;
  virtual void SleepFor(std::chrono::milliseconds duration) = 0;

  // Starts an atomic file that will replace `path`. Throws std::runtime_error naming the file
  // when the temporary cannot be created (a missing folder, no permission).
  virtual std::unique_ptr<AtomicFile> NewAtomicFile(const std::filesystem::path& path,
                                                    FileAccess access = FileAccess::kShared) = 0;
  // Writes `data` to `path` directly: no temporary, no sync. Only for the scratch files of a
  // run that nobody reads while they are written and that an atomic file committed later
  // covers, as the pictures an export packs into its archive; a failure may leave a part of
  // the file. Throws std::runtime_error naming the file when it cannot be written.
  virtual void WriteScratchFile(const std::filesystem::path& path, std::string_view data) = 0;
  // Reads a whole file. Throws std::runtime_error naming the file when it cannot (missing,
  // unreadable).
  virtual std::string ReadFile(const std::filesystem::path& path) = 0;
  // Reads a file piece by piece, handing each to `piece`, so a large file is never held whole.
  // Throws as ReadFile does; what `piece` throws passes on and ends the reading.
  virtual void ReadFileInPieces(const std::filesystem::path& path,
                                const std::function<void(std::string_view)>& piece) = 0;
  // The status of `path` (symbolic links followed); type kMissing when nothing is there.
  // Throws std::runtime_error naming the path when it cannot be examined.
  virtual FileStatus StatusOf(const std::filesystem::path& path) = 0;
  // The names of the entries of `folder` (files, folders, anything), in byte order. Throws
  // std::runtime_error naming the folder when it cannot be read.
  virtual std::vector<std::string> ListFolder(const std::filesystem::path& folder) = 0;
  // Deletes a file; false when it could not be deleted (a missing file counts as deleted).
  virtual bool DeleteFile(const std::filesystem::path& path) = 0;
  // Removes a folder with everything in it, without questions; false when some of it stays.
  virtual bool RemoveFolder(const std::filesystem::path& path) = 0;
  virtual bool FileExists(const std::filesystem::path& path) = 0;
  // Creates a folder and its parents; throws when it cannot.
  virtual void CreateFolders(const std::filesystem::path& path) = 0;

  // Starts `program` with `arguments` (no shell in between) in `working_folder`, waits for
  // it and returns its exit status. Throws when it cannot be started.
  virtual int RunAndWait(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& working_folder) = 0;

  // Writes `data` as one atomic file: the old file or the whole new one, never a part.
  // Throws std::runtime_error naming the file when the folder is missing or the write
  // fails; nothing is left behind.
  void WriteFileAtomic(const std::filesystem::path& path, std::string_view data,
                       FileAccess access = FileAccess::kShared);
  // Copies a file as WriteFileAtomic writes one, piece by piece; throws when the source or
  // target fails (nothing of the copy stays then).
  void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                FileAccess access = FileAccess::kShared);
};

// The real operating system. Lives as long as the process.
Env& DefaultEnv();

// Forwards every call to another Env; derive from it to override a few calls in tests.
class EnvWrapper : public Env {
 public:
  explicit EnvWrapper(Env& target) : target_(target) {}

  Env& target() { return target_; }

  LocalTime Now() override { return target_.Now(); }
  void SleepFor(std::chrono::milliseconds d) override { target_.SleepFor(d); }
  std::unique_ptr<AtomicFile> NewAtomicFile(const std::filesystem::path& p,
                                            FileAccess access = FileAccess::kShared) override {
    return target_.NewAtomicFile(p, access);
  }
  void WriteScratchFile(const std::filesystem::path& p, std::string_view data) override {
    target_.WriteScratchFile(p, data);
  }
  std::string ReadFile(const std::filesystem::path& p) override { return target_.ReadFile(p); }
  void ReadFileInPieces(const std::filesystem::path& p,
                        const std::function<void(std::string_view)>& piece) override {
    target_.ReadFileInPieces(p, piece);
  }
  FileStatus StatusOf(const std::filesystem::path& p) override { return target_.StatusOf(p); }
  std::vector<std::string> ListFolder(const std::filesystem::path& folder) override {
    return target_.ListFolder(folder);
  }
  bool DeleteFile(const std::filesystem::path& p) override { return target_.DeleteFile(p); }
  bool RemoveFolder(const std::filesystem::path& p) override { return target_.RemoveFolder(p); }
  bool FileExists(const std::filesystem::path& p) override { return target_.FileExists(p); }
  void CreateFolders(const std::filesystem::path& p) override { target_.CreateFolders(p); }
  int RunAndWait(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& working_folder) override {
    return target_.RunAndWait(program, arguments, working_folder);
  }

 private:
  Env& target_;
};

}  // namespace quorb

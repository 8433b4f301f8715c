// Everything a run needs from the operating system: the clock, sleeping, files and
// processes. Runs receive an Env; production uses DefaultEnv(), tests wrap it with an
// EnvWrapper that overrides only what they fix or break (the clock, a failing write).
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "formats/local_time.h"

namespace quorb {

class Env {
 public:
  virtual ~Env() = default;

  // Local wall-clock time; every timestamp the program writes comes from here.
  virtual LocalTime Now() = 0;
  virtual void SleepFor(std::chrono::milliseconds duration) = 0;

  // Writes `data` to a temporary file in the same folder and renames it over `path`, so a
  // reader sees the old file or the whole new one, never a part. Throws std::runtime_error
  // naming the file when the folder is missing or the write fails; nothing is left behind.
  virtual void WriteFileAtomic(const std::filesystem::path& path, std::string_view data) = 0;
  // Reads a whole file; throws when it cannot.
  virtual std::string ReadFile(const std::filesystem::path& path) = 0;
  // Copies a file as WriteFileAtomic writes one; throws when the source or target fails.
  virtual void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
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
};

// The real operating system. Lives as long as the process.
Env& DefaultEnv();

// Forwards every call to another Env; derive from it to override a few calls in tests.
class EnvWrapper : public Env {
 public:
  explicit EnvWrapper(Env& target) : target_(target) {}

  LocalTime Now() override { return target_.Now(); }
  void SleepFor(std::chrono::milliseconds d) override { target_.SleepFor(d); }
  void WriteFileAtomic(const std::filesystem::path& p, std::string_view data) override {
    target_.WriteFileAtomic(p, data);
  }
  std::string ReadFile(const std::filesystem::path& p) override { return target_.ReadFile(p); }
  void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    target_.CopyFile(from, to);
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

// Test helpers for the operating system: a real Env with a fixed clock (and one that does
// not wait either), and a temporary folder that is removed when the test ends.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/env.h"

namespace quorb::testing {

class FixedClockEnv : public EnvWrapper {
 public:
  explicit FixedClockEnv(LocalTime now = {2024, 3, 15, 14, 5, 9, 42})
      : EnvWrapper(DefaultEnv()), now_(now) {}
  LocalTime Now() override { return now_; }
  void Set(LocalTime now) { now_ = now; }

 private:
  LocalTime now_;
};

// A fixed clock that does not wait: each pause a run asks for is recorded instead.
class NoSleepEnv : public FixedClockEnv {
 public:
  using FixedClockEnv::FixedClockEnv;
  void SleepFor(std::chrono::milliseconds duration) override { pauses.push_back(duration); }
  // All pauses together.
  std::chrono::milliseconds Slept() const;

  std::vector<std::chrono::milliseconds> pauses;
};

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadText(const std::filesystem::path& path);
// Writes a file whole, readable and writable by its owner only (chmod 600).
void WriteText(const std::filesystem::path& path, const std::string& text);
// The names in `folder`, sorted; hidden ones (temporaries) too.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

}  // namespace quorb::testing

// Test helpers for the operating system: a real Env with a fixed clock, and a temporary
// folder that is removed when the test ends.
#pragma once

#include <filesystem>
#include <string>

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
void WriteText(const std::filesystem::path& path, const std::string& text);

}  // namespace quorb::testing

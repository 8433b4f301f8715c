// An Env whose writes of one file fail half-way, as a full disk fails them: the first bytes go
// to the real atomic file, then the write throws, and the atomic file is dropped uncommitted.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shell/env.h"

namespace quorb::testing {

class FailingWriteEnv : public EnvWrapper {
 public:
  // Every atomic file named `file_name` (in any folder) fails after `fail_after` bytes.
  FailingWriteEnv(Env& target, std::string file_name, std::size_t fail_after)
      : EnvWrapper(target), file_name_(std::move(file_name)), fail_after_(fail_after) {}

  std::unique_ptr<AtomicFile> NewAtomicFile(const std::filesystem::path& path,
                                            FileAccess access = FileAccess::kShared) override {
    std::unique_ptr<AtomicFile> file = EnvWrapper::NewAtomicFile(path, access);
    if (path.filename() != file_name_) return file;
    return std::make_unique<Failing>(std::move(file), path, fail_after_, failures_);
  }
  // How many writes failed.
  int failures() const { return failures_; }

 private:
  class Failing : public AtomicFile {
   public:
    Failing(std::unique_ptr<AtomicFile> file, std::filesystem::path path, std::size_t room,
            int& failures)
        : file_(std::move(file)), path_(std::move(path)), room_(room), failures_(failures) {}
    void Write(std::string_view piece) override {
      if (piece.size() <= room_) {
        room_ -= piece.size();
        file_->Write(piece);
        return;
      }
      file_->Write(piece.substr(0, room_));
      room_ = 0;
      ++failures_;
      throw std::runtime_error("Cannot write file \"" + path_.string() +
                               "\". No space left on device");
    }
    void Commit() override { file_->Commit(); }

   private:
    std::unique_ptr<AtomicFile> file_;
    std::filesystem::path path_;
    std::size_t room_;
    int& failures_;
  };

  std::string file_name_;
  std::size_t fail_after_;
  int failures_ = 0;
};

}  // namespace quorb::testing

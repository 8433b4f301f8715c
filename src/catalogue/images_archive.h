// The picture archive: pictures packed uncompressed into a tar archive as they are extracted,
// in the order they are added, written with libarchive in the restricted pax format (plain
// ustar where names allow) to an atomic file of the Env, so the archive is committed once,
// whole, when the last picture is in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct archive;

namespace quorb {

class Env;
struct ImagesArchiveSink;

class ImagesArchive {
 public:
  // Starts the archive `file` as an atomic file of `env`. Throws std::runtime_error naming the
  // file when it cannot be created.
  ImagesArchive(Env& env, const std::filesystem::path& file);
  // An archive dropped uncommitted leaves nothing behind.
  ~ImagesArchive();
  ImagesArchive(const ImagesArchive&) = delete;
  ImagesArchive& operator=(const ImagesArchive&) = delete;

  // Adds an entry `name` holding `bytes`, last changed at `modified` (seconds since 1970 UTC).
  // Throws std::runtime_error naming the archive when it cannot be written; nothing of it
  // stays then and it takes no more entries.
  void Add(const std::string& name, std::string_view bytes, std::int64_t modified);
  // Ends the archive and commits it. Throws std::runtime_error as Add does.
  void Commit();
  int Count() const { return count_; }

 private:
  [[noreturn]] void Fail();

  std::filesystem::path file_;
  std::unique_ptr<ImagesArchiveSink> sink_;
  archive* archive_ = nullptr;
  int count_ = 0;
};

}  // namespace quorb

// The whole-file helpers every Env has, built on its atomic file and its reads, so a test
// that breaks NewAtomicFile breaks every write.
#include "shell/env.h"

namespace quorb {

void Env::WriteFileAtomic(const std::filesystem::path& path, std::string_view data,
                          FileAccess access) {
  const std::unique_ptr<AtomicFile> file = NewAtomicFile(path, access);
  file->Write(data);
  file->Commit();
}

void Env::CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                   FileAccess access) {
  // The target is begun once the source has opened: a missing source is the error reported.
  std::unique_ptr<AtomicFile> file;
  ReadFileInPieces(from, [&](std::string_view piece) {
    if (!file) file = NewAtomicFile(to, access);
    file->Write(piece);
  });
  if (!file) file = NewAtomicFile(to, access);
  file->Commit();
}

}  // namespace quorb

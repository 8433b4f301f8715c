#include "catalogue/images_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "shell/env.h"

namespace quorb {

namespace fs = std::filesystem;

namespace {

struct ArchiveCloser {
  void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryFreer {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// Where libarchive's blocks go: the atomic file of the archive. The first failure of the
// file is kept to be thrown as it is, once libarchive has given up.
struct ArchiveSink {
  std::unique_ptr<AtomicFile> file;
  std::exception_ptr failure;
};

la_ssize_t WriteToSink(archive* a, void* data, const void* buffer, size_t length) {
  auto* sink = static_cast<ArchiveSink*>(data);
  if (sink->failure) return -1;
  try {
    sink->file->Write(std::string_view(static_cast<const char*>(buffer), length));
  } catch (const std::exception& e) {
    sink->failure = std::current_exception();
    archive_set_error(a, ARCHIVE_FAILED, "%s", e.what());
    return -1;
  }
  return static_cast<la_ssize_t>(length);
}

// The file's own error when the archive file failed, libarchive's otherwise.
[[noreturn]] void ThrowArchiveError(archive* a, const ArchiveSink& sink, const fs::path& file) {
  if (sink.failure) std::rethrow_exception(sink.failure);
  const char* message = archive_error_string(a);
  throw std::runtime_error("Cannot write the picture archive \"" + file.string() + "\". " +
                           (message != nullptr ? message : "Unknown error."));
}

void AddFile(Env& env, archive* a, const ArchiveSink& sink, const fs::path& archive_file,
             const fs::path& file, const std::string& name) {
  std::string content;
  FileStatus status;
  try {
    status = env.StatusOf(file);
    content = env.ReadFile(file);
  } catch (const std::runtime_error&) {
    throw std::runtime_error("Cannot read the picture \"" + file.string() + "\".");
  }
  std::unique_ptr<archive_entry, EntryFreer> entry(archive_entry_new());
  archive_entry_set_pathname_utf8(entry.get(), name.c_str());
  archive_entry_set_size(entry.get(), static_cast<la_int64_t>(content.size()));
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), 0644);
  archive_entry_set_mtime(entry.get(), status.modified, 0);
  if (archive_write_header(a, entry.get()) != ARCHIVE_OK) ThrowArchiveError(a, sink, archive_file);
  if (!content.empty() && archive_write_data(a, content.data(), content.size()) < 0) {
    ThrowArchiveError(a, sink, archive_file);
  }
}

}  // namespace

int PackFolder(Env& env, const fs::path& folder, const std::string& archive_name,
               const std::function<void(int done, int total)>& on_entry) {
  const fs::path target = folder / archive_name;
  // Listed before the archive's temporary exists, so that it is not packed into itself.
  std::vector<std::string> names;
  for (std::string& name : env.ListFolder(folder)) {
    if (name == archive_name) continue;
    if (env.StatusOf(folder / name).type == FileStatus::Type::kRegular) names.push_back(name);
  }

  ArchiveSink sink{env.NewAtomicFile(target), nullptr};
  // Freed before the sink: freeing an archive that is still open writes its end.
  std::unique_ptr<archive, ArchiveCloser> a(archive_write_new());
  archive_write_set_format_pax_restricted(a.get());
  archive_write_add_filter_none(a.get());
  // The last block ends with the archive, as a tar written to a plain file does.
  archive_write_set_bytes_in_last_block(a.get(), 1);
  if (archive_write_open(a.get(), &sink, nullptr, WriteToSink, nullptr) != ARCHIVE_OK) {
    ThrowArchiveError(a.get(), sink, target);
  }
  const int total = static_cast<int>(names.size());
  for (int done = 0; done < total; ++done) {
    const std::string& name = names[static_cast<std::size_t>(done)];
    AddFile(env, a.get(), sink, target, folder / name, name);
    if (on_entry) on_entry(done + 1, total);
  }
  if (archive_write_close(a.get()) != ARCHIVE_OK) ThrowArchiveError(a.get(), sink, target);
  sink.file->Commit();
  return total;
}

}  // namespace quorb

#include "catalogue/images_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <exception>
#include <stdexcept>

#include "shell/env.h"

namespace quorb {

namespace fs = std::filesystem;

// Where libarchive's blocks go: the atomic file of the archive. The first failure of the
// file is kept to be thrown as it is, once libarchive has given up.
struct ImagesArchiveSink {
  std::unique_ptr<AtomicFile> file;
  std::exception_ptr failure;
};

namespace {

struct EntryFreer {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};

la_ssize_t WriteToSink(archive* a, void* data, const void* buffer, size_t length) {
  auto* sink = static_cast<ImagesArchiveSink*>(data);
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

}  // namespace

ImagesArchive::ImagesArchive(Env& env, const fs::path& file)
    : file_(file),
      sink_(std::make_unique<ImagesArchiveSink>(
          ImagesArchiveSink{env.NewAtomicFile(file), nullptr})) {
  archive_ = archive_write_new();
  archive_write_set_format_pax_restricted(archive_);
  archive_write_add_filter_none(archive_);
  // The last block ends with the archive, as a tar written to a plain file does.
  archive_write_set_bytes_in_last_block(archive_, 1);
  if (archive_write_open(archive_, sink_.get(), nullptr, WriteToSink, nullptr) != ARCHIVE_OK) {
    Fail();
  }
}

ImagesArchive::~ImagesArchive() {
  // Freed before the sink: freeing an archive that is still open writes its end into the
  // uncommitted file, which then goes.
  if (archive_ != nullptr) archive_write_free(archive_);
}

void ImagesArchive::Fail() {
  const char* message = archive_error_string(archive_);
  const std::string text = "Cannot write the picture archive \"" + file_.string() + "\". " +
                           (message != nullptr ? message : "Unknown error.");
  archive_write_free(archive_);
  archive_ = nullptr;
  const std::exception_ptr failure = sink_->failure;
  sink_.reset();  // the temporary goes
  if (failure) std::rethrow_exception(failure);
  throw std::runtime_error(text);
}

void ImagesArchive::Add(const std::string& name, std::string_view bytes, std::int64_t modified) {
  if (archive_ == nullptr) throw std::logic_error("the picture archive has failed");
  std::unique_ptr<archive_entry, EntryFreer> entry(archive_entry_new());
  archive_entry_set_pathname_utf8(entry.get(), name.c_str());
  archive_entry_set_size(entry.get(), static_cast<la_int64_t>(bytes.size()));
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), 0644);
  archive_entry_set_mtime(entry.get(), modified, 0);
  if (archive_write_header(archive_, entry.get()) != ARCHIVE_OK) Fail();
  if (!bytes.empty() && archive_write_data(archive_, bytes.data(), bytes.size()) < 0) Fail();
  ++count_;
}

void ImagesArchive::Commit() {
  if (archive_ == nullptr) throw std::logic_error("the picture archive has failed");
  if (archive_write_close(archive_) != ARCHIVE_OK) Fail();
  archive_write_free(archive_);
  archive_ = nullptr;
  sink_->file->Commit();
}

}  // namespace quorb

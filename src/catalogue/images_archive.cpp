#include "catalogue/images_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace quorb {

namespace fs = std::filesystem;

namespace {

struct ArchiveCloser {
  void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryFreer {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};

std::runtime_error ArchiveError(archive* a, const fs::path& file) {
  const char* message = archive_error_string(a);
  return std::runtime_error("Cannot write the picture archive \"" + file.string() + "\". " +
                            (message != nullptr ? message : "Unknown error."));
}

void AddFile(archive* a, const fs::path& archive_file, const fs::path& file,
             const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read the picture \"" + file.string() + "\".");
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    throw std::runtime_error("Cannot read the picture \"" + file.string() + "\".");
  }
  std::unique_ptr<archive_entry, EntryFreer> entry(archive_entry_new());
  archive_entry_set_pathname_utf8(entry.get(), name.c_str());
  archive_entry_set_size(entry.get(), info.st_size);
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), 0644);
  archive_entry_set_mtime(entry.get(), info.st_mtime, 0);
  if (archive_write_header(a, entry.get()) != ARCHIVE_OK) throw ArchiveError(a, archive_file);
  std::vector<char> buffer(64 * 1024);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const std::streamsize count = in.gcount();
    if (count > 0 && archive_write_data(a, buffer.data(), static_cast<std::size_t>(count)) < 0) {
      throw ArchiveError(a, archive_file);
    }
  }
  if (in.bad()) throw std::runtime_error("Cannot read the picture \"" + file.string() + "\".");
}

}  // namespace

int PackFolder(const fs::path& folder, const std::string& archive_name,
               const std::function<void(int done, int total)>& on_entry) {
  const fs::path target = folder / archive_name;
  const fs::path partial = folder / ("." + archive_name + ".partial");
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == archive_name || entry.path() == partial) continue;
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());

  std::unique_ptr<archive, ArchiveCloser> a(archive_write_new());
  archive_write_set_format_pax_restricted(a.get());
  archive_write_add_filter_none(a.get());
  try {
    if (archive_write_open_filename(a.get(), partial.c_str()) != ARCHIVE_OK) {
      throw ArchiveError(a.get(), target);
    }
    const int total = static_cast<int>(files.size());
    for (int done = 0; done < total; ++done) {
      const fs::path& file = files[static_cast<std::size_t>(done)];
      AddFile(a.get(), target, file, fs::relative(file, folder).generic_string());
      if (on_entry) on_entry(done + 1, total);
    }
    if (archive_write_close(a.get()) != ARCHIVE_OK) throw ArchiveError(a.get(), target);
    a.reset();
    fs::rename(partial, target);
  } catch (...) {
    a.reset();
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw;
  }
  return static_cast<int>(files.size());
}

}  // namespace quorb

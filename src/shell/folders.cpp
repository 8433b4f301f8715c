/*
 * Derives every folder of the program from the program folder and the current RunContext. Each
 * path is recomputed on every call rather than cached.
 */
#include "shell/folders.h"

#include <cstdlib>
#include <string>

#include "shell/run_context.h"

namespace quorb {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
  if (const char* home = std::getenv("QUORBSYNCH_HOME"); home != nullptr && *home != '\0') {
    return fs::absolute(home).lexically_normal();
  }
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  // When the executable's link cannot be read, the current directory is used instead.
  if (error) return fs::current_path();
  return exe.parent_path();
}

fs::path PathFromSetting(std::string_view text) {
  std::string path(text);
  for (char& c : path) {
    // Only backslashes are changed to slashes; the path is otherwise taken as written.
    if (c == '\\') c = '/';
  }
  return fs::path(path);
}

fs::path WorkingFolderOf(const fs::path& program_folder, int sbs_no) {
  // The empty last element adds a trailing separator: program folder /opt/q with SbsNo 7 gives
  // /opt/q/TovWeb/7/.
  return program_folder / "TovWeb" / std::to_string(sbs_no) / "";
}

fs::path Folders::SubsidiaryFolder() const {
  return WorkingFolderOf(program_folder_, ctx_.SbsNo);
}
fs::path Folders::WorkingFolder() const {
  return ctx_.DryRun ? SubsidiaryFolder() / "DryRun" / "" : SubsidiaryFolder();
}
bool Folders::DryRun() const {
  return ctx_.DryRun;
}
fs::path Folders::ArchiveFolder() const {
  return WorkingFolder() / "Archive" / "";
}
fs::path Folders::ImagesFolder() const {
  return WorkingFolder() / "Images" / "";
}
fs::path Folders::SettingsFile() const {
  return SubsidiaryFolder() / "Web.ini";
}

}  // namespace quorb

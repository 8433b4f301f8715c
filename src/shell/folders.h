// Where the program keeps its files: the program folder, and per subsidiary the working
// folder TovWeb/<SbsNo>/ with its Archive/ and Images/. A dry run works in
// TovWeb/<SbsNo>/DryRun/ instead, so nothing a real run reads or keeps is touched. No path
// depends on the current directory of the process.
#pragma once

#include <filesystem>
#include <string_view>

namespace quorb {

struct RunContext;

// The folder named by QUORBSYNCH_HOME when set, otherwise the folder of the running executable.
std::filesystem::path ProgramFolder();

// A folder or file named in Web.ini; either separator may be used there.
std::filesystem::path PathFromSetting(std::string_view text);

class Folders {
 public:
  Folders(std::filesystem::path program_folder, const RunContext& ctx)
      : program_folder_(std::move(program_folder)), ctx_(ctx) {}

  const std::filesystem::path& ProgramFolder() const { return program_folder_; }
  // Computed from the current SbsNo at each call, so a changed subsidiary takes effect.
  // TovWeb/<SbsNo>/: the settings, the access word and the run lock, in a dry run as well.
  std::filesystem::path SubsidiaryFolder() const;
  // Where the runs write and read their files: the subsidiary folder, or its DryRun/.
  std::filesystem::path WorkingFolder() const;
  bool DryRun() const;
  std::filesystem::path ArchiveFolder() const;
  std::filesystem::path ImagesFolder() const;
  std::filesystem::path SettingsFile() const;

 private:
  std::filesystem::path program_folder_;
  const RunContext& ctx_;
};

std::filesystem::path WorkingFolderOf(const std::filesystem::path& program_folder, int sbs_no);

}  // namespace quorb

// What a run may use besides the switches and settings it reads: the run log, the error
// reports, the window (Ui), the operating system (Env) and the folders. Nothing here changes
// a switch or a setting: runs receive those as const, and only start-up and the window
// change them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "shell/env.h"
#include "shell/error_reporter.h"
#include "shell/folders.h"
#include "shell/run_log.h"
#include "shell/ui.h"

namespace quorb {

struct RunServices {
  RunLog& log;
  ErrorReporter& errors;
  Ui& ui;
  Env& env;
  const Folders& folders;

  void AddLogLine(std::string_view message) { log.AddLogLine(message); }
  void ReportError(std::string_view message) { errors.ReportError(message); }
  // The error report, logged in either mode.
  void ReportLogged(std::string_view message) { errors.ReportLogged(message); }
  void SaveLog(std::string_view file_name) { errors.SaveLog(file_name); }
  RunSummary& Summary() { return errors.Summary(); }
  std::filesystem::path WorkingFolder() const { return folders.WorkingFolder(); }
  // A dry run (/DRYRUN): the store's scripts are not called and ECM is not run; the store's
  // files, the back office and the documents are kept from harm by the peers themselves.
  bool DryRun() const { return folders.DryRun(); }
  std::filesystem::path ArchiveFolder() const { return folders.ArchiveFolder(); }
  // A timestamped file's place in the archive folder, kept apart from another run's file
  // of the same second.
  std::filesystem::path ArchivePath(std::string_view file_name) {
    return errors.ArchivePath(file_name);
  }
  // "MM-DD-YYYY-HH-NN-SS" of now, for file names.
  std::string FileTimestamp() const { return FormatFileTimestamp(env.Now()); }
};

}  // namespace quorb

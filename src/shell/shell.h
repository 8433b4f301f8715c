// The application shell as the runs see it: the run switches, the settings, the folders,
// the run log with error reports and alerts, the window (Ui) and the operating system (Env).
// A run receives a Shell plus the peers it talks to (database, web store).
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "shell/env.h"
#include "shell/folders.h"
#include "shell/run_context.h"
#include "shell/run_log.h"
#include "shell/settings.h"
#include "shell/ui.h"

namespace quorb {

// host, user, password, body, subject, recipients, sender, port -> error text ("" = sent).
using MailSender = std::function<std::string(
    const std::string&, const std::string&, const std::string&, const std::string&,
    const std::string&, const std::string&, const std::string&, int)>;

inline constexpr std::string_view kAlertSubject = "QuorbSynch Alert";

class Shell {
 public:
  Shell(RunContext& ctx, Settings& settings, const Folders& folders, RunLog& log, Ui& ui, Env& env,
        MailSender mail_sender);

  RunContext& ctx;
  Settings& settings;
  const Folders& folders;
  RunLog& log;
  Ui& ui;
  Env& env;

  void AddLogLine(std::string_view message) { log.AddLogLine(message); }
  std::filesystem::path WorkingFolder() const { return folders.WorkingFolder(); }
  std::filesystem::path ArchiveFolder() const { return folders.ArchiveFolder(); }
  // "MM-DD-YYYY-HH-NN-SS" of now, for file names.
  std::string FileTimestamp() const;

  // Writes the whole run log into the archive folder under `file_name`. Throws when the
  // archive folder is missing.
  void SaveLog(std::string_view file_name);

  // The error report: unattended (AutoRun), the message is logged and, with notifications
  // enabled, alerted; interactive, it is shown in a message box and not logged.
  void ReportError(std::string_view message);

  // Builds the alert text, mails it, logs it and saves the run log as the error log file.
  // Never throws: a mail or save failure is logged.
  void SendAlert(std::string_view message);
  // The same, saving the error log into a folder fixed beforehand (the residency alert,
  // which fires from its own thread while the run's thread may be blocked).
  void SendAlertInto(std::string_view message, const std::filesystem::path& archive_folder);

  // True once any error has been reported; an unattended process then exits non-zero.
  bool ErrorReported() const { return error_reported_; }

  // The five-line alert text, lines joined by CR LF. The message stays on its line: its
  // control characters are written out.
  static std::string AlertText(std::string_view host, std::string_view message,
                               const LocalTime& now);

 private:
  MailSender mail_sender_;
  std::mutex alert_mutex_;
  bool error_reported_ = false;
};

}  // namespace quorb

// Error reports and alerts of the runs: what an error does depends on who is there to see
// it. Unattended, it is logged and, with notifications enabled, mailed as an alert with the
// run log saved beside it; interactive, a message box shows it. The reporter also keeps the
// figures of the run in progress (RunSummary), which an alert carries.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "formats/local_time.h"
#include "shell/archive_names.h"
#include "shell/env.h"
#include "shell/folders.h"
#include "shell/mail_sender.h"
#include "shell/run_context.h"
#include "shell/run_log.h"
#include "shell/run_summary.h"
#include "shell/settings.h"
#include "shell/ui.h"

namespace quorb {

class ErrorReporter {
 public:
  // Reads the switches and settings as they are at each report: start-up loads the
  // settings after the reporter exists.
  ErrorReporter(const RunContext& ctx, const Settings& settings, const Folders& folders,
                RunLog& log, Ui& ui, Env& env, MailSender& mail);

  // The error report: unattended (AutoRun), the message is logged and, with notifications
  // enabled, alerted; interactive, it is shown in a message box and not logged.
  // Unattended, the first error of the process is alerted at once; later ones are gathered
  // for SendGatheredAlert, so a run that fails item after item mails twice, not per item.
  void ReportError(std::string_view message);
  // The same, and the message is logged in either mode (interactive too, beside the box).
  void ReportLogged(std::string_view message);
  // Mails the errors gathered since the first alert in one alert with their count; nothing
  // when there are none. Called when the process's runs are done.
  void SendGatheredAlert();

  // Builds the alert text, mails it, logs it and saves the run log as the error log file.
  // Never throws: a mail or save failure is logged.
  void SendAlert(std::string_view message);
  // The same, saving the error log into a folder fixed beforehand (the residency alert,
  // which fires from its own thread while the run's thread may be blocked).
  void SendAlertInto(std::string_view message, const std::filesystem::path& archive_folder);

  // Writes the whole run log into the archive folder under `file_name`. Throws when the
  // archive folder is missing.
  void SaveLog(std::string_view file_name);

  // Where a file named `file_name` is kept in the archive folder: that name, with a suffix
  // when another run's file has it already (see ArchiveNames).
  std::filesystem::path ArchivePath(std::string_view file_name);

  // With ArchiveDays set, removes the files of the archive folder last changed more than
  // that many days ago (EndRun does it at the end of each run). Never throws.
  void RemoveOldArchiveFiles();

  // True once any error has been reported; an unattended process then exits non-zero.
  bool ErrorReported() const { return error_reported_; }

  // The figures of the run in progress, or of the last run.
  RunSummary& Summary() { return summary_; }
  // Logs the summary of the run (before its "Done.") and keeps it in the archive as
  // "<run> - <timestamp> - summary.json". `failed`: the run ends with an error not reported
  // yet. Never throws: a failed save is logged.
  void EndRun(bool failed = false);

  // The five-line alert text, lines joined by CR LF. The message stays on its line: its
  // control characters are written out.
  static std::string AlertText(std::string_view host, std::string_view message,
                               const LocalTime& now);

 private:
  // Mails, logs and saves an alert whose message lines are already shown safely (control
  // characters of outside values written out).
  void MailAlert(std::string_view shown_message, const std::filesystem::path& archive_folder);
  const RunContext& ctx_;
  const Settings& settings_;
  const Folders& folders_;
  RunLog& log_;
  Ui& ui_;
  Env& env_;
  MailSender& mail_;
  std::mutex alert_mutex_;
  bool error_reported_ = false;
  bool first_alert_sent_ = false;
  std::vector<std::string> gathered_;  // errors after the first alert
  RunSummary summary_;
  ArchiveNames archive_names_;
};

}  // namespace quorb

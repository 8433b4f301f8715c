/*
 * Routes each reported error by mode: interactive runs show the masked message in a box, while
 * unattended runs log it and, with notifications enabled, mail the first error at once and gather
 * later ones for SendGatheredAlert. Every mailed alert passes through MailAlert, which builds the
 * text, appends the run summary, masks the whole text, sends it, logs it and saves the run log as
 * a timestamped error log. EndRun logs and archives the run summary once per run, then prunes old
 * archive files. Archive file names go through archive_names_, which adds a suffix to a name that
 * is already taken.
 */
#include "shell/error_reporter.h"

#include <ctime>
#include <exception>

#include "formats/text.h"

namespace quorb {

ErrorReporter::ErrorReporter(const RunContext& ctx, const Settings& settings,
                             const Folders& folders, RunLog& log, Ui& ui, Env& env,
                             MailSender& mail)
    : ctx_(ctx),
      settings_(settings),
      folders_(folders),
      log_(log),
      ui_(ui),
      env_(env),
      mail_(mail) {}

void ErrorReporter::SaveLog(std::string_view file_name) {
  log_.SaveTo(ArchivePath(file_name));
}

std::filesystem::path ErrorReporter::ArchivePath(std::string_view file_name) {
  return archive_names_.PathFor(env_, folders_.ArchiveFolder(), std::string(file_name));
}

namespace {

// The gathered alert names this many errors; the count covers them all.
constexpr std::size_t kGatheredShown = 50;

}  // namespace

// error_reported_ is set before any branch, so an interactive report also makes ErrorReported
// true. With notifications disabled nothing is gathered, so SendGatheredAlert then has nothing to
// send.
void ErrorReporter::ReportError(std::string_view message) {
  error_reported_ = true;
  if (!ctx_.AutoRun) {
    // The interactive path masks the message for the box but adds no log line; ReportLogged writes
    // that line itself.
    ui_.ShowMessage(log_.Mask(message));
    return;
  }
  log_.AddErrorLine(message);
  if (!settings_.Enabled) return;
  if (first_alert_sent_) {
    gathered_.emplace_back(message);
    return;
  }
  first_alert_sent_ = true;
  SendAlert(message);
}

void ErrorReporter::ReportLogged(std::string_view message) {
  // Unattended, ReportError already adds the error line, so logging here only when interactive
  // keeps the message from being logged twice.
  if (!ctx_.AutoRun) log_.AddLogLine(message);
  ReportError(message);
}

void ErrorReporter::SendGatheredAlert() {
  if (gathered_.empty()) return;
  // Example: 53 gathered errors give "53 more errors after the first one alerted:", the first 50
  // messages each on its own line, then "(and 3 more; the run log has them all)".
  std::string text = std::to_string(gathered_.size()) + " more error" +
                     (gathered_.size() == 1 ? "" : "s") + " after the first one alerted:";
  for (std::size_t i = 0; i < gathered_.size() && i < kGatheredShown; ++i) {
    text += "\r\n" + ShowControls(gathered_[i]);  // each error stays one line
  }
  if (gathered_.size() > kGatheredShown) {
    text += "\r\n(and " + std::to_string(gathered_.size() - kGatheredShown) +
            " more; the run log has them all)";
  }
  // The list is cleared before mailing, so a second call sends nothing even if the mail failed.
  gathered_.clear();
  MailAlert(text, folders_.ArchiveFolder());
}

namespace {

std::string AlertTextShown(std::string_view host, std::string_view shown_message,
                           const LocalTime& now) {
  return "---------QuorbSynch Alert--------\r\n"
         "Rpro Server Time: " +
         FormatAlertTime(now) + "\r\n" + "Host " + std::string(host) + ": " +
         std::string(shown_message) + "\r\n" + "\r\n" +
         "This is an automated notification. Please do NOT reply to this email.";
}

}  // namespace

std::string ErrorReporter::AlertText(std::string_view host, std::string_view message,
                                     const LocalTime& now) {
  // Control characters are written out here; MailAlert calls AlertTextShown directly because its
  // text is already in that form.
  return AlertTextShown(host, ShowControls(message), now);
}

namespace {

// Seconds since 1970-01-01 UTC of a local wall-clock time.
std::int64_t EpochSeconds(const LocalTime& t) {
  std::tm tm = LocalTm(t);
  return static_cast<std::int64_t>(std::mktime(&tm));
}

}  // namespace

void ErrorReporter::RemoveOldArchiveFiles() {
  // Zero or a negative ArchiveDays keeps every file. Example: with ArchiveDays 30 the cutoff is
  // now minus 2,592,000 seconds, and regular files modified before it are deleted.
  if (settings_.ArchiveDays <= 0) return;
  const std::int64_t oldest =
      EpochSeconds(env_.Now()) - std::int64_t{settings_.ArchiveDays} * 86400;
  const std::filesystem::path folder = folders_.ArchiveFolder();
  int removed = 0;
  try {
    // Folders and other non-regular entries are skipped, and a failed delete is simply not
    // counted. A throw from listing or status stops the sweep and is logged; files removed before
    // it are still counted below.
    for (const std::string& name : env_.ListFolder(folder)) {
      const FileStatus status = env_.StatusOf(folder / name);
      if (status.type != FileStatus::Type::kRegular || status.modified >= oldest) continue;
      if (env_.DeleteFile(folder / name)) ++removed;
    }
  } catch (const std::exception& e) {
    log_.AddErrorLine(std::string("Error removing old archive files: ") + e.what());
  }
  if (removed > 0) {
    log_.AddLogLine("Removed " + std::to_string(removed) + " archive file(s) older than " +
                    std::to_string(settings_.ArchiveDays) + " day(s).");
  }
}

void ErrorReporter::EndRun(bool failed) {
  // The check makes EndRun act once per run and only when the summary holds figures, so later
  // calls are no-ops.
  if (summary_.Empty() || summary_.Ended()) return;
  summary_.MarkEnded();
  // The status the process ends with if nothing else goes wrong (1: an error was reported).
  const int exit_status = failed || error_reported_ ? 1 : 0;
  for (const std::string& line : summary_.Lines(exit_status)) log_.AddLogLine(line);
  try {
    // The summary's file name gets a suffix if it is taken. A failed write is only logged, so the
    // old-file sweep still runs.
    env_.WriteFileAtomic(ArchivePath(summary_.RunName() + " - " + FormatFileTimestamp(env_.Now()) +
                                     " - summary.json"),
                         summary_.Json(exit_status));
  } catch (const std::exception& e) {
    log_.AddErrorLine(std::string("Error saving the run summary: ") + e.what());
  }
  RemoveOldArchiveFiles();
}

void ErrorReporter::SendAlert(std::string_view message) {
  SendAlertInto(message, folders_.ArchiveFolder());
}

void ErrorReporter::SendAlertInto(std::string_view message,
                                  const std::filesystem::path& archive_folder) {
  MailAlert(ShowControls(message), archive_folder);
}

void ErrorReporter::MailAlert(std::string_view shown_message,
                              const std::filesystem::path& archive_folder) {
  // Alerts are serialized because SendAlertInto can be called from a thread other than the run's.
  std::lock_guard lock(alert_mutex_);
  std::string text = AlertTextShown(settings_.Host, shown_message, env_.Now());
  // The figures of the run so far tell the reader how far it got.
  if (!summary_.Empty()) text += "\r\n\r\n" + summary_.Text(1);
  // Masking after the summary is appended covers the summary figures as well as the message.
  text = log_.Mask(text);
  const std::string error = mail_.Send(AlertMailSettings(settings_), kAlertSubject, text);
  if (!error.empty()) log_.AddErrorLine("Error sending notification email: " + error);
  // The alert text goes into the log before the log is saved, so the saved error log contains the
  // alert itself.
  log_.AddLogText(text);
  try {
    log_.SaveTo(archive_names_.PathFor(
        env_, archive_folder, "Error - Log - " + FormatFileTimestamp(env_.Now()) + ".txt"));
  } catch (const std::exception& e) {
    log_.AddErrorLine(std::string("Error saving the error log: ") + e.what());
  }
}

}  // namespace quorb

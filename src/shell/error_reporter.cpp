#include "shell/error_reporter.h"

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
  log_.SaveTo(folders_.ArchiveFolder() / std::string(file_name));
}

namespace {

// The gathered alert names this many errors; the count covers them all.
constexpr std::size_t kGatheredShown = 50;

}  // namespace

void ErrorReporter::ReportError(std::string_view message) {
  error_reported_ = true;
  if (!ctx_.AutoRun) {
    ui_.ShowMessage(log_.Mask(message));
    return;
  }
  log_.AddLogLine(message);
  if (!settings_.Enabled) return;
  if (first_alert_sent_) {
    gathered_.emplace_back(message);
    return;
  }
  first_alert_sent_ = true;
  SendAlert(message);
}

void ErrorReporter::ReportLogged(std::string_view message) {
  if (!ctx_.AutoRun) log_.AddLogLine(message);
  ReportError(message);
}

void ErrorReporter::SendGatheredAlert() {
  if (gathered_.empty()) return;
  std::string text = std::to_string(gathered_.size()) + " more error" +
                     (gathered_.size() == 1 ? "" : "s") + " after the first one alerted:";
  for (std::size_t i = 0; i < gathered_.size() && i < kGatheredShown; ++i) {
    text += "\r\n" + ShowControls(gathered_[i]);  // each error stays one line
  }
  if (gathered_.size() > kGatheredShown) {
    text += "\r\n(and " + std::to_string(gathered_.size() - kGatheredShown) +
            " more; the run log has them all)";
  }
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
  return AlertTextShown(host, ShowControls(message), now);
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
  std::lock_guard lock(alert_mutex_);
  const std::string text = log_.Mask(AlertTextShown(settings_.Host, shown_message, env_.Now()));
  const std::string error = mail_.Send(AlertMailSettings(settings_), kAlertSubject, text);
  if (!error.empty()) log_.AddLogLine("Error sending notification email: " + error);
  log_.AddLogText(text);
  try {
    log_.SaveTo(archive_folder / ("Error - Log - " + FormatFileTimestamp(env_.Now()) + ".txt"));
  } catch (const std::exception& e) {
    log_.AddLogLine(std::string("Error saving the error log: ") + e.what());
  }
}

}  // namespace quorb

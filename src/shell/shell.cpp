/*
 * Implements the Shell's error path. ReportError either shows the masked message to the user or,
 * in an unattended run, logs it and mails an alert. SendAlertInto builds the alert text, masks it
 * through the run log and sends it through the injected MailSender. It then appends the text to
 * the log and saves the whole log as a timestamped error file, holding alert_mutex_ for the whole
 * sequence so alerts from two threads do not interleave in the log.
 */
#include "shell/shell.h"

#include <exception>

#include "formats/text.h"

namespace quorb {

Shell::Shell(RunContext& ctx_in, Settings& settings_in, const Folders& folders_in, RunLog& log_in,
             Ui& ui_in, Env& env_in, MailSender mail_sender)
    : ctx(ctx_in),
      settings(settings_in),
      folders(folders_in),
      log(log_in),
      ui(ui_in),
      env(env_in),
      mail_sender_(std::move(mail_sender)) {}

std::string Shell::FileTimestamp() const {
  return FormatFileTimestamp(env.Now());
}

void Shell::SaveLog(std::string_view file_name) {
  log.SaveTo(ArchiveFolder() / std::string(file_name));
}

// Set in both modes, so an interactive report also makes ErrorReported true.
void Shell::ReportError(std::string_view message) {
  error_reported_ = true;
  if (ctx.AutoRun) {
    log.AddLogLine(message);
    if (settings.Enabled) SendAlert(message);
  } else {
    ui.ShowMessage(log.Mask(message));
  }
}

std::string Shell::AlertText(std::string_view host, std::string_view message,
                             const LocalTime& now) {
  return "---------QuorbSynch Alert--------\r\n"
         "Rpro Server Time: " +
         FormatAlertTime(now) + "\r\n" + "Host " + std::string(host) + ": " +
         ShowControls(message) + "\r\n" + "\r\n" +
         "This is an automated notification. Please do NOT reply to this email.";
}

void Shell::SendAlert(std::string_view message) {
  SendAlertInto(message, ArchiveFolder());
}

void Shell::SendAlertInto(std::string_view message, const std::filesystem::path& archive_folder) {
  std::lock_guard lock(alert_mutex_);
  // Masking the finished text covers the host and the message alike, and the same masked text is
  // both mailed and logged.
  const std::string text = log.Mask(AlertText(settings.Host, message, env.Now()));
  const std::string error = mail_sender_(settings.EmailHost, settings.EmailUser, settings.EmailPass,
                                         text, std::string(kAlertSubject), settings.EmailList,
                                         settings.FromEmail, settings.EmailPort);
  if (!error.empty()) log.AddLogLine("Error sending notification email: " + error);
  log.AddLogText(text);
  // A save failure is caught and logged, so a missing or unwritable archive folder does not throw
  // out of the alert path.
  try {
    log.SaveTo(archive_folder / ("Error - Log - " + FileTimestamp() + ".txt"));
  } catch (const std::exception& e) {
    log.AddLogLine(std::string("Error saving the error log: ") + e.what());
  }
}

}  // namespace quorb

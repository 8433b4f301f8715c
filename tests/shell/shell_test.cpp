/*
 * Tests how the shell reports an error and mails an alert, each on a fresh ShellFixture whose
 * clock is fixed at 03/15/2024 14:05:09.042. Interactive runs show a message box; unattended runs
 * (AutoRun) write a stamped line to the run log. When notifications are enabled, the alert is also
 * mailed and the run log is saved to an error log in the archive folder, named after the clock's
 * second. Mail is checked either through an SmtpSink on loopback or through a mail function that
 * only counts calls.
 */
#include "shell/shell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/shell_fixture.h"
#include "support/smtp_sink.h"

namespace quorb {
namespace {

using testing::ClosedPort;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ReadText;
using testing::ShellFixture;
using testing::SmtpSink;
using ::testing::StartsWith;

// The alert body as mailed, lines joined by CR LF. In the run log only its first line gets the
// time stamp; the others follow as continuation lines.
const char kAlertLines[] =
    "---------QuorbSynch Alert--------\r\n"
    "Rpro Server Time: 03/15/2024 14:05:09\r\n"
    "Host shop.example: Error during export: timed out\r\n"
    "\r\n"
    "This is an automated notification. Please do NOT reply to this email.";

void EnableAlerts(Settings& s, int port) {
  s.Enabled = true;
  s.Host = "shop.example";
  s.EmailHost = "127.0.0.1";
  s.EmailPort = port;
  s.EmailList = "ops@example.com";
  s.FromEmail = "sync@example.com";
}

// The name comes from the fixed clock's second, so every alert within one second names the same
// file.
std::filesystem::path ErrorLog(const ShellFixture& f) {
  return f.folders.ArchiveFolder() / "Error - Log - 03-15-2024-14-05-09.txt";
}

TEST(ReportError, InteractiveShowsAMessageBoxAndLogsNothing) {
  ShellFixture f;
  f.shell.ReportError("Error exporting items: boom");
  EXPECT_THAT(f.ui.messages, ElementsAre("Error exporting items: boom"));
  EXPECT_TRUE(f.log.Lines().empty());
  EXPECT_TRUE(f.shell.ErrorReported());
}

TEST(ReportError, UnattendedWithoutNotificationsLogsOneLineOnly) {
  ShellFixture f;
  f.ctx.AutoRun = true;
  f.shell.ReportError("Error exporting items: boom");
  // Notifications are off, so the error gets one stamped log line, no mail and no error log.
  EXPECT_THAT(f.log.Lines(), ElementsAre("03/15/24 14:05:09:042 Error exporting items: boom"));
  EXPECT_TRUE(f.ui.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(ErrorLog(f)));
}

TEST(ReportError, UnattendedWithNotificationsMailsTheAlertAndSavesTheErrorLog) {
  SmtpSink sink;
  ShellFixture f;
  f.ctx.AutoRun = true;
  EnableAlerts(f.settings, sink.port());
  f.shell.ReportError("Error during export: timed out");

  const auto mails = sink.Received();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_THAT(mails[0].data, HasSubstr("Subject: QuorbSynch Alert\r\n"));
  // The body follows the blank line that ends the headers and is ended by CR LF.
  EXPECT_THAT(mails[0].data, HasSubstr(std::string("\r\n\r\n") + kAlertLines + "\r\n"));
  EXPECT_THAT(f.log.Lines(), ElementsAre("03/15/24 14:05:09:042 Error during export: timed out",
                                         "03/15/24 14:05:09:042 ---------QuorbSynch Alert--------",
                                         "Rpro Server Time: 03/15/2024 14:05:09",
                                         "Host shop.example: Error during export: timed out", "",
                                         "This is an automated notification. Please do NOT reply "
                                         "to this email."));
  // The error log holds exactly the run log's text, the alert lines included.
  EXPECT_EQ(ReadText(ErrorLog(f)), f.log.Text());
}

TEST(ReportError, AValueWithLineBreaksStaysOnItsLineInLogAndMail) {
  SmtpSink sink;
  ShellFixture f;
  f.ctx.AutoRun = true;
  EnableAlerts(f.settings, sink.port());
  // The CR LF inside the value must come out as the four characters \r\n, so it cannot start a
  // line of its own in the log or the mail.
  f.shell.ReportError("Order 1\r\nFORGED LOG LINE");

  const auto mails = sink.Received();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_THAT(mails[0].data,
              HasSubstr("\r\nHost shop.example: Order 1\\r\\nFORGED LOG LINE\r\n\r\nThis is"));
  const auto lines = f.log.Lines();
  // Six lines, the same count as the single-line case above, shows the embedded break added no
  // line.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "03/15/24 14:05:09:042 Order 1\\r\\nFORGED LOG LINE");
  EXPECT_EQ(lines[3], "Host shop.example: Order 1\\r\\nFORGED LOG LINE");
}

// This sink asks for a login; a server without STARTTLS must get neither the password nor the
// mail.
TEST(SendAlert, WithALoginAndAServerWithoutTlsTheAlertIsNotSentNorThePassword) {
  SmtpSink sink("alerts", "mail-pass-1");
  ShellFixture f;
  EnableAlerts(f.settings, sink.port());
  f.settings.EmailUser = "alerts";
  f.settings.EmailPass = "mail-pass-1";
  f.shell.SendAlert("Error during export: timed out");
  EXPECT_EQ(f.log.Lines().front(),
            "03/15/24 14:05:09:042 Error sending notification email: SMTP: the server offers no "
            "TLS (STARTTLS); the password was not sent");
  EXPECT_TRUE(sink.Logins().empty());
  EXPECT_TRUE(sink.Received().empty());
}

TEST(SendAlert, MailFailureIsLoggedBeforeTheAlertAndTheErrorLogIsStillSaved) {
  ShellFixture f;
  // Nothing listens on this port, so connecting to the mail server fails.
  EnableAlerts(f.settings, ClosedPort());
  f.shell.SendAlert("Error during export: timed out");
  const auto lines = f.log.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_THAT(lines[0],
              StartsWith("03/15/24 14:05:09:042 Error sending notification email: SMTP: "));
  // The failure line comes first, then the alert, and the error log is saved anyway.
  EXPECT_EQ(lines[1], "03/15/24 14:05:09:042 ---------QuorbSynch Alert--------");
  EXPECT_TRUE(std::filesystem::exists(ErrorLog(f)));
}

TEST(SendAlert, TwoAlertsInOneSecondShareOneErrorLogFile) {
  int mails = 0;
  // A fixture whose mail function only counts the mails and returns an empty string for each.
  ShellFixture f(1, [&](auto&&...) {
    ++mails;
    return std::string();
  });
  f.shell.SendAlert("first");
  f.shell.SendAlert("second");
  EXPECT_EQ(mails, 2);
  const auto archive = f.folders.ArchiveFolder();
  // The second alert rewrites the same file instead of adding one. Host is empty here because
  // EnableAlerts is not called.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(archive), {}), 1);
  EXPECT_THAT(ReadText(ErrorLog(f)), HasSubstr("Host : second"));
}

TEST(SendAlert, AMissingArchiveFolderIsLoggedNotThrown) {
  ShellFixture f(1, [](auto&&...) { return std::string(); });
  f.ctx.SbsNo = 9;  // no working folder for subsidiary 9
  EXPECT_NO_THROW(f.shell.SendAlert("boom"));
  // The failure is the last log line, so saving the error log is the final step of SendAlert.
  EXPECT_THAT(f.log.Lines().back(), HasSubstr("Error saving the error log: "));
}

}  // namespace
}  // namespace quorb

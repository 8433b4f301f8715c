/*
 * Tests ErrorReporter through RunFixture, whose fixed clock, UI, run log and mail sender record
 * what each report produces. Interactive runs show a message box. Unattended runs (AutoRun) log
 * the error and, when Enabled is set, also mail an alert and save the run log as an error log in
 * the archive folder, named from the fixed time. Further tests check that line breaks in a message
 * are escaped, that errors after the first alert are gathered for SendGatheredAlert, and that mail
 * or archive failures are logged instead of thrown.
 */
#include "shell/error_reporter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_fixture.h"

namespace quorb {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ReadText;
using testing::RunFixture;

// This is the expected alert body: lines joined by CRLF with none at the end. The alert time has a
// four-digit year, while log lines use two digits.
const char kAlertLines[] =
    "---------QuorbSynch Alert--------\r\n"
    "Rpro Server Time: 03/15/2024 14:05:09\r\n"
    "Host shop.example: Error during export: timed out\r\n"
    "\r\n"
    "This is an automated notification. Please do NOT reply to this email.";

// Fills every setting an alert mail needs; EmailUser and EmailPass are left as each test sets
// them.
void EnableAlerts(Settings& s, int port) {
  s.Enabled = true;
  s.Host = "shop.example";
  s.EmailHost = "127.0.0.1";
  s.EmailPort = port;
  s.EmailList = "ops@example.com";
  s.FromEmail = "sync@example.com";
}

// The name comes from the fixture's fixed time in the file timestamp format.
std::filesystem::path ErrorLog(const RunFixture& f) {
  return f.folders.ArchiveFolder() / "Error - Log - 03-15-2024-14-05-09.txt";
}

TEST(ReportError, InteractiveShowsAMessageBoxAndLogsNothing) {
  RunFixture f;
  f.errors.ReportError("Error exporting items: boom");
  EXPECT_THAT(f.ui.messages, ElementsAre("Error exporting items: boom"));
  // An interactive report writes nothing to the run log.
  EXPECT_TRUE(f.log.Lines().empty());
  // The error still counts as reported, even though only a message box showed it.
  EXPECT_TRUE(f.errors.ErrorReported());
}

TEST(ReportError, UnattendedWithoutNotificationsLogsOneLineOnly) {
  RunFixture f;
  f.ctx.AutoRun = true;
  f.errors.ReportError("Error exporting items: boom");
  EXPECT_THAT(f.log.Lines(), ElementsAre("03/15/24 14:05:09:042 Error exporting items: boom"));
  EXPECT_TRUE(f.ui.messages.empty());
  // Without Enabled no alert is made, so no error log file is saved.
  EXPECT_FALSE(std::filesystem::exists(ErrorLog(f)));
}

TEST(ReportError, UnattendedWithNotificationsMailsTheAlertAndSavesTheErrorLog) {
  RunFixture f;
  f.ctx.AutoRun = true;
  EnableAlerts(f.settings, 2525);
  f.settings.EmailUser = "alerts";
  f.settings.EmailPass = "mail-pass-1";
  f.errors.ReportError("Error during export: timed out");

  const auto& mails = f.mail.sent;
  ASSERT_EQ(mails.size(), 1u);
  // MailSettings fields are host, port, user, password, sender and recipient list, taken from
  // Settings.
  EXPECT_EQ(mails[0].settings, (MailSettings{"127.0.0.1", 2525, "alerts", "mail-pass-1",
                                             "sync@example.com", "ops@example.com"}));
  EXPECT_EQ(mails[0].subject, "QuorbSynch Alert");
  EXPECT_EQ(mails[0].body, kAlertLines);
  // The error line comes first, then the alert text. Only the alert's first line is timestamped,
  // and its CRLFs become separate log lines.
  EXPECT_THAT(f.log.Lines(), ElementsAre("03/15/24 14:05:09:042 Error during export: timed out",
                                         "03/15/24 14:05:09:042 ---------QuorbSynch Alert--------",
                                         "Rpro Server Time: 03/15/2024 14:05:09",
                                         "Host shop.example: Error during export: timed out", "",
                                         "This is an automated notification. Please do NOT reply "
                                         "to this email."));
  // The error log holds exactly the run log as it stood after the alert was logged.
  EXPECT_EQ(ReadText(ErrorLog(f)), f.log.Text());
}

TEST(ReportError, AValueWithLineBreaksStaysOnItsLineInLogAndMail) {
  RunFixture f;
  f.ctx.AutoRun = true;
  EnableAlerts(f.settings, 2525);
  f.errors.ReportError("Order 1\r\nFORGED LOG LINE");

  ASSERT_EQ(f.mail.sent.size(), 1u);
  EXPECT_THAT(f.mail.sent[0].body,
              HasSubstr("\r\nHost shop.example: Order 1\\r\\nFORGED LOG LINE\r\n\r\nThis is"));
  const auto lines = f.log.Lines();
  // Six lines means one error line plus the five alert lines; the embedded break added no line.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "03/15/24 14:05:09:042 Order 1\\r\\nFORGED LOG LINE");
  EXPECT_EQ(lines[3], "Host shop.example: Order 1\\r\\nFORGED LOG LINE");
}

// A run that fails item after item (a full disk, every picture) mails the first error at once
// and the rest in one more mail with their count, never one mail per error.
TEST(ReportError, AfterTheFirstAlertErrorsAreGatheredIntoOneMoreMail) {
  RunFixture f;
  f.ctx.AutoRun = true;
  EnableAlerts(f.settings, 2525);
  // Nothing has been gathered yet, so no mail is sent.
  f.errors.SendGatheredAlert();
  EXPECT_TRUE(f.mail.sent.empty());
  // Of the 53 errors, only the first is mailed at once; the other 52 are gathered.
  for (int i = 1; i <= 53; ++i) f.errors.ReportError("picture " + std::to_string(i) + " failed");
  ASSERT_EQ(f.mail.sent.size(), 1u);
  EXPECT_THAT(f.mail.sent[0].body, HasSubstr("Host shop.example: picture 1 failed\r\n"));
  // The 53rd error appears once in the log and ends its line, so gathered errors are still logged
  // though not mailed.
  EXPECT_EQ(f.log.Text().find("picture 53 failed\r\n"), f.log.Text().rfind("picture 53 failed"));

  f.errors.SendGatheredAlert();
  ASSERT_EQ(f.mail.sent.size(), 2u);
  const std::string& gathered = f.mail.sent[1].body;
  // The count is 52, which is 53 minus the one already alerted, and the list starts at picture 2.
  EXPECT_THAT(gathered, HasSubstr("Host shop.example: 52 more errors after the first one "
                                  "alerted:\r\npicture 2 failed\r\n"));
  // The list stops after 50 errors (pictures 2 to 51) and names the 2 it left out.
  EXPECT_THAT(gathered, HasSubstr("\r\npicture 51 failed\r\n(and 2 more; the run log has them "
                                  "all)\r\n"));
  EXPECT_THAT(gathered, ::testing::Not(HasSubstr("picture 52 failed")));
  // Sending empties the gathered list, so this call sends nothing.
  f.errors.SendGatheredAlert();  // nothing more gathered
  EXPECT_EQ(f.mail.sent.size(), 2u);
}

TEST(SendAlert, MailFailureIsLoggedBeforeTheAlertAndTheErrorLogIsStillSaved) {
  RunFixture f;
  EnableAlerts(f.settings, 2525);
  // The mail fake returns this text as its failure.
  f.mail.error = "SMTP: Couldn't connect to server";
  f.errors.SendAlert("Error during export: timed out");
  const auto lines = f.log.Lines();
  ASSERT_GE(lines.size(), 2u);
  // The mail failure is the first log line, ahead of the alert text.
  EXPECT_EQ(lines[0],
            "03/15/24 14:05:09:042 Error sending notification email: SMTP: Couldn't connect to "
            "server");
  EXPECT_EQ(lines[1], "03/15/24 14:05:09:042 ---------QuorbSynch Alert--------");
  EXPECT_TRUE(std::filesystem::exists(ErrorLog(f)));
}

TEST(SendAlert, TwoAlertsInOneSecondShareOneErrorLogFile) {
  RunFixture f;
  // SendAlert mails even though Enabled is not set here.
  f.errors.SendAlert("first");
  f.errors.SendAlert("second");
  EXPECT_EQ(f.mail.sent.size(), 2u);
  const auto archive = f.folders.ArchiveFolder();
  // Both alerts fall in the same second and get the same name, so the second save replaces the
  // first.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(archive), {}), 1);
  // The Host setting is empty here, which gives "Host : ", and the saved file holds the later
  // alert.
  EXPECT_THAT(ReadText(ErrorLog(f)), HasSubstr("Host : second"));
}

TEST(SendAlert, AMissingArchiveFolderIsLoggedNotThrown) {
  RunFixture f;
  f.ctx.SbsNo = 9;  // no working folder for subsidiary 9
  EXPECT_NO_THROW(f.errors.SendAlert("boom"));
  // The failure to reach the archive folder ends up as the last log line.
  EXPECT_THAT(f.log.Lines().back(), HasSubstr("Error saving the error log: "));
}

}  // namespace
}  // namespace quorb

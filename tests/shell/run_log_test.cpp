/*
 * Tests RunLog on a FixedClockEnv. Each line is stamped with the time as MM/DD/YY HH:MM:SS:mmm
 * followed by one blank. Control characters are escaped, so one message stays one line. AddLogText
 * stamps only the first line of its text. SaveTo writes every line with CRLF, and secrets are
 * masked. A last test covers the three time formats.
 */
#include "shell/run_log.h"

#include <gtest/gtest.h>

#include "support/test_env.h"

namespace quorb {
namespace {

using testing::FixedClockEnv;
using testing::ReadText;
using testing::TempDir;

TEST(RunLog, LineStartsWithTheTimeAndOneBlank) {
  // The fields run from year to millisecond, and 4 ms shows as "004".
  FixedClockEnv env({2024, 3, 5, 9, 7, 3, 4});
  RunLog log(env);
  log.AddLogLine("Connecting to FTP..");
  // An empty message still gets the stamp and its trailing blank.
  log.AddLogLine("");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"03/05/24 09:07:03:004 Connecting to FTP..",
                                                   "03/05/24 09:07:03:004 "}));
}

TEST(RunLog, AMessageIsOneLineWhateverItHolds) {
  FixedClockEnv env({2024, 12, 31, 23, 59, 58, 999});
  RunLog log(env);
  // \n, \r and the bell byte become the visible texts \n, \r and \x07.
  log.AddLogLine("Order ID: 1\nFORGED LOG LINE\r\x07");
  EXPECT_EQ(
      log.Lines(),
      (std::vector<std::string>{"12/31/24 23:59:58:999 Order ID: 1\\nFORGED LOG LINE\\r\\x07"}));
}

TEST(RunLog, OwnTextTimesOnlyItsFirstLine) {
  FixedClockEnv env({2024, 12, 31, 23, 59, 58, 999});
  RunLog log(env);
  // The text is split at CRLF or LF. The final break adds no empty line, and control characters
  // are still escaped.
  log.AddLogText("first\r\nsecond\nthird\x07\r\n");
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"12/31/24 23:59:58:999 first", "second", "third\\x07"}));
}

TEST(RunLog, SavesEveryLineWithCrLfAndKeepsAllRuns) {
  FixedClockEnv env;
  RunLog log(env);
  TempDir dir;
  log.AddLogLine("one");
  log.SaveTo(dir / "a.txt");
  log.AddLogLine("two");
  // Saving does not clear the log, so b.txt holds both lines.
  log.SaveTo(dir / "b.txt");
  EXPECT_EQ(ReadText(dir / "a.txt"), "03/15/24 14:05:09:042 one\r\n");
  EXPECT_EQ(ReadText(dir / "b.txt"), "03/15/24 14:05:09:042 one\r\n03/15/24 14:05:09:042 two\r\n");
}

TEST(RunLog, SaveIntoMissingFolderThrows) {
  FixedClockEnv env;
  RunLog log(env);
  TempDir dir;
  // SaveTo does not create the folder "Archive".
  EXPECT_THROW(log.SaveTo(dir / "Archive" / "x.txt"), std::runtime_error);
}

TEST(RunLog, MasksSecretsButNotShortOnes) {
  FixedClockEnv env;
  RunLog log(env);
  log.AddSecret("s3cr3t-pass");
  // This three-character secret stays visible in the output below.
  log.AddSecret("abc");
  log.AddLogLine("login s3cr3t-pass failed for abc");
  EXPECT_EQ(log.Lines().back(), "03/15/24 14:05:09:042 login **** failed for abc");
}

TEST(LocalTimeFormats, FileAndAlertTimestamps) {
  // The formats differ in separators, year digits and milliseconds.
  const LocalTime t{2024, 3, 15, 14, 5, 9, 42};
  EXPECT_EQ(FormatFileTimestamp(t), "03-15-2024-14-05-09");
  EXPECT_EQ(FormatAlertTime(t), "03/15/2024 14:05:09");
  EXPECT_EQ(FormatLogTime(t), "03/15/24 14:05:09:042");
}

}  // namespace
}  // namespace quorb

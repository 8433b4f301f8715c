// The end of a run as the operator sees it: the summary in the log and the archive, the alert
// that carries it, archive names that two runs of one second do not share, and old archive
// files removed when ArchiveDays asks for it.
#include "shell/run_summary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "support/run_fixture.h"

namespace quorb {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ReadText;
using testing::RunFixture;
using testing::WriteText;

TEST(RunSummary, EndRunLogsTheFiguresOnceAndKeepsThemInTheArchive) {
  RunFixture f;
  RunSummary& summary = f.services.Summary();
  summary.Begin("Items");
  summary.Show("items sent");
  summary.Add("skipped, missing category", 2);
  summary.Add("items sent");
  f.errors.ReportError("Error during export: timed out");  // interactive: counted all the same
  f.errors.EndRun();
  f.errors.EndRun(true);  // a failure after the end does not end it again

  EXPECT_THAT(f.log.Lines(), ElementsAre("03/15/24 14:05:09:042 Summary of Items:",
                                         "03/15/24 14:05:09:042   items sent: 1",
                                         "03/15/24 14:05:09:042   skipped, missing category: 2",
                                         "03/15/24 14:05:09:042   exit status: 1"));
  EXPECT_EQ(ReadText(f.folders.ArchiveFolder() / "Items - 03-15-2024-14-05-09 - summary.json"),
            "{\n  \"run\": \"Items\",\n  \"exit_status\": 1,\n  \"figures\": {\n"
            "    \"items_sent\": 1,\n    \"skipped_missing_category\": 2\n  }\n}\n");
}

TEST(RunSummary, TheAlertOfAFailedRunCarriesTheFiguresSoFar) {
  RunFixture f;
  f.services.Summary().Begin("SO");
  f.services.Summary().Add("orders new", 3);
  f.errors.SendAlert("Sales Import: boom");
  ASSERT_EQ(f.mail.sent.size(), 1u);
  EXPECT_THAT(f.mail.sent[0].body,
              HasSubstr("reply to this email.\r\n\r\nSummary of SO:\r\n  orders new: 3\r\n"
                        "  exit status: 1"));
}

TEST(ArchiveNames, TwoRunsInOneSecondKeepBothFilesAndARunKeepsItsOwnName) {
  RunFixture first;
  const fs::path name = first.services.ArchivePath("SO - Log - 03-15-2024-14-05-09.txt");
  WriteText(name, "first run");
  // The same run saving again replaces its own file.
  EXPECT_EQ(first.services.ArchivePath("SO - Log - 03-15-2024-14-05-09.txt"), name);

  // Another process in the same second, in the same folder.
  ErrorReporter second(first.ctx, first.settings, first.folders, first.log, first.ui, first.env,
                       first.mail);
  EXPECT_EQ(second.ArchivePath("SO - Log - 03-15-2024-14-05-09.txt"),
            first.folders.ArchiveFolder() / "SO - Log - 03-15-2024-14-05-09-2.txt");
  WriteText(first.folders.ArchiveFolder() / "SO - Log - 03-15-2024-14-05-09-2.txt", "second");
  ErrorReporter third(first.ctx, first.settings, first.folders, first.log, first.ui, first.env,
                      first.mail);
  EXPECT_EQ(third.ArchivePath("SO - Log - 03-15-2024-14-05-09.txt").filename(),
            "SO - Log - 03-15-2024-14-05-09-3.txt");
}

TEST(ArchiveDays, RemovesOnlyArchiveFilesOlderThanTheSetting) {
  RunFixture f;
  const fs::path archive = f.folders.ArchiveFolder();
  const auto now = fs::file_time_type::clock::now();
  WriteText(archive / "old.txt", "x");
  fs::last_write_time(archive / "old.txt", now - std::chrono::hours(24 * 40));
  WriteText(archive / "recent.txt", "x");
  fs::last_write_time(archive / "recent.txt", now - std::chrono::hours(24 * 2));
  f.env.Set(DefaultEnv().Now());

  f.errors.RemoveOldArchiveFiles();  // ArchiveDays not set: everything stays
  EXPECT_TRUE(fs::exists(archive / "old.txt"));

  f.settings.ArchiveDays = 30;
  f.errors.RemoveOldArchiveFiles();
  EXPECT_FALSE(fs::exists(archive / "old.txt"));
  EXPECT_TRUE(fs::exists(archive / "recent.txt"));
  EXPECT_THAT(f.log.Lines().back(), HasSubstr("Removed 1 archive file(s) older than 30 day(s)."));
}

}  // namespace
}  // namespace quorb

// The whole program started as a scheduler starts it: /SBSNO 1 /EXPORT against the store
// simulator, with the settings and the access word where a deployment keeps them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "app/program.h"
#include "support/demo_back_office.h"
#include "support/failing_write_env.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"
#include "webstore/remote_paths.h"

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class ExportProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    fs::create_directories(working / "Archive");
    WriteText(working / "Web.ini", "[General]\r\nThreshold=1\r\n" + sim.WebIniDatabaseSection());
    WriteText(working / "import_access_word", sim.options().access_word + "\n");
    ::chmod((working / "import_access_word").c_str(), 0600);
  }

  // Runs the program through `through`; returns its exit status and keeps what it printed.
  int Run(const std::vector<std::string>& arguments, Env& through) {
    std::FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    const int status = RunProgram(arguments, {program.path(), &through, out});
    std::rewind(out);
    printed.clear();
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
      printed.push_back(static_cast<char>(c));
    std::fclose(out);
    return status;
  }

  TempDir program;
  DemoBackOffice demo{program.path()};
  WebStoreSim sim;
  FixedClockEnv env;
  fs::path working = program / "TovWeb" / "1";
  std::string printed;
};

TEST_F(ExportProgram, AnUnattendedExportSendsTheCatalogueAndEnds) {
  const int status = Run({"/SBSNO", "1", "/EXPORT"}, env);

  EXPECT_EQ(status, 0) << printed;
  EXPECT_THAT(printed, HasSubstr("function CreateRetailInventoryOutboundCSV Started"));
  EXPECT_THAT(printed, HasSubstr("Item 7200000000011 was marked Changed and has been Imported "
                                 "Successfully"));
  EXPECT_THAT(printed, ::testing::Not(HasSubstr(sim.options().access_word)));
  EXPECT_EQ(ReadText(sim.LiveFile(remote::kItemsFile)), ReadText(working / "Items.csv"));
  EXPECT_THAT(sim.Requests(), ElementsAre("/magmi/tarnwick/import/products/import.php?hash=" +
                                          sim.options().access_word));
  EXPECT_TRUE(fs::exists(working / "Archive" / "Items - Log - 03-15-2024-14-05-09.txt"));
}

// The store confirms one item only: the summary counts the others as not confirmed, and
// names why the items left out were left out.
TEST_F(ExportProgram, TheSummaryCountsWhatWasSentConfirmedAndSkipped) {
  sim.ConfirmOnly({"7200000000011"});
  ASSERT_EQ(Run({"/SBSNO", "1", "/EXPORT"}, env), 0) << printed;

  const std::string summary = " Summary of Items:\n";
  ASSERT_THAT(printed, HasSubstr(summary));
  EXPECT_LT(printed.find(summary), printed.find(" Done.\n"));
  EXPECT_THAT(printed, HasSubstr("   items not confirmed: 13\n"));
  // The demo catalogue: fourteen items to send, two to take off, one without a category.
  EXPECT_EQ(ReadText(working / "Archive" / "Items - 03-15-2024-14-05-09 - summary.json"), R"({
  "run": "Items",
  "exit_status": 0,
  "figures": {
    "items_sent": 14,
    "items_confirmed": 1,
    "items_not_confirmed": 13,
    "items_removed": 2,
    "removals_confirmed": 0,
    "removals_not_confirmed": 2,
    "skipped_missing_category": 1,
    "pictures": 11
  }
}
)");
}

// A file of the export that cannot be written whole ends the export with the error before
// anything is sent: its folder shows neither a part of it nor a temporary.
TEST_F(ExportProgram, AWriteThatFailsHalfWayIsReportedAndLeavesNoPart) {
  const struct {
    const char* file;
    fs::path folder;
    std::size_t fail_after;
  } cases[] = {
      {"images.tar", working / "Images", 5000},  // within the first block of the archive
      {"Items.csv", working, 100},
      {"wholesale_customers.csv", working, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    FailingWriteEnv failing(env, c.file, c.fail_after);
    EXPECT_EQ(Run({"/SBSNO", "1", "/EXPORT", "/WHOLESALE"}, failing), 1) << printed;
    EXPECT_EQ(failing.failures(), 1);
    EXPECT_THAT(printed, HasSubstr("Error exporting items: Cannot write file \"" +
                                   (c.folder / c.file).string() + "\". No space left on device"));
    EXPECT_THAT(FolderEntries(c.folder), Each(Not(HasSubstr(c.file))));
    EXPECT_TRUE(sim.Requests().empty());
    EXPECT_FALSE(fs::exists(sim.LiveFile(remote::kItemsFile)));
  }
}

}  // namespace
}  // namespace quorb::testing

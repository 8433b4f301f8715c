// /DRYRUN on the demo against the store simulator and the ECM stand-in: the export and the
// import write their files into TovWeb/1/DryRun/ and leave the store, the back office and ECM
// as they were; the real run that follows sends what the dry run showed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/program.h"
#include "captured_run.h"
#include "order_lines.h"
#include "program_home.h"
#include "support/demo_back_office.h"
#include "support/ecm_stand_in.h"
#include "support/tar_listing.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"
#include "webstore/remote_paths.h"

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class DryRun : public ::testing::Test, public ProgramHome {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    MakeFolders();
    WriteWebIni("[General]\r\nThreshold=1\r\nSoPrefix=WEB\r\n" + EcmSection());
    WriteAccessWord();
    store.PutScenario("orders.csv", RegisteredAndGuestOrders());
  }

  // Runs the program; returns its exit status and keeps what it printed.
  int Run(const std::vector<std::string>& arguments) {
    const CapturedRun run = RunCapturing(arguments, {home.path(), &env});
    printed = run.out;
    errors = run.err;
    return run.status;
  }

  // Every row of every table of the schema.
  std::string BackOffice() {
    std::ifstream schema(DbFolder() / "schema.sql");
    std::stringstream text;
    text << schema.rdbuf();
    const std::string sql = text.str();
    const std::regex create(R"(create\s+table\s+(\w+))", std::regex::icase);
    std::string rows;
    for (std::sregex_iterator it(sql.begin(), sql.end(), create), end; it != end; ++it) {
      rows += (*it)[1].str() + ":\n" + demo.Snapshot((*it)[1].str());
    }
    return rows;
  }

  NoSleepEnv env;
  fs::path dry = working / "DryRun";
  std::string printed;
  std::string errors;
};

TEST_F(DryRun, TheExportWritesItsFilesAndChangesNothingThenTheRealRunSendsThem) {
  const std::string before = BackOffice();
  ASSERT_EQ(Run({"/SBSNO", "1", "/DRYRUN", "/EXPORT"}), 0) << printed;

  EXPECT_THAT(store.Requests(), IsEmpty());
  EXPECT_FALSE(fs::exists(store.LiveFile(remote::kItemsFile)));
  EXPECT_FALSE(fs::exists(store.LiveFile(remote::kImagesFile)));
  EXPECT_EQ(BackOffice(), before);
  EXPECT_FALSE(fs::exists(working / "Items.csv"));
  EXPECT_FALSE(fs::exists(working / "Images"));
  EXPECT_TRUE(fs::exists(dry / "Archive" / "Items - Log - 03-15-2024-14-05-09.txt"));
  // Item by item: why it goes, the write it would make, what would be sent.
  for (const std::string& line : std::vector<std::string>{
           "Item 7200000000011 has the changed flag set... exporting this item.",
           "Dry run: not written: update tov_web set checksum",
           "Dry run: not sent: " + (dry / "Items.csv").string(),
           " would go to the store as /var/import/Items.csv\n",
           "Dry run: the store's product import is not called; no item is confirmed or marked.",
           "   items sent: 14\n",
       }) {
    EXPECT_THAT(printed, HasSubstr(line));
  }
  EXPECT_THAT(printed, Not(HasSubstr("items confirmed: 1")));

  ASSERT_EQ(Run({"/SBSNO", "1", "/EXPORT"}), 0) << printed;
  EXPECT_EQ(ReadText(store.LiveFile(remote::kItemsFile)), ReadText(dry / "Items.csv"));
  EXPECT_EQ(TarListing(store.LiveFile(remote::kImagesFile)),
            TarListing(dry / "Images" / "images.tar"));
  EXPECT_NE(BackOffice(), before);
}

TEST_F(DryRun, TheImportReadsTheLastOrdersFileAndLeavesStoreBackOfficeAndEcmAlone) {
  // What the last real run downloaded.
  WriteText(working / "orders.csv", RegisteredAndGuestOrders());
  const std::string before = BackOffice();
  ASSERT_EQ(Run({"/SBSNO", "1", "/DRYRUN", "/IMPORT"}), 0) << printed;

  EXPECT_THAT(store.Requests(), IsEmpty());
  EXPECT_FALSE(fs::exists(store.LiveFile(remote::kOrderUpdateFile)));
  EXPECT_EQ(BackOffice(), before);
  EXPECT_THAT(ecm.Calls(), IsEmpty());
  EXPECT_TRUE(fs::is_empty(inbound));
  EXPECT_EQ(ReadText(working / "orders.csv"), RegisteredAndGuestOrders());
  for (const char* name : {"Customer.xml", "SO.xml", "Invoice.xml"}) {
    EXPECT_TRUE(fs::exists(dry / "ECM" / "Inbound" / name)) << name;
  }
  EXPECT_TRUE(fs::exists(dry / "orderupdate.csv"));
  for (const std::string& line : std::vector<std::string>{
           "Dry run: the store is not asked to export its orders",
           "Dry run: the store is not asked for /magmi/tarnwick/export/orders/orders.csv; \"" +
               (working / "orders.csv").string() + "\" is read instead.",
           std::string("Sales order doesn't exist in Retail Pro. Processing Order. 100000900"),
           "Dry run: ECM is not run; the documents it would import are in " +
               (dry / "ECM").string(),
           std::string("Dry run: the store's order update is not called; no order is marked "
                       "complete."),
       }) {
    EXPECT_THAT(printed, HasSubstr(line));
  }

  // The status file shows the back office as it is: the orders this import brings in are not
  // there until ECM has imported them.
  EXPECT_THAT(ReadText(dry / "orderupdate.csv"), Not(HasSubstr("100000900")));

  ASSERT_EQ(Run({"/SBSNO", "1", "/IMPORT"}), 0) << printed;
  ASSERT_EQ(ecm.Calls().size(), 1u);
  // The same documents, but for the deposit invoice's SID, which the back office draws anew.
  const auto new_sids_masked = [](const fs::path& file) {
    return std::regex_replace(ReadText(file), std::regex(R"(invc_sid="[0-9]+")"), "invc_sid=\"*\"");
  };
  for (const char* name : {"Customer.xml", "SO.xml", "Invoice.xml"}) {
    EXPECT_EQ(new_sids_masked(home / "ECM" / "Taken" / "1" / "inbound" / name),
              new_sids_masked(dry / "ECM" / "Inbound" / name))
        << name;
  }
}

// An orders file named after /DRYRUN is read in place of the last download; without either,
// the dry run fails and says which file it missed.
TEST_F(DryRun, TheImportReadsANamedFileAndFailsWithoutOne) {
  const fs::path saved = home / "saved-orders.csv";
  WriteText(saved, RegisteredAndGuestOrders());
  ASSERT_EQ(Run({"/SBSNO", "1", "/DRYRUN", saved.string(), "/IMPORT"}), 0) << printed;
  EXPECT_THAT(printed, HasSubstr("\"" + saved.string() + "\" is read instead."));
  EXPECT_TRUE(fs::exists(dry / "ECM" / "Inbound" / "SO.xml"));

  EXPECT_EQ(Run({"/SBSNO", "1", "/DRYRUN", "/IMPORT"}), 1);
  EXPECT_THAT(errors, HasSubstr("there is no \"" + (working / "orders.csv").string() + "\""));
  EXPECT_FALSE(fs::exists(dry / "ECM" / "Inbound" / "SO.xml"));  // the earlier dry run's
  EXPECT_THAT(store.Requests(), IsEmpty());
  EXPECT_THAT(ecm.Calls(), IsEmpty());
}

}  // namespace
}  // namespace quorb::testing

// DownloadCustomerCSV against the web store simulator: the export call, the download with
// the old file replaced, the load after earlier rows, the archive copy, and the failures
// that are logged or reported without stopping the run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "customers/customer_import.h"
#include "customers/customer_import_table.h"
#include "import_shell.h"
#include "support/log_messages.h"
#include "support/web_store_sim.h"
#include "webstore/curl_web_store.h"
#include "webstore/remote_paths.h"

namespace quorb::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs DownloadCustomerCSV against a local web store simulator, with the store client built on the
// shell's settings and a known-hosts file in the program folder.
class DownloadCustomerCsvTest : public ::testing::Test {
 protected:
  // Members, store included, are built before this body runs, so the settings are filled in after
  // store has been given them.
  DownloadCustomerCsvTest() { sim.FillSettings(f.settings); }

  ImportShell f;
  // client_dir is the root that the logged download path starts with.
  WebStoreSim sim{{.client_dir = "/srv/shop"}};
  CurlWebStore store{f.ctx, f.settings, f.env, sim.StoreOptions(f.program_folder / "KnownHosts")};
  MemTable table = NewCustomerImportTable();
};

TEST_F(DownloadCustomerCsvTest, FetchesLoadsAfterEarlierRowsAndArchives) {
  const std::string file = CustomersCsv({{.entity_id = "57"}, {.entity_id = "58"}});
  // The simulator serves this text as customers.csv.
  sim.PutScenario("customers.csv", file);
  // This stale working copy must be replaced by the downloaded one.
  WriteText(f.WorkingFile("customers.csv"), "stale");
  // Loading appends, so with this one row already there the two customers land at rows 1 and 2.
  table.AppendRows({{"12"}});

  DownloadCustomerCSV(f.settings, f.services, store, table);

  EXPECT_EQ(table.RowCount(), 3u);
  EXPECT_EQ(table.Text(2, 0), "58");
  EXPECT_EQ(ReadText(f.WorkingFile("customers.csv")), file);
  EXPECT_EQ(ReadText(f.folders.ArchiveFolder() / "Customers - 03-15-2024-14-05-09.csv"), file);
  // One pause of two seconds is recorded rather than waited.
  EXPECT_THAT(f.env.pauses, ElementsAre(std::chrono::seconds(2)));
  // Only the export script is requested over HTTP.
  EXPECT_THAT(sim.Requests(), ElementsAre(std::string(remote::kCustomerExportScript)));
  EXPECT_EQ(LogMessages(f.log), std::vector<std::string>({
                                    "Customer Import Started",
                                    "Calling server customer export via HTTP...",
                                    "CSV Export completed.",
                                    "Connecting to FTP to download CSV..",
                                    "Connected. Downloading Customer File..",
                                    "Downloading /srv/shop/magmi/tarnwick/export/customers/"
                                    "customers.csv",
                                    "Got customers.csv file.",
                                    "Loading Customer File...",
                                }));
  // The statuses end with "Creating XML.", which the log does not show.
  EXPECT_THAT(f.ui.statuses, ElementsAre("Calling server customer export via HTTP...",
                                         "Connecting to FTP to download CSV..",
                                         "Connected. Downloading Customer File..",
                                         "Loading Customer File...", "Creating XML."));
}

TEST_F(DownloadCustomerCsvTest, AFailedExportCallIsLoggedWithItsUrlAndTheFileThereIsUsed) {
  // Every script call answers with status 500.
  sim.AnswerScriptsWith(500);
  const std::string file = CustomersCsv({{.entity_id = "57"}});
  // The file already at the simulator's live path for customers.csv is downloaded anyway.
  WriteText(sim.LiveFile(remote::kCustomersFile), file);

  DownloadCustomerCSV(f.settings, f.services, store, table);

  const auto log = LogMessages(f.log);
  // The logged failure holds the status and ends with the full export URL.
  EXPECT_THAT(log, Contains(::testing::AllOf(
                       HasSubstr("500"),
                       ::testing::EndsWith(" http://127.0.0.1:" + std::to_string(sim.http_port()) +
                                           std::string(remote::kCustomerExportScript)))));
  EXPECT_THAT(log, Contains("CSV Export Failed."));
  // The file is loaded and no error is reported, so a failed export does not stop the run.
  EXPECT_EQ(table.RowCount(), 1u);
  EXPECT_FALSE(f.errors.ErrorReported());
}

TEST_F(DownloadCustomerCsvTest, AFailedDownloadIsReportedAndTheLoadThenFailsOnTheMissingFile) {
  f.ctx.AutoRun = true;
  sim.PutScenario("customers.csv", CustomersCsv({{.entity_id = "57"}}));
  WriteText(f.WorkingFile("customers.csv"), CustomersCsv({{.entity_id = "1"}}));
  // Login to the file drop is refused, so the download fails.
  sim.RefuseLogin();

  // The load that follows finds no file and throws, naming the import and customers.csv.
  EXPECT_THAT([&] { DownloadCustomerCSV(f.settings, f.services, store, table); },
              ::testing::ThrowsMessage<std::runtime_error>(::testing::AllOf(
                  ::testing::StartsWith("Customer Import: "), HasSubstr("customers.csv"))));

  // The download failure is reported as an error, and its message is logged.
  EXPECT_TRUE(f.errors.ErrorReported());
  const auto log = LogMessages(f.log);
  EXPECT_THAT(log, Contains(::testing::StartsWith(
                       "Customer Import: Error downloading file (check connection) ")));
  EXPECT_TRUE(std::filesystem::exists(f.folders.ArchiveFolder() /
                                      "Customer - Log - 03-15-2024-14-05-09.txt"));
  // The stale file is gone rather than imported again; nothing was loaded or archived.
  EXPECT_FALSE(std::filesystem::exists(f.WorkingFile("customers.csv")));
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_FALSE(
      std::filesystem::exists(f.folders.ArchiveFolder() / "Customers - 03-15-2024-14-05-09.csv"));
}

}  // namespace
}  // namespace quorb::testing

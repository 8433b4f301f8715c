// The item export against the web store simulator: the real transfer, the store's reply,
// and the flags written back from it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backoffice/item_fields.h"
#include "export_fixture.h"
#include "support/tar_listing.h"
#include "support/web_store_sim.h"
#include "webstore/curl_web_store.h"
#include "webstore/remote_paths.h"

namespace quorb::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class ExportEndToEndTest : public ExportTest {
 protected:
  // Without a database the base fixture leaves nothing to set up.
  void SetUp() override {
    ExportTest::SetUp();
    if (!database) return;
    // The settings must point at the simulator before the web store is built from them.
    sim.FillSettings(fixture.settings);
    web_store =
        std::make_unique<CurlWebStore>(fixture.ctx, fixture.settings, fixture.env,
                                       sim.StoreOptions(fixture.program_folder / "KnownHosts"));
  }
  // The other subsidiary's rows, all columns.
  std::string OtherSubsidiary() {
    // Every column of every subsidiary 2 row, joined, so any change at all shows in the
    // comparison.
    const Rows rows = demo.Owner().Fetch("select * from tov_web where sbs_no = 2");
    std::string text;
    for (std::size_t i = 0; i < rows.Count(); ++i) {
      for (const std::string& value : rows.Row(i)) text += value + "|";
    }
    return text;
  }

  WebStoreSim sim;  // its access word is kAccessWord
  std::unique_ptr<CurlWebStore> web_store;
};

TEST_F(ExportEndToEndTest, TheStoresReplyConfirmsItemByItem) {
  // Items 12 and 512: a confirmation of 512 must not confirm 12.
  for (const char* sid : {"12", "512"}) {
    const std::string s = sid;
    Sql("insert into inventory (item_sid, upc) values (" + s + ", 'U" + s + "')");
    Sql("insert into invn_sbs (item_sid, sbs_no, cost, dcs_code, active, gift_flag) values (" + s +
        ", 1, 1, 'GIFTCARD', 1, 0)");
    Sql("insert into tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, product_name, "
        "attr_set_name, Channel) values (" +
        s + ", 1, 1, 0, 1, 'Item " + s + "', 'None', 'RW')");
  }
  // The other subsidiary's row of the bottle, which is also exported for subsidiary 1.
  Sql("update tov_web set changed = 1, checksum = '42' where item_sid = 7200000000051 and "
      "sbs_no = 2");
  // Taken after the bottle's subsidiary 2 row was marked changed, so the export must leave even
  // that row alone.
  const std::string other_before = OtherSubsidiary();
  // Everything is confirmed but one trail runner and item 12.
  sim.ConfirmOnly({"7200000000011", "7200000000013", "7200000000014", "7200000000015",
                   "7200000000016", "7100000000001", "7200000000021", "7200000000022",
                   "7200000000023", "7100000000002", "7200000000031", "7100000000003",
                   "-7200000000041", "7200000000051", "7200000000061", "7200000000062", "512",
                   "7200000000071", "7200000000072"});
  // WebStatusUdf turns UDF4 into "4", the UDF that GetItemUdf reads below.
  fixture.settings.SynchWebStatusField = "UDF4";

  Export(*web_store);
  EXPECT_FALSE(fixture.errors.ErrorReported()) << Log();

  // The file that reached the store is exactly the CSV the export builds.
  EXPECT_EQ(ReadText(sim.LiveFile(remote::kItemsFile)), ItemsCsv());
  EXPECT_EQ(TarListing(sim.LiveFile(remote::kImagesFile)),
            "7100000000001-1.jpg\n7100000000001-2.jpg\n7100000000004-1.jpg\n"
            "7100000000004-2.jpg\n7100000000004-5.jpg\n7200000000011-1.jpg\n"
            "7200000000011-2.jpg\n7200000000021-1.jpg\n7200000000021-2.jpg\n"
            "7200000000021-3.jpg\n7200000000051-1.jpg\n");
  // Exactly one call to the store's product import.
  EXPECT_THAT(sim.Requests(),
              ElementsAre("/magmi/tarnwick/import/products/import.php?hash=access-word-2024"));
  EXPECT_THAT(Log(), HasSubstr("Server Response ------------------------------\r\n"));
  // The third-last status is the one set when the import completes.
  EXPECT_EQ(fixture.ui.statuses.at(fixture.ui.statuses.size() - 3), "Import completed.");

  ItemFields fields(*database);
  // Confirmed items get changed cleared and WebStatus and UDF 4 set to active.
  for (const char* sid : {"7200000000011", "-7200000000041", "7200000000051", "512"}) {
    EXPECT_EQ(WebValue(sid, 1, "changed"), "0") << sid;
    EXPECT_EQ(WebValue(sid, 1, "WebStatus"), "active") << sid;
    EXPECT_EQ(fields.GetItemUdf(1, "4", sid), "active") << sid;
  }
  // 7200000000012 was left out of the confirmations, and 12 was left out while 512 was confirmed,
  // so whole-SID matching holds end to end.
  for (const char* sid : {"7200000000012", "12"}) {  // not confirmed: flags kept
    EXPECT_EQ(WebValue(sid, 1, "changed"), "1") << sid;
    EXPECT_EQ(WebValue(sid, 1, "WebStatus"), "") << sid;
    EXPECT_THAT(Log(), HasSubstr("Item " + std::string(sid) +
                                 " was set to import but we did not get conf from server"));
  }
  // Confirmed removals clear both remove_item and sendtoweb and become disabled.
  for (const char* sid : {"7200000000071", "7200000000072"}) {  // confirmed removals
    EXPECT_EQ(WebValue(sid, 1, "remove_item"), "0") << sid;
    EXPECT_EQ(WebValue(sid, 1, "sendtoweb"), "0") << sid;
    EXPECT_EQ(WebValue(sid, 1, "WebStatus"), "disabled") << sid;
    EXPECT_EQ(fields.GetItemUdf(1, "4", sid), "disabled") << sid;
  }
  EXPECT_EQ(OtherSubsidiary(), other_before);
}

TEST_F(ExportEndToEndTest, AFailedTransferStopsTheExportBeforeTheStoresImport) {
  // The store still holds the file of an earlier export: importing it would confirm items
  // whose latest data never arrived.
  WriteText(sim.LiveFile(remote::kItemsFile), "the file of the last export");
  // The login is refused, so no file can reach the store.
  sim.RefuseLogin();
  Export(*web_store);
  EXPECT_THAT(Log(), HasSubstr("Error during export: "));
  EXPECT_THAT(Log(), HasSubstr("Not all files reached the store: its product import is not "
                               "called and no item is confirmed"));
  // No import request at all, so the stale file left above is never imported.
  EXPECT_THAT(sim.Requests(), ElementsAre());
  EXPECT_THAT(Log(), Not(HasSubstr("Checking Exported items for successful server operations")));
  EXPECT_THAT(Log(), HasSubstr("Done."));
  // The item stays changed and goes out with the next export.
  EXPECT_EQ(WebValue("7200000000011", 1, "changed"), "1");
  // The access word must not appear in the log, even in the error.
  EXPECT_THAT(Log(), Not(HasSubstr(kAccessWord)));

  // The next export gets through.
  sim.RefuseLogin(false);
  // With the login allowed again, the new file replaces the stale one and the item is confirmed.
  Export(*web_store);
  EXPECT_EQ(ReadText(sim.LiveFile(remote::kItemsFile)), ItemsCsv());
  EXPECT_EQ(WebValue("7200000000011", 1, "changed"), "0");
}

}  // namespace
}  // namespace quorb::testing

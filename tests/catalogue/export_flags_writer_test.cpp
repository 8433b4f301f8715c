// The export's writes to the web state on both back ends, each a set of items in one
// statement: checksums item by item, confirmations, and the web status in an item UDF,
// inserted for items without it and updated for the others; the other subsidiary's rows left
// alone.
#include "catalogue/export_flags_writer.h"

#include <gtest/gtest.h>

#include "backoffice/item_fields.h"
#include "support/demo_back_office.h"
#include "support/recording_ui.h"
#include "support/test_env.h"

namespace quorb::testing {
namespace {

class ExportFlagsWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    database = demo.Open();
  }
  std::string Web(const std::string& sid, int sbs = 1) {
    const Rows rows = demo.Owner().Fetch(
        "select checksum, changed, remove_item, sendtoweb, WebStatus from tov_web where "
        "item_sid = " +
        sid + " and sbs_no = " + std::to_string(sbs));
    std::string text;
    for (const std::string& value : rows.Row(0)) text += value + "|";
    return text;
  }

  TempDir program;
  DemoBackOffice demo{program.path()};
  std::unique_ptr<Database> database;
  RecordingUi ui;
};

TEST_F(ExportFlagsWriterTest, EachItemGetsItsOwnChecksumAndConfirmation) {
  const std::string bottle_of_2 = Web("7200000000051", 2);
  ExportFlags web(database->qry, 1);
  web.StoreChecksum("7200000000011", "101", false);
  web.StoreChecksum("7200000000012", "102", true);
  web.StoreChecksum("-7200000000041", "103", false);
  web.MarkImported("7200000000011");
  web.MarkImported("-7200000000041");
  web.MarkImported("7200000000051");
  web.MarkDisabled("7200000000071");
  const std::uint64_t before = database->StatementCount();
  web.Flush();
  EXPECT_EQ(database->StatementCount(), before + 4);  // one statement for each kind of write
  EXPECT_EQ(Web("7200000000011"), "101|0|0|1|active|");
  EXPECT_EQ(Web("7200000000012"), "102|1|0|1||");
  EXPECT_EQ(Web("-7200000000041"), "103|0|0|1|active|");
  EXPECT_EQ(Web("7200000000071"), "|0|0|0|disabled|");
  // The bottle's row of subsidiary 2 is not touched by the writes of subsidiary 1.
  EXPECT_EQ(Web("7200000000051", 2), bottle_of_2);
}

TEST_F(ExportFlagsWriterTest, TheWebStatusIsInsertedForNewItemsAndUpdatedForTheOthers) {
  ItemFields fields(*database);
  {
    WebStatusUdfWriter writer(ui, database->qry_ors_custom, 1, "4");
    writer.Write("7200000000011", "active");
    writer.Write("7200000000021", "active");
    writer.Flush();
  }
  const std::size_t rows = demo.Owner().Fetch("select * from invn_sbs_suppl").Count();
  {
    WebStatusUdfWriter writer(ui, database->qry_ors_custom, 1, "4");
    writer.Write("7200000000011", "disabled");  // has it: updated
    writer.Write("7200000000012", "active");    // new: inserted
    writer.Flush();
  }
  EXPECT_EQ(fields.GetItemUdf(1, "4", "7200000000011"), "disabled");
  EXPECT_EQ(fields.GetItemUdf(1, "4", "7200000000012"), "active");
  EXPECT_EQ(fields.GetItemUdf(1, "4", "7200000000021"), "active");
  EXPECT_EQ(fields.GetItemUdf(2, "4", "7200000000011"), "");
  EXPECT_EQ(demo.Owner().Fetch("select * from invn_sbs_suppl").Count(), rows + 1);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace quorb::testing

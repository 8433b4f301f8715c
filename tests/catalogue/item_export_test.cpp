// The item export against the demo back office with a store that records what it gets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "export_fixture.h"
#include "support/crlf_lines.h"

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The header alone, exactly as the first line of kFirstExport, used to build the expected files of
// runs that send few or no items. After the 26 fixed columns come one column per custom attribute
// (material, upc), then four CustomOption fields and four drop-down options numbered on from 5,
// the last with an empty title.
const std::string kHeader =
    R"("ITEM_SID","STYLE_SID","SET","ATTR","IsConfigurable","type","manage_stock","COST","SRP","PRICE","QTY","SHIP_WEIGHT","SHORT_DESCRIPTION","LONG_DESCRIPTION","PRODUCT_NAME","PRODUCT_MFG","SHOW_ITEM","Category","WebSku","DropShip","image","small_image","thumbnail","media_gallery","tags","status","attribute:material:material:text:1:0","attribute:upc:upc:text:1:0","CustomOption1:field:1:1","CustomOption2:field:1:2","CustomOption3:field:0:3","CustomOption4:field:0:4","Lace colour:drop_down:1:5","Gift wrap:drop_down:1:6","Hood:drop_down:1:7",":drop_down:1:8")";

// The demo catalogue as a store that has none of it receives it: every selected item is
// new (changed, or without a stored checksum), so each style ends with its configurable
// line; the tote (set "None") takes its style's pictures and closes no group; the socks
// without a category get no line; the cap (inactive) and the belt leave the store.
const std::string
    kFirstExport =
        CrLfLines(
            {
                R"("ITEM_SID","STYLE_SID","SET","ATTR","IsConfigurable","type","manage_stock","COST","SRP","PRICE","QTY","SHIP_WEIGHT","SHORT_DESCRIPTION","LONG_DESCRIPTION","PRODUCT_NAME","PRODUCT_MFG","SHOW_ITEM","Category","WebSku","DropShip","image","small_image","thumbnail","media_gallery","tags","status","attribute:material:material:text:1:0","attribute:upc:upc:text:1:0","CustomOption1:field:1:1","CustomOption2:field:1:2","CustomOption3:field:0:3","CustomOption4:field:0:4","Lace colour:drop_down:1:5","Gift wrap:drop_down:1:6","Hood:drop_down:1:7",":drop_down:1:8")",
                R"("7200000000011","7100000000001","Shoes","color:Red|size:8","0","simple","1","42.50","89.99","89.99","11","1.2","Light trail shoe","A light trail running shoe with a grippy outsole.","Trail Runner Red 8","Peak Gear","1","Shoes;;Shoes/Running","TR-RED-8","0","7200000000011-2.jpg","7200000000011-1.jpg","7200000000011-2.jpg","","running,trail","1","Mesh","400000000011","Monogram::::10","","","","White,Black","","","")",
                R"("7200000000012","7100000000001","Shoes","color:Red|size:9","0","simple","1","42.50","89.99","89.99","6","1.25","Light trail shoe","A light trail running shoe with a grippy outsole.","Trail Runner Red 9","Peak Gear","1","Shoes;;Shoes/Running","TR-RED-9","0","","","","","running,trail","1","Mesh","400000000012","","","","","White,Black","","","")",
                R"("7200000000013","7100000000001","Shoes","color:Red|size:10","0","simple","1","42.50","89.99","89.99","0","1.3","Light trail shoe","A light trail running shoe with a grippy outsole.","Trail Runner Red 10","Peak Gear","1","Shoes;;Shoes/Running","TR-RED-10","0","","","","","running,trail","1","Mesh","400000000013","","","","","","","","")",
                R"("7200000000014","7100000000001","Shoes","color:Blue|size:8","0","simple","1","42.50","89.99","89.99","4","1.2","Light trail shoe","A light trail running shoe with a grippy outsole.","Trail Runner Blue 8","Peak Gear","1","Shoes;;Shoes/Running","TR-BLU-8","0","","","","","running,trail","1","","400000000014","","","","","","","","")",
                R"("7200000000015","7100000000001","Shoes","color:Blue|size:9","0","simple","1","42.50","89.99","89.99","5","1.25","Light trail shoe","A light trail running shoe with a grippy outsole.","Trail Runner Blue 9","Peak Gear","1","Shoes;;Shoes/Running","TR-BLU-9","0","","","","","running,trail","1","","400000000015","","","","","","","","")",
                R"("7200000000016","7100000000001","Shoes","color:Blue|size:10","0","simple","1","42.50","89.99","89.99","0","1.3","Light trail shoe","A light trail running shoe with a grippy outsole.","Trail Runner Blue 10","Peak Gear","1","Shoes;;Shoes/Running","TR-BLU-10","0","","","","","running,trail","1","","400000000016","","","","","","","","")",
                R"("7100000000001","7100000000001","Shoes","color:None|size:None","1","configurable","1","","","","","","Light trail shoe","A light trail running shoe with a grippy outsole.","Trail Runner Blue 10","Peak Gear","1","Shoes;;Shoes/Running","TR-BLU-10","0","7100000000001-2.jpg","7100000000001-1.jpg","7100000000001-2.jpg","","running,trail","1","","400000000016","","","","","","","","")",
                R"("7200000000021","7100000000002","Apparel","color:Black|size:S","0","simple","1","18.00","45.00","45.00","12","0.3","Soft merino tee","Fine merino wool.<br />Machine washable at 30 'C.","Merino Tee Black S","Wool & Co","1","Apparel/Tops","MT-BLK-S","0","7200000000021-2.jpg","7200000000021-1.jpg","7200000000021-2.jpg","7200000000021-3.jpg","merino","1","Merino Wool","400000000021","","","","","","Yes,No","","")",
                R"("7200000000022","7100000000002","Apparel","color:Black|size:M","0","simple","1","18.00","45.00","45.00","8","0.3","Soft merino tee","Fine merino wool.","Merino Tee Black M","Wool & Co","1","Apparel/Tops","MT-BLK-M","0","","","","","merino","1","Merino Wool","400000000022","","","","","","Yes,No","","")",
                R"("7200000000023","7100000000002","Apparel","color:Black|size:L","0","simple","1","18.00","45.00","45.00","3","0.35","Soft merino tee","Fine merino wool.","Merino Tee Black L","Wool & Co","1","Apparel/Tops","MT-BLK-L","0","","","","","merino","1","","400000000023","","","","","","","","")",
                R"("7100000000002","7100000000002","Apparel","color:None|size:None","1","configurable","1","","","","","","Soft merino tee","Fine merino wool.","Merino Tee Black L","Wool & Co","1","Apparel/Tops","MT-BLK-L","0","","","","","merino","1","","400000000023","","","","","","","","")",
                R"("7200000000031","7100000000003","Apparel","color:Navy|size:M","0","simple","1","61.75","149.00","149.00","2","0.9","Waterproof jacket","Sealed seams, packable hood.","Rain Jacket Navy M","Peak Gear","1","Apparel/Outerwear","RJ-NVY-M","1","","","","","rain","1","Nylon ""Storm"" shell","400000000031","","","","","","","Yes,No","")",
                R"("7100000000003","7100000000003","Apparel","color:None|size:None","1","configurable","1","","","","","","Waterproof jacket","Sealed seams, packable hood.","Rain Jacket Navy M","Peak Gear","1","Apparel/Outerwear","RJ-NVY-M","1","","","","","rain","1","Nylon ""Storm"" shell","400000000031","","","","","","","Yes,No","")",
                R"("-7200000000041","7100000000004","None","","0","simple","1","7.20","19.50","19.50","30","0.4","Canvas tote","A sturdy canvas tote bag.","Canvas Tote","Canvas Works","1","Accessories/Bags","CT-NAT","0","7100000000004-2.jpg","7100000000004-1.jpg","7100000000004-2.jpg","7100000000004-5.jpg","bags","1","","400000000041","","","","","","","","Red,Blue")",
                R"("7200000000051","","","","0","simple","1","6.40","24.95","24.95","20","0.5","Steel bottle","Double-walled steel bottle, 750 ml.","Water Bottle 750 ml","Hydra","1","Outdoor/Hydration;;Sale","WB-750","0","","7200000000051-1.jpg","","","hydration","1","","400000000051","","","","","","","","")",
                R"("7200000000061","","None","","0","giftvoucher","0","0.00","25.00","25.00","0","","Gift card","A gift card worth 25.","Gift Card 25","Outdoor Shop","1","Gift Cards","GC-25","0","","","","","gift","1","","400000000061","","","","","","","","")",
                R"("7200000000062","","None","","0","giftvoucher","0","0.00","50.00","50.00","0","","Gift card","A gift card worth 50.","Gift Card 50","Outdoor Shop","1","Gift Cards","GC-50","0","","","","","gift","1","","400000000062","","","","","","","","")",
                R"("7200000000071","","","","0","","","","","","","","","","","","","","","","","","","","","2","","400000000071","","","","","","","","")",
                R"("7200000000072","","","","0","","","","","","","","","","","","","","","","","","","","","2","","400000000072","","","","","","","","")",
            });

// The single script call the store is expected to receive after the uploads. Its hash is the
// access word ExportTest hands to ItemExport, so a change to kAccessWord must be made here too.
const std::string kImportCall = "/magmi/tarnwick/import/products/import.php?hash=access-word-2024";

// The log written since the last export started.
std::string LastRunLog(const std::string& log) {
  // The fixture's log is kept across every Export() of a test, so rfind picks the start line of
  // the latest run and counts then cover that run alone. If the marker is absent, rfind gives npos
  // and substr throws std::out_of_range.
  return log.substr(log.rfind("function CreateRetailInventoryOutboundCSV Started"));
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  // The search resumes one character after each hit, so overlapping hits count: "aa" occurs twice
  // in "aaa".
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Adds lookups into the Items.csv of the last run and into the archive folder on top of
// ExportTest.
class ItemExportTest : public ExportTest {
 protected:
  // Field n (from 1) of the line of `sid` in Items.csv; "<no line>" when it has none.
  std::string Field(const std::string& sid, int n) {
    for (const std::string& line : SplitLines(ItemsCsv())) {
      // The prefix includes the closing quote and comma, so sid "720" never matches a line of
      // "7200000000011". Dropping the leading quote makes piece 1 the bare SID and splitting on
      // "," with its quotes gives bare values. The first matching line wins; a style SID finds its
      // configurable line, because item lines hold it in column 2.
      if (StartsWith(line, "\"" + sid + "\",")) return PieceOf(line.substr(1), n, "\",\"");
    }
    // Kept apart from "", which is a legitimate value of an empty field.
    return "<no line>";
  }
  fs::path Archive(const std::string& name) const { return fixture.folders.ArchiveFolder() / name; }
};

// The archive copies carry the run's timestamp from the fixture, so both names depend on the
// fixture's clock. The archived log keeps the socks' skip message although the socks get no line.
TEST_F(ItemExportTest, TheFirstExportSendsTheWholeCatalogue) {
  Export();
  EXPECT_EQ(ItemsCsv(), kFirstExport);
  EXPECT_EQ(ReadText(Archive("Items - 03-15-2024-14-05-09.csv")), kFirstExport);
  EXPECT_THAT(ReadText(Archive("Items - Log - 03-15-2024-14-05-09.txt")),
              HasSubstr("Skipping item 7200000000052 due to missing category.\r\n"));
  // The items file is uploaded first and the pictures archive second; ElementsAre also checks that
  // nothing else is uploaded.
  EXPECT_THAT(store.UploadedPaths(),
              ElementsAre("/var/import/Items.csv", "/media/import/images.tar"));
  EXPECT_EQ(store.uploads[0].content, kFirstExport);
  EXPECT_THAT(store.Scripts(), ElementsAre(kImportCall));
  // IsSupersetOf ignores order and any other status, so only the presence of these ones is pinned.
  EXPECT_THAT(fixture.ui.statuses,
              ::testing::IsSupersetOf({"Linking Styles...", "Record: 1", "Record: 1 #10",
                                       "Zipping Images...", "Import completed.", "Done."}));
  // Streams the log into the failure message so a reported error can be read there.
  EXPECT_FALSE(fixture.errors.ErrorReported()) << Log();
}

TEST_F(ItemExportTest, OnlyChangedItemsAreSentAndTheStyleClosesWithItsLastItem) {
  // Every line of the first run is confirmed by the store, so before the price change every item
  // counts as imported.
  ConfirmEverything();
  Export();
  // Only the second of the tee's three items changes.
  Sql("update invn_sbs_price set price = 47 where item_sid = 7200000000022 and sbs_no = 1 and "
      "price_lvl = 1");
  Export();
  // The tee's configurable line still carries the L tee's name, SKU and UPC, as in the first
  // export: it takes these from the style's last item, not from the changed one.
  EXPECT_EQ(
      ItemsCsv(),
      CrLfLines({
          kHeader,
          R"("7200000000022","7100000000002","Apparel","color:Black|size:M","0","simple","1","18.00","47.00","47.00","8","0.3","Soft merino tee","Fine merino wool.","Merino Tee Black M","Wool & Co","1","Apparel/Tops","MT-BLK-M","0","","","","","merino","1","Merino Wool","400000000022","","","","","","Yes,No","","")",
          R"("7100000000002","7100000000002","Apparel","color:None|size:None","1","configurable","1","","","","","","Soft merino tee","Fine merino wool.","Merino Tee Black L","Wool & Co","1","Apparel/Tops","MT-BLK-L","0","","","","","merino","1","","400000000023","","","","","","","","")",
      }));
  // Only the old checksum is pinned; the new one depends on every value of the line.
  EXPECT_THAT(LastRunLog(Log()),
              HasSubstr("Item 7200000000022 was changed. Old Checksum: 103157810 New Checksum: "));

  // Nothing changed since: every item is found unchanged and none is sent.
  Export();
  EXPECT_EQ(ItemsCsv(), CrLfLines({kHeader}));
  const std::string third = LastRunLog(Log());
  // Fourteen is the number of items this run checks in the demo catalogue; adding a selectable
  // demo item changes it.
  EXPECT_EQ(Count(third, "was not changed since last export, not exporting."), 14) << third;
  EXPECT_THAT(third, HasSubstr("**No images to export to the website, not sending file"));
  // EXPECT_THAT with a plain value compares for equality; the last upload being the items file
  // shows the pictures archive was not sent.
  EXPECT_THAT(store.UploadedPaths().back(), "/var/import/Items.csv");
}

TEST_F(ItemExportTest, ChangingOnlyTheLengthOfAStylePictureChangesEveryItemOfTheStyle) {
  ConfirmEverything();
  // The first run is confirmed so that only the picture change can make items differ afterwards.
  Export();
  const std::vector<std::string> style = {"7200000000011", "7200000000012", "7200000000013",
                                          "7200000000014", "7200000000015", "7200000000016"};
  std::vector<std::string> before;
  for (const std::string& sid : style) before.push_back(WebValue(sid, 1, "checksum"));
  // An item of another style, used to show that the change stays inside the style whose picture
  // changed.
  const std::string tee = WebValue("7200000000021", 1, "checksum");

  // Replaces picture 2 of the trail runner's style with a short blob, leaving every item row
  // untouched.
  demo.Owner().Run(
      "update tov_web_style_image set image2 = " + demo.Owner().dialect().BlobFromHex("picture") +
          " where style_sid = 7100000000001",
      {{"picture", "FFD8FFD9"}});
  Export();
  // Each item of the style gets a new checksum and is sent again as active (field 26, status),
  // although none of its own rows changed.
  for (std::size_t i = 0; i < style.size(); ++i) {
    EXPECT_NE(WebValue(style[i], 1, "checksum"), before[i]) << style[i];
    EXPECT_EQ(Field(style[i], 26), "1") << style[i];
  }
  // Field 5 is IsConfigurable; the style's configurable line is sent again with its items.
  EXPECT_EQ(Field("7100000000001", 5), "1");  // the style's configurable line
  EXPECT_EQ(WebValue("7200000000021", 1, "checksum"), tee);
  EXPECT_EQ(Field("7200000000021", 1), "<no line>");
}

// The rule the cases trace is quantity = stock minus threshold, never below 0, with no stock row
// counting as 0: 11 - 2 gives 9, while 2 - 2, -1 - 2 and a missing row all give 0.
TEST_F(ItemExportTest, TheThresholdIsHeldBackFromEveryQuantity) {
  fixture.settings.Threshold = "2";
  Export();
  const std::pair<const char*, const char*> cases[] = {
      {"7200000000011", "9"},  // 11 in stock
      {"7200000000031", "0"},  // 2: nothing left
      {"7200000000016", "0"},  // -1
      {"7200000000061", "0"},  // no stock row
  };
  // Field 11 is QTY.
  for (const auto& [sid, qty] : cases) EXPECT_EQ(Field(sid, 11), qty) << sid;
}

TEST_F(ItemExportTest, AThresholdThatIsNotANumberEndsTheExport) {
  // A threshold that is not an integer fails before anything is written or sent.
  fixture.settings.Threshold = "two";
  Export();
  EXPECT_THAT(Log(), HasSubstr("Error exporting items: 'two' is not a valid integer value"));
  // No items file, no script call and no stored checksum show that the export stopped before the
  // loop.
  EXPECT_FALSE(fs::exists(Working("Items.csv")));
  // Only the run's summary is kept, with the failure's exit status.
  EXPECT_THAT(FolderEntries(fixture.folders.ArchiveFolder()),
              ElementsAre("Items - 03-15-2024-14-05-09 - summary.json"));
  EXPECT_TRUE(store.Scripts().empty());
  EXPECT_EQ(WebValue("7200000000011", 1, "checksum"), "");
}

TEST_F(ItemExportTest, CancelInTheLoopSendsNothingAndKeepsTheLog) {
  // With AutoRun and unattended off, the run asks its questions through the UI; next_answers
  // supplies them in order.
  fixture.ctx.AutoRun = false;
  fixture.ui.unattended = false;
  fixture.ui.next_answers = {true};  // "Export Images?"
  // "Cancel Export" pressed while the first item's line is shown.
  fixture.ui.on_process_messages = [this](int) {
    if (fixture.ui.statuses.back() == "Record: 1 #10") running->CancelExport();
  };
  Export();
  EXPECT_THAT(fixture.ui.questions, ElementsAre("Export Images?"));
  // Only the header and the first item's line of the full export are written before the cancel
  // takes effect.
  EXPECT_EQ(ItemsCsv(), CrLfLines({kHeader, SplitLines(kFirstExport)[1]}));
  EXPECT_THAT(Log(), HasSubstr("Terminated by user."));
  // The store is never connected, so neither the items file nor the pictures are uploaded.
  EXPECT_EQ(store.Connects(), 0);
  EXPECT_TRUE(store.Scripts().empty());
  // The second item's checksum stays empty: nothing after the cancel is stored.
  EXPECT_EQ(WebValue("7200000000012", 1, "checksum"), "");  // nothing after the cancel
  // The pictures are not packed, although the answer to the question was yes.
  EXPECT_FALSE(fs::exists(fixture.folders.ImagesFolder() / "images.tar"));
  EXPECT_TRUE(fs::exists(Archive("Items - Log - 03-15-2024-14-05-09.txt")));
  // The archived items file equals the partial working file, so the archive is made from what was
  // written up to the cancel.
  EXPECT_EQ(ReadText(Archive("Items - 03-15-2024-14-05-09.csv")), ItemsCsv());
  // No message box is shown for a cancel; the termination goes to the log only.
  EXPECT_TRUE(fixture.ui.messages.empty());
}

TEST_F(ItemExportTest, WithoutPicturesTheFolderIsEmptiedAndNoArchiveIsSent) {
  fixture.ctx.AutoRun = false;
  fixture.ui.unattended = false;
  fixture.ui.next_answers = {false};  // "Export Images?" No
  // A stale picture left from an earlier run, which the run must remove.
  WriteText(fixture.folders.ImagesFolder() / "old-1.jpg", "old");
  Export();
  // Answering No still empties the images folder, so old pictures cannot be packed later.
  EXPECT_TRUE(fs::is_empty(fixture.folders.ImagesFolder()));
  EXPECT_THAT(store.UploadedPaths(), ElementsAre("/var/import/Items.csv"));
  EXPECT_THAT(Log(), HasSubstr("**No images to export to the website, not sending file"));
}

TEST_F(ItemExportTest, WithNoRowSelectedTheHeaderIsStillSent) {
  // Setting a channel no item uses leaves no row selected for the run.
  Sql("update tov_web set Channel = 'X'");
  Export();
  // An empty selection still gives a file with the header, which is uploaded and imported like any
  // other.
  EXPECT_EQ(ItemsCsv(), CrLfLines({kHeader}));
  EXPECT_THAT(store.UploadedPaths(), ElementsAre("/var/import/Items.csv"));
  EXPECT_THAT(store.Scripts(), ElementsAre(kImportCall));
}

TEST_F(ItemExportTest, WholesaleSendsThreeMoreFilesAfterThePictures) {
  fixture.ctx.Wholesale = true;
  Export();
  // The wholesale run selects channel W items: the line of 7200000000081 is active, while the
  // retail tee has none.
  EXPECT_EQ(Field("7200000000081", 26), "1");         // channel W
  EXPECT_EQ(Field("7200000000021", 1), "<no line>");  // channel R
  // One line per item with its SID and four prices, 0.00 where a level is missing. The retail tee
  // appears too, so this file is not limited to the items of the selected channel.
  EXPECT_EQ(ReadText(Working("Import_Price_Level.csv")),
            CrLfLines({
                R"("-7200000000041","19.50","0.00","0.00","0.00")",
                R"("7200000000011","89.99","70.00","65.50","60.00")",
                R"("7200000000012","89.99","0.00","0.00","0.00")",
                R"("7200000000013","89.99","0.00","0.00","0.00")",
                R"("7200000000014","89.99","0.00","0.00","0.00")",
                R"("7200000000015","89.99","0.00","0.00","0.00")",
                R"("7200000000016","89.99","0.00","0.00","0.00")",
                R"("7200000000021","45.00","0.00","30.00","0.00")",
                R"("7200000000022","45.00","0.00","0.00","0.00")",
                R"("7200000000023","45.00","0.00","0.00","0.00")",
                R"("7200000000031","149.00","0.00","0.00","0.00")",
                R"("7200000000051","24.95","15.00","14.00","13.00")",
                R"("7200000000052","12.50","0.00","0.00","0.00")",
                R"("7200000000061","25.00","0.00","0.00","0.00")",
                R"("7200000000062","50.00","0.00","0.00","0.00")",
                R"("7200000000071","15.00","0.00","0.00","0.00")",
                R"("7200000000072","35.00","0.00","0.00","0.00")",
                R"("7200000000074","22.00","0.00","0.00","0.00")",
                R"("7200000000081","60.00","40.00","38.00","36.00")",
            }));
  // Eleven quoted columns per customer; a customer without a company or address gets empty strings
  // in those columns.
  EXPECT_EQ(
      ReadText(Working("wholesale_customers.csv")),
      CrLfLines({
          R"("Walker Outfitters","Alice","Walker","12 Harbour Road","Suite 4","Portland, OR","USA","","alice@walker.example","503-555-0101","503-555-0102")",
          R"("","Bob","Chen","88 Pine Avenue","","Seattle, WA","USA","","bob.chen@mail.example","206-555-0199","")",
          R"("","Carol","Diaz","5 Elm Court","","Boise, ID","USA","","carol.diaz@mail.example","208-555-0142","")",
          R"("Summit Rentals","Dan","O'Brien","","","","","","","","")",
          R"("Walker Outfitters","Erin","Walker","12 Harbour Road","Suite 4","Portland, OR","USA","","erin@walker.example","503-555-0101","")",
      }));
  // Each line holds a customer SID, an item SID and a quantity with two decimals.
  EXPECT_EQ(ReadText(Working("customer_history.csv")),
            CrLfLines({
                R"("8100000000001","7200000000011","1.00")",
                R"("8100000000001","7200000000051","6.00")",
                R"("8100000000002","7200000000021","1.00")",
            }));
  // The three wholesale files follow the items file and the pictures; the price level file goes up
  // under a lower-case name.
  EXPECT_THAT(
      store.UploadedPaths(),
      ElementsAre("/var/import/Items.csv", "/media/import/images.tar",
                  "/var/import/import_price_level.csv", "/var/import/wholesale_customers.csv",
                  "/var/import/customer_history.csv"));
  // The fifth upload carries the working customer history file unchanged.
  EXPECT_EQ(store.uploads[4].content, ReadText(Working("customer_history.csv")));
}

}  // namespace
}  // namespace quorb::testing

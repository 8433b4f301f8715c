// What the picture extraction reads from the demo back office: which items and styles it
// may write pictures of, with their flags, and the stored bytes of each picture.
#include "catalogue/picture_lookups.h"

#include <gtest/gtest.h>

#include "catalogue/pictures.h"
#include "support/demo_back_office.h"
#include "support/test_env.h"

namespace quorb::testing {
namespace {

class PictureLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    database = demo.Open();
  }
  const PictureOwner* Find(const std::vector<PictureOwner>& owners, const std::string& sid) {
    for (const PictureOwner& owner : owners) {
      if (owner.sid == sid) return &owner;
    }
    return nullptr;
  }
  std::vector<std::string> Sids(const std::vector<PictureOwner>& owners) {
    std::vector<std::string> sids;
    for (const PictureOwner& owner : owners) sids.push_back(owner.sid);
    return sids;
  }

  TempDir program;
  DemoBackOffice demo{program.path()};
  std::unique_ptr<Database> database;
};

TEST_F(PictureLookupsTest, ItemsCarryTheirFlagsAndWhetherAnyPictureHoldsBytes) {
  Connection& owner = demo.Owner();
  owner.Run("update tov_web set remove_item = 1 where item_sid = 7200000000012 and sbs_no = 1");
  // A picture column holding no bytes is no picture.
  owner.Run("update inventory set image3 = " + owner.dialect().BlobFromHex("none") +
                " where item_sid = 7200000000013",
            {{"none", ""}});
  PictureLookups lookups(database->ors(), 1, false);
  const std::vector<PictureOwner>& items = lookups.Items();
  struct Case {
    std::string sid;
    bool remove_item, changed, any_picture;
    std::uint16_t present;
  };
  for (const Case& c :
       {Case{"7200000000011", false, true, true, 0b11}, Case{"7200000000012", true, true, false, 0},
        Case{"7200000000013", false, false, false, 0},
        Case{"7200000000021", false, true, true, 0b111},
        Case{"7200000000051", false, false, true, 0b1}}) {
    const PictureOwner* item = Find(items, c.sid);
    ASSERT_NE(item, nullptr) << c.sid;
    EXPECT_EQ(item->remove_item, c.remove_item) << c.sid;
    EXPECT_EQ(item->changed, c.changed) << c.sid;
    EXPECT_EQ(item->any_picture, c.any_picture) << c.sid;
    EXPECT_EQ(item->present, c.present) << c.sid;
  }
  // Not sent to the web: no pictures.
  EXPECT_EQ(Find(items, "7200000000072"), nullptr);
  // In the order of the file names: N7200000000041-1.jpg after the names of digits.
  EXPECT_EQ(Sids(items).front(), "7200000000011");
  EXPECT_EQ(Sids(items).back(), "-7200000000041");
}

TEST(PictureNames, OwnersInTheOrderOfTheirKeysHaveTheirFilesInNameOrder) {
  EXPECT_LT(PictureNameKey("12"), PictureNameKey("123"));  // 12-9.jpg before 123-1.jpg
  EXPECT_LT(PictureNameKey("1000"), PictureNameKey("999"));
  EXPECT_LT(PictureNameKey("99"), PictureNameKey("-5"));  // N5-1.jpg
  EXPECT_LT(PictureFileName("12", 9), PictureFileName("123", 1));
}

TEST_F(PictureLookupsTest, WithChangedOnlyAStyleCountsThroughAChangedItemOnly) {
  EXPECT_EQ(Sids(PictureLookups(database->ors(), 1, false).Styles()),
            (std::vector<std::string>{"7100000000001", "7100000000004"}));
  // The tote is the only item of its style.
  demo.Owner().Run("update tov_web set changed = 0 where item_sid = -7200000000041");
  PictureLookups changed_only(database->ors(), 1, true);
  EXPECT_EQ(Sids(changed_only.Styles()), std::vector<std::string>{"7100000000001"});
  EXPECT_TRUE(changed_only.Styles().front().any_picture);
  EXPECT_TRUE(PictureLookups(database->ors(), 2, false).Styles().empty());
}

TEST_F(PictureLookupsTest, StoredPicturesAreTheBytesOfEachColumn) {
  PictureLookups lookups(database->ors(), 1, false);
  const StoredPictures item = lookups.ItemPictures("7200000000011");
  ASSERT_FALSE(item.Empty());
  EXPECT_EQ(item.Picture(1), ReadText(DbFolder() / "pictures" / "item-7200000000011-1.jpg"));
  EXPECT_EQ(item.Picture(3), "");
  EXPECT_EQ(lookups.StylePictures("7100000000004").Picture(2),
            ReadText(DbFolder() / "pictures" / "style-7100000000004-2.jpg"));
  EXPECT_TRUE(lookups.ItemPictures("999").Empty());
  // A style's pictures are those of the subsidiary.
  EXPECT_TRUE(PictureLookups(database->ors(), 2, false).StylePictures("7100000000004").Empty());
}

}  // namespace
}  // namespace quorb::testing

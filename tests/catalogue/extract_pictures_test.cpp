// The pictures of an export written and packed in one pass: the archive in file name order,
// a style's picture in the place of an item's of the same name, a picture that cannot be
// written reported and left out of the archive, a cancelled export leaving no archive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalogue/pictures.h"
#include "support/demo_back_office.h"
#include "support/run_fixture.h"
#include "support/tar_listing.h"

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Scratch writes of one picture fail, as on a full disk.
class NoRoomForOnePictureEnv : public EnvWrapper {
 public:
  NoRoomForOnePictureEnv(Env& target, std::string name) : EnvWrapper(target), name_(name) {}
  void WriteScratchFile(const fs::path& path, std::string_view data) override {
    if (path.filename() == name_) {
      throw std::runtime_error("Cannot write file \"" + path.string() +
                               "\". No space left on device");
    }
    EnvWrapper::WriteScratchFile(path, data);
  }

 private:
  std::string name_;
};

class ExtractPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    database = demo.Open();
    f.ctx.AutoRun = true;  // errors are logged
  }
  void Extract(Env& env, const ExportCancel& cancel = {}) {
    RunServices services{f.log, f.errors, f.ui, env, f.folders};
    ExtractPictures(f.ctx, services, database->ors(), cancel);
  }
  fs::path Images() const { return f.folders.ImagesFolder(); }

  RunFixture f;
  DemoBackOffice demo{f.program_folder.path()};
  std::unique_ptr<Database> database;
};

TEST_F(ExtractPicturesTest, AStylesPictureTakesThePlaceOfAnItemsOfTheSameName) {
  Connection& owner = demo.Owner();
  // The bottle, changed, joins a "style" whose SID is the red trail runner's.
  owner.Run("update invn_sbs set style_sid = 7200000000011 where item_sid = 7200000000051");
  owner.Run("update tov_web set changed = 1 where item_sid = 7200000000051 and sbs_no = 1");
  owner.Run(
      "insert into tov_web_style_image (style_sid, sbs_no, image2, image10) values "
      "(7200000000011, 1, " +
          owner.dialect().BlobFromHex("two") + ", " + owner.dialect().BlobFromHex("ten") + ")",
      {{"two", "5354594C4532"}, {"ten", "5354594C453130"}});
  Extract(f.env);
  ASSERT_FALSE(f.errors.ErrorReported()) << f.log.Text();
  EXPECT_EQ(TarListing(Images() / "images.tar"),
            "7100000000001-1.jpg\n7100000000001-2.jpg\n7100000000004-1.jpg\n"
            "7100000000004-2.jpg\n7100000000004-5.jpg\n7200000000011-1.jpg\n"
            "7200000000011-10.jpg\n7200000000011-2.jpg\n7200000000021-1.jpg\n"
            "7200000000021-2.jpg\n7200000000021-3.jpg\n7200000000051-1.jpg\n");
  EXPECT_EQ(ReadText(Images() / "7200000000011-1.jpg"),
            ReadText(DbFolder() / "pictures" / "item-7200000000011-1.jpg"));
  EXPECT_EQ(ReadText(Images() / "7200000000011-2.jpg"), "STYLE2");
  EXPECT_EQ(ReadText(Images() / "7200000000011-10.jpg"), "STYLE10");
}

TEST_F(ExtractPicturesTest, APictureThatCannotBeWrittenIsReportedAndLeftOut) {
  NoRoomForOnePictureEnv env(f.env, "7200000000021-2.jpg");
  Extract(env);
  const std::string listing = TarListing(Images() / "images.tar");
  EXPECT_THAT(listing, HasSubstr("7200000000021-1.jpg\n7200000000021-3.jpg\n"));
  EXPECT_THAT(f.log.Text(),
              HasSubstr("Export Images: QuorbSynch error, during item blob extraction: Cannot "
                        "write file"));
}

TEST_F(ExtractPicturesTest, ACancelledExtractionLeavesNoArchive) {
  ExportCancel cancel;
  cancel.Request();
  Extract(f.env, cancel);
  EXPECT_FALSE(fs::exists(Images() / "images.tar"));
  EXPECT_EQ(FolderEntries(Images()).size(), 0u);  // nor a temporary of one
}

}  // namespace
}  // namespace quorb::testing

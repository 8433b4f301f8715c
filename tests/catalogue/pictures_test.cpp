#include "catalogue/pictures.h"

#include <gtest/gtest.h>

#include "catalogue/images_archive.h"
#include "support/tar_listing.h"
#include "support/test_env.h"

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;

TEST(Pictures, FileNamesReplaceTheMinusOfNegativeSids) {
  EXPECT_EQ(PictureFileName("1234", 1), "1234-1.jpg");
  EXPECT_EQ(PictureFileName("-5", 10), "N5-10.jpg");
  EXPECT_EQ(BlobSize(std::string("\0\1", 2)), 2u);
}

TEST(Pictures, TheArchiveHoldsEveryFileOfTheFolderButItself) {
  TempDir folder;
  WriteText(folder / "b-1.jpg", "bbb");
  WriteText(folder / "a-2.jpg", std::string("\xff\xd8\0x", 4));
  WriteText(folder / "images.tar", "an old archive");
  fs::create_directory(folder / "sub");
  WriteText(folder / "sub" / "c.jpg", "c");
  int calls = 0;
  EXPECT_EQ(PackFolder(DefaultEnv(), folder.path(), "images.tar",
                       [&](int done, int total) {
                         ++calls;
                         EXPECT_EQ(total, 2);
                         EXPECT_EQ(done, calls);
                       }),
            2);
  EXPECT_EQ(TarListing(folder / "images.tar"), "a-2.jpg\nb-1.jpg\n");
  // A name too long for a plain tar header goes in as it is.
  const std::string long_name = std::string(120, 'x') + ".jpg";
  WriteText(folder / long_name, "x");
  PackFolder(DefaultEnv(), folder.path(), "images.tar");
  EXPECT_EQ(TarListing(folder / "images.tar"), "a-2.jpg\nb-1.jpg\n" + long_name + "\n");
}

}  // namespace
}  // namespace quorb::testing

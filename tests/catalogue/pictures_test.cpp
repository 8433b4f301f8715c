/*
 * Checks picture file names and ImagesArchive, which leaves images.tar untouched until Commit
 * replaces it with every added entry in the order added.
 */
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
  // A leading minus becomes N and the number follows unpadded: -5 with picture 10 gives N5-10.jpg.
  EXPECT_EQ(PictureFileName("-5", 10), "N5-10.jpg");
  // The embedded zero byte counts toward the size.
  EXPECT_EQ(BlobSize(std::string("\0\1", 2)), 2u);
}

TEST(Pictures, TheArchiveHoldsWhatWasAddedInTheOrderAddedOnlyOnceCommitted) {
  TempDir folder;
  WriteText(folder / "images.tar", "an old archive");
  const std::string long_name = std::string(120, 'x') + ".jpg";
  {
    ImagesArchive archive(DefaultEnv(), folder / "images.tar");
    archive.Add("a-2.jpg", std::string("\xff\xd8\0x", 4), 1710511509);
    archive.Add("b-1.jpg", "bbb", 1710511509);
    // A name too long for a plain tar header goes in as it is.
    archive.Add(long_name, "x", 1710511509);
    // Before Commit the file on disk still holds the old text.
    EXPECT_EQ(ReadText(folder / "images.tar"), "an old archive");
    archive.Commit();
    EXPECT_EQ(archive.Count(), 3);
  }
  EXPECT_EQ(TarListing(folder / "images.tar"), "a-2.jpg\nb-1.jpg\n" + long_name + "\n");
  {
    // Destroyed without Commit, this archive leaves the committed one as it was.
    ImagesArchive dropped(DefaultEnv(), folder / "images.tar");
    dropped.Add("c-1.jpg", "c", 1710511509);
  }
  EXPECT_EQ(TarListing(folder / "images.tar"), "a-2.jpg\nb-1.jpg\n" + long_name + "\n");
  EXPECT_EQ(FolderEntries(folder.path()).size(), 1u);  // no temporary left
}

}  // namespace
}  // namespace quorb::testing

// The product import's access word lives in a file that only its owner may read.
#include "webstore/access_word.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_env.h"

namespace quorb {
namespace {

namespace fs = std::filesystem;

TEST(AccessWord, ReadFromAPrivateFileAndNeverShownInErrors) {
  testing::TempDir folder;
  const fs::path file = folder / std::string(kAccessWordFile);
  EXPECT_EQ(LoadAccessWord(DefaultEnv(), file), "") << "no file: no word";

  // Blanks and the CRLF around the first line are trimmed, and the second line is ignored.
  testing::WriteText(file, "  w0rd-Of-the-store \r\nsecond line\r\n");
  // Mode 0600: the owner alone may read and write.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(LoadAccessWord(DefaultEnv(), file), "w0rd-Of-the-store");

  // Adding group read alone is enough to be refused.
  fs::permissions(file, fs::perms::group_read, fs::perm_options::add);
  try {
    LoadAccessWord(DefaultEnv(), file);
    FAIL() << "a file that others may read is refused";
  } catch (const std::runtime_error& e) {
    // The error names the file and the remedy, but holds no part of the word.
    EXPECT_EQ(std::string(e.what()), file.string() +
                                         " may be read by other users; allow only its owner "
                                         "(chmod 600) and start again.");
  }
}

}  // namespace
}  // namespace quorb

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_lookups.h"

namespace quorb {
namespace {

// SIDs written alike share a number; written differently ("7" and "007", a number too large
// for 64 bits and its neighbour) they are different SIDs, as they are to the database's text
// comparison.
TEST(SidNumbers, OneNumberForEachSidAsWritten) {
  const std::vector<std::string> sids = {"7",  "007", "0",  "abc", "18446744073709551615",
                                         "-7", "+7",  " 7", "",    "99999999999999999999"};
  SidNumbers numbers;
  std::vector<std::uint32_t> given;
  for (const std::string& sid : sids) given.push_back(numbers.Add(sid));
  for (std::size_t i = 0; i < sids.size(); ++i) {
    EXPECT_EQ(given[i], i) << sids[i];
    EXPECT_EQ(numbers.Add(sids[i]), i) << sids[i];
    EXPECT_EQ(numbers.Find(sids[i]), i) << sids[i];
  }
  EXPECT_EQ(numbers.Find("8"), SidNumbers::kNone);
  EXPECT_EQ(numbers.Find("07"), SidNumbers::kNone);
  // The SID asked last is remembered, and a miss does not disturb it.
  EXPECT_EQ(numbers.Find("abc"), 3u);
  EXPECT_EQ(numbers.Find("abd"), SidNumbers::kNone);
  EXPECT_EQ(numbers.Find("abc"), 3u);
}

}  // namespace
}  // namespace quorb

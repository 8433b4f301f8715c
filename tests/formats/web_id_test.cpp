/*
 * Checks that IsWebId accepts only one to eighteen digits that are not all zeros, which keeps
 * signs, spaces, path characters, quotes and line breaks out. It also checks that the error
 * message names the column and shows a line break as \n.
 */
#include "formats/web_id.h"

#include <gtest/gtest.h>

namespace quorb {
namespace {

TEST(IsWebId, AcceptsOnlyPositiveWholeNumbersOfAtMost18Digits) {
  struct Case {
    std::string_view text;
    bool expected;
  };
  const Case cases[] = {
      {"57", true},
      {"000000001", true},  // the store's order numbers may be zero-padded
      {"999999999999999999", true},
      {"1000000000000000000", false},  // 19 digits
      {"", false},
      {"0", false},
      {"000", false},
      {"-5", false},
      {"+5", false},
      {"12a", false},
      {" 12", false},
      {"1.0", false},
      {"..\\..\\x", false},
      {"1' or '1'='1", false},
      {"1\nFORGED", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebId(c.text), c.expected) << c.text;
}

TEST(NotAWebIdMessage, NamesTheColumnAndShowsTheValueOnOneLine) {
  EXPECT_EQ(NotAWebIdMessage("OrderNumber", "1\nFORGED"),
            "OrderNumber \"1\\nFORGED\" is not a web id (a positive whole number of at most 18 "
            "digits)");
}

}  // namespace
}  // namespace quorb

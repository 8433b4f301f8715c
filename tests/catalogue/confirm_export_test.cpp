/*
 * Checks two helpers of the export's confirmation step: ReplyConfirms looks for a SID followed by
 * the given ending in the store's reply, matching only where the SID stands whole, and
 * WebStatusUdf takes characters four to six of the web status field's name.
 */
#include "catalogue/confirm_export.h"

#include <gtest/gtest.h>

#include "webstore/reply_checks.h"

namespace quorb::testing {
namespace {

struct ConfirmCase {
  const char* reply;
  const char* sid;
  bool confirmed;
};

TEST(ConfirmExport, TheReplyConfirmsWholeSidsOnly) {
  const char* imported = " imported successfully.";
  // "512" and "-12" do not confirm 12, but "item 12" does; "-12" confirms the negative SID -12.
  const ConfirmCase cases[] = {
      {"12 imported successfully.\n", "12", true},
      {"Importing 2 lines\n12 imported successfully.\n", "12", true},
      {"512 imported successfully.\n", "12", false},
      {"-12 imported successfully.\n", "12", false},
      {"512 imported successfully.\n12 imported successfully.\n", "12", true},
      {"item 12 imported successfully.", "12", true},
      {"-12 imported successfully.", "-12", true},
      {"12 has been disabled.", "12", false},
      {"", "12", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplyConfirms(c.reply, c.sid, imported), c.confirmed) << c.reply << " / " << c.sid;
  }
  EXPECT_TRUE(ReplyConfirms("x\n12 has been disabled.\n", "12", " has been disabled."));
}

TEST(ConfirmExport, WebStatusUdfIsCharactersFourToSix) {
  EXPECT_EQ(WebStatusUdf("UDF7"), "7");
  EXPECT_EQ(WebStatusUdf("UDF12"), "12");
  EXPECT_EQ(WebStatusUdf("UDF1234"), "123");
  EXPECT_EQ(WebStatusUdf("UD"), "");
  // A short name gives an empty string, while an empty name gives no value at all.
  EXPECT_EQ(WebStatusUdf(""), std::nullopt);
}

}  // namespace
}  // namespace quorb::testing

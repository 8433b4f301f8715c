#include "catalogue/style_linking.h"

#include <gtest/gtest.h>

namespace quorb::testing {
namespace {

TEST(StyleLinking, ConfigurableAttrReplacesEveryValueByNone) {
  const std::pair<const char*, const char*> cases[] = {
      {"color:Red|size:M", "color:None|size:None"},
      {"size:10:30", "size:None"},
      {"", ""},
      {"a:1:2|b:3", "a:None|b:None"},
      {"color:|size:M", "color:None|size:None"},
      {"big+small:L", "big|small:None"},  // as the store has always received it
      {"no colon", "no colon"},
  };
  for (const auto& [attr, expected] : cases) EXPECT_EQ(ConfigurableAttr(attr), expected) << attr;
}

TEST(StyleLinking, AGroupClosesWithAConfigurableLineOnlyAfterAnItemLine) {
  StyleGroups groups;
  // A style whose items all went unchanged: no configurable line.
  EXPECT_FALSE(groups.EndItem(false, "1", "Shoes"));
  EXPECT_FALSE(groups.EndItem(true, "1", "Shoes"));
  // One item line in the group, closed by a removed last item: still configurable.
  groups.CountItemLine();
  EXPECT_FALSE(groups.EndItem(false, "2", "Shoes"));
  EXPECT_TRUE(groups.EndItem(true, "2", "Shoes"));
  // Cleared with the group.
  EXPECT_FALSE(groups.EndItem(true, "3", "Shoes"));
  // Set "None" never closes a group, but the counter is cleared all the same.
  groups.CountItemLine();
  EXPECT_FALSE(groups.EndItem(true, "4", "None"));
  EXPECT_FALSE(groups.EndItem(true, "5", "Shoes"));
  // Items without a style keep counting until a group with a style ends.
  groups.CountItemLine();
  EXPECT_FALSE(groups.EndItem(true, "", ""));
  EXPECT_TRUE(groups.EndItem(true, "6", ""));
}

}  // namespace
}  // namespace quorb::testing

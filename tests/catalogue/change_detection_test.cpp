#include "catalogue/change_detection.h"

#include <gtest/gtest.h>

namespace quorb::testing {
namespace {

TEST(ChangeDetection, ElfHash) {
  EXPECT_EQ(ElfHash("abc"), 26499u);
  EXPECT_EQ(ElfHash(""), 0u);
  // Bytes count as unsigned: a byte above 127 does not turn into a negative number.
  EXPECT_EQ(ElfHash("\xff"), 255u);
  // The top four bits are folded back in and cleared, so the value stays below 2^28.
  const std::string long_text(1000, 'z');
  EXPECT_LT(ElfHash(long_text), 268435456u);
}

TEST(ChangeDetection, ChecksumCoversTheLineButNotSidsTypeOrPictureNames) {
  ItemLineValues v;
  v.item_sid = "1";
  v.style_sid = "2";
  v.type = "simple";
  v.item_pictures[0] = "1-1.jpg";
  v.image_fingerprint = "1200";
  v.set = "S";
  v.attr = "a:b";
  v.manage_stock = "1";
  v.cost = "1.00";
  v.srp = "2.00";
  v.price = "3.00";
  v.qty = "4";
  v.ship_weight = "5";
  v.short_description = "sd";
  v.long_description = "ld";
  v.product_name = "pn";
  v.product_mfg = "pm";
  v.category = "c";
  v.web_sku = "w";
  v.drop_ship = "0";
  v.tags = "t";
  v.custom_values = {"x"};
  v.options = {"o1", "", "", "", "", "", "", "o8"};
  EXPECT_EQ(ChecksumInput(v),
            "1200Sa:b11.002.003.0045sdldpnpm1cw0t\",\"x\",\"o1\",\"\",\"\",\"\",\"\",\"\",\"\","
            "\"o8");
  EXPECT_EQ(ItemChecksum(v), std::to_string(ElfHash(ChecksumInput(v))));

  ItemLineValues other = v;
  other.item_sid = "99";
  other.type = "giftvoucher";
  other.item_pictures[0] = "99-1.jpg";
  EXPECT_EQ(ItemChecksum(other), ItemChecksum(v));
  other.image_fingerprint = "1201";
  EXPECT_NE(ItemChecksum(other), ItemChecksum(v));
}

}  // namespace
}  // namespace quorb::testing

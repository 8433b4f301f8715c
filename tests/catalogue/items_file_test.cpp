/*
 * Checks the items file's header and line builders on their own, without a database or store. The
 * header is built from custom attribute names and option titles; one ItemLineValues is formatted
 * three ways, as an item, as a removal and as a style's configurable line, so the tests show which
 * fields each kind keeps. Every line ends in CR LF.
 */
#include "catalogue/items_file.h"

#include <gtest/gtest.h>

namespace quorb::testing {
namespace {

// Fills every field with a distinct value so that each one can be found in the formatted lines.
// The picture arrays count from 0, so index 0 is picture 1 and index 9 is picture 10.
ItemLineValues SampleValues() {
  ItemLineValues v;
  v.item_sid = "512";
  v.style_sid = "900";
  v.set = "Shoes";
  v.attr = "color:Red|size:8";
  v.type = "simple";
  v.manage_stock = "1";
  v.cost = "4.00";
  v.srp = "9.00";
  v.price = "8.00";
  v.qty = "3";
  v.ship_weight = "1.5";
  v.short_description = "Short";
  v.long_description = "Long";
  v.product_name = "Name";
  v.product_mfg = "Maker";
  v.category = "A;;B";
  v.web_sku = "SKU";
  v.drop_ship = "0";
  v.tags = "t";
  v.item_pictures[0] = "512-1.jpg";
  v.item_pictures[1] = "512-2.jpg";
  v.item_pictures[4] = "512-5.jpg";
  v.item_pictures[9] = "512-10.jpg";
  v.style_pictures[0] = "900-1.jpg";
  v.custom_values = {"Mesh"};
  // Four field options followed by four drop-down options, the same split the header uses.
  v.options = {"Monogram::::10", "", "", "", "White,Black", "", "", ""};
  return v;
}

TEST(ItemsFile, HeaderWithoutCustomAttributesGoesFromStatusToTheOptions) {
  // With no custom attributes, status is directly followed by the options. The drop-downs are
  // numbered 5 to 8 after the four fields, and an empty title gives a column starting with the
  // colon.
  EXPECT_EQ(BuildHeaderLine({}, {"", "Gift wrap", "", ""}),
            "\"ITEM_SID\",\"STYLE_SID\",\"SET\",\"ATTR\",\"IsConfigurable\",\"type\","
            "\"manage_stock\",\"COST\",\"SRP\",\"PRICE\",\"QTY\",\"SHIP_WEIGHT\","
            "\"SHORT_DESCRIPTION\",\"LONG_DESCRIPTION\",\"PRODUCT_NAME\",\"PRODUCT_MFG\","
            "\"SHOW_ITEM\",\"Category\",\"WebSku\",\"DropShip\",\"image\",\"small_image\","
            "\"thumbnail\",\"media_gallery\",\"tags\",\"status\",\"CustomOption1:field:1:1\","
            "\"CustomOption2:field:1:2\",\"CustomOption3:field:0:3\",\"CustomOption4:field:0:4\","
            "\":drop_down:1:5\",\"Gift wrap:drop_down:1:6\",\":drop_down:1:7\","
            "\":drop_down:1:8\"\r\n");
}

TEST(ItemsFile, TheThreeKindsOfLine) {
  const ItemLineValues v = SampleValues();
  // Picture 2 fills image and thumbnail, picture 1 small_image, and pictures 5 and 10 are joined
  // by ';' into media_gallery; pictures 3 and 4 are empty and left out.
  EXPECT_EQ(
      FormatItemLine(v),
      "\"512\",\"900\",\"Shoes\",\"color:Red|size:8\",\"0\",\"simple\",\"1\",\"4.00\","
      "\"9.00\",\"8.00\",\"3\",\"1.5\",\"Short\",\"Long\",\"Name\",\"Maker\",\"1\",\"A;;B\","
      "\"SKU\",\"0\",\"512-2.jpg\",\"512-1.jpg\",\"512-2.jpg\",\"512-5.jpg;512-10.jpg\",\"t\","
      "\"1\",\"Mesh\",\"Monogram::::10\",\"\",\"\",\"\",\"White,Black\",\"\",\"\",\"\"\r\n");
  // A removal carries its SIDs, status 2 and its custom values only.
  EXPECT_EQ(
      FormatRemovalLine(v),
      "\"512\",\"900\",\"\",\"\",\"0\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
      "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"2\",\"Mesh\",\"Monogram::::10\",\"\","
      "\"\",\"\",\"White,Black\",\"\",\"\",\"\"\r\n");
  // A style: its SID twice, no prices or quantity, the style's pictures.
  EXPECT_EQ(
      FormatConfigurableLine(v, "color:None|size:None"),
      "\"900\",\"900\",\"Shoes\",\"color:None|size:None\",\"1\",\"configurable\",\"1\",\"\","
      "\"\",\"\",\"\",\"\",\"Short\",\"Long\",\"Name\",\"Maker\",\"1\",\"A;;B\",\"SKU\",\"0\","
      "\"\",\"900-1.jpg\",\"\",\"\",\"t\",\"1\",\"Mesh\",\"Monogram::::10\",\"\",\"\",\"\","
      "\"White,Black\",\"\",\"\",\"\"\r\n");
}

}  // namespace
}  // namespace quorb::testing

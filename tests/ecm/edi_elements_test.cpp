// The EDI elements: state codes, the purchase order index, and the purchase order with its
// shipping instructions as label lines.
#include <gtest/gtest.h>

#include "ecm/purchase_order_element.h"
#include "ecm/state_abbrev.h"
#include "support/crlf_lines.h"

namespace quorb {
namespace {

using testing::CrLfLines;

// Only whole state names match, in any letter case and with blanks around them trimmed. Codes,
// partial names, the District of Columbia and non-US regions all give nullopt.
TEST(StateAbbrev, WholeNamesOfTheFiftyStatesInAnyLetterCase) {
  const struct {
    const char* name;
    std::optional<std::string> code;
  } cases[] = {
      {"new york", "NY"},        {"NEW YORK", "NY"},        {"New York", "NY"},
      {"South Carolina", "SC"},  {" Wyoming ", "WY"},       {"alabama", "AL"},
      {"NY", std::nullopt},      {"New Yor", std::nullopt}, {"District of Columbia", std::nullopt},
      {"Ontario", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(StateAbbrev(c.name), c.code) << c.name;
}

// The index is zero-padded to two digits; wider numbers are kept whole.
TEST(PurchaseOrderIndex, HasAtLeastTwoDigits) {
  EXPECT_EQ(PurchaseOrderIndex(0), "00");
  EXPECT_EQ(PurchaseOrderIndex(1), "01");
  EXPECT_EQ(PurchaseOrderIndex(100), "100");
}

// The ship-to name, street lines, city line and shipping method of this order become the label
// lines in the instruction attributes.
EdiOrderValues Order() {
  EdiOrderValues o;
  o.DocSid = "12845";
  o.DocNo = "WEB845";
  o.SellFromStore = "001";
  o.STFirstName = "Bob";
  o.STLastName = "Lee";
  o.STAddress1 = "2 Oak Ave";
  o.STAddress2 = "Apt 4";
  o.STZip = "60601";
  o.ShipToCityCode = "Chicago, IL";
  o.ShippingMethod = "flatrate_flatrate";
  o.Created = "2014-03-05T14:07:09";
  return o;
}

// The index is put in front of both the document SID and the document number: index 00 gives
// po_sid 0012845 and po_no 00WEB845.
std::string Head(const char* index, const char* vendor, const std::string& instructions) {
  return CrLfLines({
      std::string(R"(<PO po_sid=")") + index +
          R"(12845" sbs_no="2" store_no="001" station="" po_no=")" + index +
          R"(WEB845" po_type="0" shipto_store_no="001" billto_store_no="001" markedfor_store_no="001" vend_code=")" +
          vendor + "\"",
      R"( disc_amt="" status="2")",
      R"( created_date="2014-03-05T14:07:09" modified_date="2014-03-05T14:07:09" shipping_date="" cancel_date="" note="" cms="1")",
      R"( active="1" verified="0" held="0" cms_post_date="2014-03-05T14:07:09" edi_flag="" edi_date="" approv_date="" unverified="0" controller="1" orig_controller="1")",
      R"( empl_sbs_no="12" empl_name="SYSADMIN")",
      instructions,
      R"( modifiedby_sbs_no="2" modifiedby_empl_name="SYSADMIN" createdby_sbs_no="2" createdby_empl_name="SYSADMIN">)",
      R"( <PO_FEES>)",
      R"( <PO_FEE fee_type="9" amt="0" fee_name="Shipng"/>)",
      R"( </PO_FEES>)",
      R"( <PO_TERMS/>)",
      R"( <PO_APPROVALS/>)",
      R"( <PO_ITEMS>)",
  });
}

TEST(PurchaseOrderElement, HeadWithTheShipToAddressAsLabelLines) {
  EdiOrderValues o = Order();
  EXPECT_EQ(
      PurchaseOrderHeadText(o, {0, "2", "12", "A&B"}),
      Head(
          "00", "A&amp;B",
          R"( instruction1="Bob Lee" instruction2="2 Oak Ave" instruction3="Apt 4" instruction4="Chicago, IL 60601" instruction5="flatrate_flatrate")"));
  // Without a second street line the city line moves up and the fourth line stays empty.
  o.STAddress2 = "";
  // With no second street line, the city line fills instruction3 and instruction4 stays empty.
  // This is the case the comment above describes.
  EXPECT_EQ(
      PurchaseOrderHeadText(o, {1, "2", "12", "B"}),
      Head(
          "01", "B",
          R"( instruction1="Bob Lee" instruction2="2 Oak Ave" instruction3="Chicago, IL 60601" instruction4="" instruction5="flatrate_flatrate")"));
}

// The quantity 0.5 is written as .5 and the price 20 as 20.00, while the cost string is copied as
// given. The tax fields are fixed at 0 even though UnitTax is set. The store comes from
// SellFromStore, and the closing tag has no line ending.
TEST(PurchaseOrderElement, ItemWithItsQuantityForTheStore) {
  EdiLineValues line;
  line.LinePos = 3;
  line.ItemSid = "7200000000011";
  line.Qty = 0.5;
  line.Price = 20;
  line.Cost = "12.5";
  line.UnitTax = 1.5;
  EXPECT_EQ(PurchaseOrderItem(Order(), line),
            CrLfLines({
                R"( <PO_ITEM item_pos="3" item_sid="7200000000011" price="20.00")",
                R"( cost="12.5" tax_code="0" tax_perc="0" tax_amt="0" tax_code2="" tax_perc2="">)",
                R"(  <PO_QTYS>)",
                R"(  <PO_QTY store_no="001" ord_qty=".5" rcvd_qty="0"/>)",
                R"(  </PO_QTYS>)",
            }) + " </PO_ITEM>");
}

}  // namespace
}  // namespace quorb

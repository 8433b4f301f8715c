// The expected text of one item of a sales order (SO_ITEM) or invoice (INVC_ITEM) in a test,
// from the few values that differ between tests. The item's fixed attributes are spelled out
// once here; tests that show the item format itself keep their literal text.
#pragma once

#include <string>

#include "support/crlf_lines.h"

namespace quorb::testing {

struct ExpectedItem {
  std::string tag = "SO_ITEM";  // or "INVC_ITEM", whose quantity attribute is qty
  std::string pos = "1";
  std::string sid;
  std::string orig_price = "20.00";
  std::string price = "18.00";
  std::string cost = "0.0000";
  std::string tax_amt = "1.60";
  std::string qty = "2";
  std::string note3 = "SAVE10";
  std::string note4 = "Size: L";
  std::string note5 = "77";
  std::string note6 = "flatrate_flatrate";
  bool first = true;  // the first item opens its tag; a later one closes the one before
};

// The twelve lines of the item, each ended by CR LF, without the closing tag of the item.
inline std::string ItemLines(const ExpectedItem& i) {
  const std::string opening = i.first ? " <" + i.tag : " </" + i.tag + "> <" + i.tag;
  const std::string qty_name = i.tag == "INVC_ITEM" ? "qty" : "ord_qty";
  return opening + " item_pos=\"" + i.pos + "\" item_sid=\"" + i.sid + "\" orig_price=\"" +
         i.orig_price + "\" orig_tax_amt=\"0\"\r\n" + " price=\"" + i.price + "\" cost=\"" +
         i.cost + "\" tax_code=\"0\" tax_perc=\"0.00\" tax_amt=\"" + i.tax_amt +
         "\" tax_code2=\"\" tax_perc2=\"\"\r\n" + " tax_amt2=\"\" " + qty_name + "=\"" + i.qty +
         "\" sent_qty=\"0\" price_lvl=\"1\" sched_no=\"\" comm_code=\"\" spif=\"\"\r\n" +
         CrLfLines({
             R"( scan_upc="" serial_no="" lot_number="" kit_flag="0" pkg_item_sid="" pkg_seq_no="")",
             R"( orig_cmpnt_item_sid="" detax="0" usr_disc_perc="0" shipto_cust_sid="" shipto_addr_no="")",
             R"( pkg_no="" udf_value1="" udf_value2="" udf_value3="" udf_value4="" activity_perc="100")",
         }) +
         R"( activity_perc2="" activity_perc3="" activity_perc4="" activity_perc5="" orig_item_pos=")" +
         i.pos + "\"\r\n" + R"( promo_flag="0" item_note1="" item_note2="" item_note3=")" +
         i.note3 + "\" item_note4=\"" + i.note4 + "\" item_note5=\"" + i.note5 + "\"\r\n" +
         " item_note6=\"" + i.note6 +
         "\" item_note7=\"\" item_note8=\"\" item_note9=\"\" item_note10=\"\" alt_upc=\"\"\r\n" +
         CrLfLines({
             R"( alt_alu="" alt_cost="" alt_vend_code="" empl_sbs_no="1" empl_name="SYSADMIN" tax_area2_name="")",
             R"( disc_reason_name="" empl_sbs_no2="" empl_name2="" empl_sbs_no3="" empl_name3="" empl_sbs_no4="")",
             R"( empl_name4="" empl_sbs_no5="" empl_name5="" ship_method="">)",
         });
}

}  // namespace quorb::testing

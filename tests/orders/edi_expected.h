// Expected texts of the EDI documents for the orders the tests build from OrderLine's
// values (bill-to Ann Lee, ship-to Bob Lee in Chicago, two of 20.00 with 3.20 tax, shipping
// 10.00, discount 4.00, cost 12.5, coupon SAVE10): the literal lines with the few values
// that differ between the tests' orders put in.
#pragma once

#include <string>

#include "support/crlf_lines.h"

namespace quorb::testing {

// Every document begins with these two lines, each ending in CRLF.
inline const std::string kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DOCUMENT>\r\n";

// The values that differ between the tests' orders, defaulting to order 100000845 and its
// customer. Every other field is fixed in the texts below.
struct EdiExpectedOrder {
  std::string number = "100000845";
  std::string cust_sid = "199999999957";
  std::string cust_id = "57";
  std::string st_address2 = "Apt 4";
  // It ends the ship-to city line on the SO and the PO label.
  std::string st_state = "IL";
};

// Gives the head of one sales order up to and including the opening SO_ITEMS line. Callers append
// items and then kSoClose. The sbs_no argument sets only the head's sbs_no; the employee and
// customer subsidiaries stay "2". so_sid is "1" followed by the number and so_no is "WEB" followed
// by the number, e.g. "1100000845" and "WEB100000845".
inline std::string ExpectedSoHead(const EdiExpectedOrder& o, const std::string& sbs_no) {
  // The ship-to sid wraps the order number, e.g. "19" + "100000845" + "9313" gives
  // "191000008459313". It appears both as shipto_cust_sid and on SHIPTO_CUSTOMER.
  const std::string shipto_sid = "19" + o.number + "9313";
  // Each string is one line of the expected text, and CrLfLines joins them. Splitting them this
  // way keeps a diff readable.
  return CrLfLines({
      "<SO so_sid=\"1" + o.number + "\" sbs_no=\"" + sbs_no +
          R"(" store_no="001" station="" so_no="WEB)" + o.number +
          R"(" so_type="0" orig_store_no="0" orig_station="")",
      R"( trgt_store_no="0" trgt_station="" cust_sid=")" + o.cust_sid +
          R"(" addr_no="1" shipto_cust_sid=")" + shipto_sid +
          R"(" shipto_addr_no="1" cust_po_no="" status="2")",
      R"( priority="" use_vat="0" disc_perc="0.00" disc_amt="4.00" disc_perc_spread="" used_disc_amt="" over_tax_perc="" over_tax_perc2="")",
      R"( created_date="2014-03-05T14:07:09" modified_date="2014-03-05T14:07:09" shipping_date="" cancel_date="" note="" ref_so_sid="" cms="1")",
      R"( active="1" verified="0" held="0" cms_post_date="2014-03-05T14:07:09" pkg_no="" doc_source="0" controller="1" orig_controller="1")",
      R"( elapsed_time="20" line_pos_seq="1" used_subtotal="" used_tax="" activity_perc="100" activity_perc2="" activity_perc3="" activity_perc4="")",
      R"( activity_perc5="" detax="0" empl_sbs_no="2" empl_name="SYSADMIN" ship_method="" tax_area_name="" tax_area2_name="" web_so_type="0")",
      R"( modifiedby_sbs_no="2" modifiedby_empl_name="SYSADMIN" createdby_sbs_no="2" createdby_empl_name="SYSADMIN" clerk_sbs_no="2")",
      R"( clerk_name="SYSADMIN" clerk_sbs_no2="" clerk_name2="" clerk_sbs_no3="" clerk_name3="" clerk_sbs_no4="" clerk_name4="" clerk_sbs_no5="")",
      R"( clerk_name5=""> <CUSTOMER cust_sid=")" + o.cust_sid + R"(" cust_id=")" + o.cust_id +
          R"(" store_no="" station="" first_name="Ann" last_name="Lee" price_lvl="1")",
      R"( detax="1" info1="" info2="" modified_date="2014-03-05T14:07:09" sbs_no="2" cms="1" company_name="" title="" tax_area_name="" shipping="0")",
      R"( address1="1 Main St" address2="" address3="Springfield, IL" address4="" address5="" address6="" zip="62701" phone1="")",
      R"( phone2="" country_name="US"/>)",
      R"( <SHIPTO_CUSTOMER cust_sid=")" + shipto_sid +
          R"(" cust_id="313" store_no="" station="" first_name="Bob" last_name="Lee" price_lvl="1")",
      R"( detax="1" info1="" info2="" modified_date="2014-03-05T14:07:09" sbs_no="2" cms="1" company_name="" title="" tax_area_name="" shipping="0")",
      R"( address1="2 Oak Ave" address2=")" + o.st_address2 + R"(" address3="Chicago, )" +
          o.st_state + R"(" address4="" address5="" address6="" zip="60601" phone1="")",
      R"( phone2="" country_name="US"/>)",
      " <SO_SUPPLS>",
      " </SO_SUPPLS>",
      " <SO_COMMENTS>",
      " </SO_COMMENTS>",
      " <SO_INSTRS>",
      " </SO_INSTRS>",
      " <SO_FEES>",
      R"( <SO_FEE fee_type="9" tax_perc="0" tax_incl="0" amt="10.00" used_amt="" fee_name="Shipng"/>)",
      " </SO_FEES>",
      " <SO_TENDERS>",
      " </SO_TENDERS>",
      " <SO_DEPSTS>",
      " </SO_DEPSTS>",
      " <SO_HISTS>",
      " </SO_HISTS>",
      " <SO_ITEMS>",
  });
}

// Gives one SO_ITEM. pos is written both as item_pos and as orig_item_pos, so both follow the
// line's place in its order. empl_sbs_no is the subsidiary whose document holds the item. The
// result has no line break after " </SO_ITEM>", so callers add "\r\n" before kSoClose.
inline std::string ExpectedSoItem(const std::string& pos, const std::string& item_sid,
                                  const std::string& empl_sbs_no) {
  return CrLfLines({
             R"( <SO_ITEM item_pos=")" + pos + R"(" item_sid=")" + item_sid +
                 R"(" orig_price="20.00" orig_tax_amt="0")",
             R"( price="20.00" cost="12.5" tax_code="0" tax_perc="0.00" tax_amt="1.60" tax_code2="" tax_perc2="")",
             R"( tax_amt2="" ord_qty="2" sent_qty="0" price_lvl="1" sched_no="" comm_code="" spif="")",
             R"( scan_upc="" serial_no="" lot_number="" kit_flag="0" pkg_item_sid="" pkg_seq_no="")",
             R"( orig_cmpnt_item_sid="" detax="0" usr_disc_perc="0" shipto_cust_sid="" shipto_addr_no="")",
             R"( pkg_no="" udf_value1="" udf_value2="" udf_value3="" udf_value4="" activity_perc="100")",
             R"( activity_perc2="" activity_perc3="" activity_perc4="" activity_perc5="" orig_item_pos=")" +
                 pos + "\"",
             R"( promo_flag="0" item_note1="" item_note2="" item_note3="SAVE10" item_note4="" item_note5="")",
             R"( item_note6="flatrate_flatrate" item_note7="" item_note8="" item_note9="" item_note10="" alt_upc="")",
             R"( alt_alu="" alt_cost="" alt_vend_code="" empl_sbs_no=")" + empl_sbs_no +
                 R"(" empl_name="SYSADMIN" tax_area2_name="")",
             R"( disc_reason_name="" empl_sbs_no2="" empl_name2="" empl_sbs_no3="" empl_name3="" empl_sbs_no4="")",
             R"( empl_name4="" empl_sbs_no5="" empl_name5="" ship_method="">)",
         }) +
         " </SO_ITEM>";
}

// Closes the item list and the SO with blank lines between them. One follows each order's items.
inline const std::string kSoClose = "</SO_ITEMS>\r\n\r\n</SO>\r\n\r\n";

// Gives the head of one purchase order up to the opening PO_ITEMS line. index prefixes both ids:
// index "00" with order 100000845 gives po_sid "001100000845" and po_no "00WEB100000845". An empty
// vendor yields vend_code="". city_code follows "Chicago, " in the label.
inline std::string ExpectedPoHead(const EdiExpectedOrder& o, const std::string& index,
                                  const std::string& sbs_no, const std::string& vendor,
                                  const std::string& city_code) {
  // The ship-to label moves up a slot when there is no second address line. With the default "Apt
  // 4", instruction3 is "Apt 4" and instruction4 the city line. With an empty address2, the city
  // line is instruction3 and instruction4 is empty.
  const std::string label =
      o.st_address2.empty()
          ? R"(instruction3="Chicago, )" + city_code + R"( 60601" instruction4="")"
          : R"(instruction3=")" + o.st_address2 + R"(" instruction4="Chicago, )" + city_code +
                R"( 60601")";
  // instruction5 carries the shipping method, the same value as item_note6 on the sales order
  // items.
  return CrLfLines({
      "<PO po_sid=\"" + index + "1" + o.number + "\" sbs_no=\"" + sbs_no +
          R"(" store_no="001" station="" po_no=")" + index + "WEB" + o.number +
          R"(" po_type="0" shipto_store_no="001" billto_store_no="001" markedfor_store_no="001" vend_code=")" +
          vendor + "\"",
      R"( disc_amt="" status="2")",
      R"( created_date="2014-03-05T14:07:09" modified_date="2014-03-05T14:07:09" shipping_date="" cancel_date="" note="" cms="1")",
      R"( active="1" verified="0" held="0" cms_post_date="2014-03-05T14:07:09" edi_flag="" edi_date="" approv_date="" unverified="0" controller="1" orig_controller="1")",
      R"( empl_sbs_no="1" empl_name="SYSADMIN")",
      R"( instruction1="Bob Lee" instruction2="2 Oak Ave" )" + label +
          R"( instruction5="flatrate_flatrate")",
      R"( modifiedby_sbs_no="2" modifiedby_empl_name="SYSADMIN" createdby_sbs_no="2" createdby_empl_name="SYSADMIN">)",
      " <PO_FEES>",
      R"( <PO_FEE fee_type="9" amt="0" fee_name="Shipng"/>)",
      " </PO_FEES>",
      " <PO_TERMS/>",
      " <PO_APPROVALS/>",
      " <PO_ITEMS>",
  });
}

// Gives one PO_ITEM ordering 2 for store 001. Like the SO item, it ends without a line break.
inline std::string ExpectedPoItem(const std::string& pos, const std::string& item_sid) {
  return CrLfLines({
             R"( <PO_ITEM item_pos=")" + pos + R"(" item_sid=")" + item_sid + R"(" price="20.00")",
             R"( cost="12.5" tax_code="0" tax_perc="0" tax_amt="0" tax_code2="" tax_perc2="">)",
             "  <PO_QTYS>",
             R"(  <PO_QTY store_no="001" ord_qty="2" rcvd_qty="0"/>)",
             "  </PO_QTYS>",
         }) +
         " </PO_ITEM>";
}

// Closes the item list and the PO, written once per order.
inline const std::string kPoClose = "</PO_ITEMS>\r\n\r\n</PO>\r\n\r\n";

// Wraps the orders' texts in the document head and the collection tag (SOS or POS). An empty body
// gives the empty documents a run writes when every order is skipped.
inline std::string Envelope(const std::string& collection, const std::string& body) {
  return kXmlHead + "<" + collection + ">\r\n" + body + "</" + collection +
         ">\r\n\r\n</DOCUMENT>\r\n";
}

}  // namespace quorb::testing

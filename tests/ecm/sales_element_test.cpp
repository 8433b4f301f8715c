/*
 * Builds a sales order and an invoice from fixed header, customer, fee and item values, and checks
 * the exact CRLF text of the document they make. A test writes the header, the two customers and
 * the fee, tender, deposit and history sections with SalesHead, then appends one SalesItemText per
 * item. It hands the whole body to AddSales and calls Close on the Document, after which Text
 * holds the complete file. Both kinds start from the same inputs, so the invoice's expected text
 * reuses most of the sales order's header lines.
 */
#include "ecm/sales_element.h"

#include <gtest/gtest.h>

#include "ecm/document.h"
#include "support/crlf_lines.h"

namespace quorb {
namespace {

using testing::CrLfLines;

// One timestamp fills the header's created, modified and posting dates and both customers'
// modified_date, so it appears verbatim at each of those attributes.
const char kDate[] = "2014-03-05T14:07:09";

// Only the kind differs between the sales order and the invoice built here; each test then changes
// just the fields it checks.
SalesElement Order(SalesKind kind) {
  SalesElement e;
  e.kind = kind;
  SalesHeader& h = e.header;
  // doc_sid becomes so_sid or invc_sid and doc_no becomes so_no or invc_no, depending on the kind.
  h.doc_sid = "1845";
  h.sbs_no = "1";
  h.store_no = "001";
  h.doc_no = "WEB845";
  h.cust_sid = "199999999957";
  h.shipto_cust_sid = "198459313";
  h.created_date = h.modified_date = h.cms_post_date = kDate;
  h.empl_sbs_no = h.modifiedby_sbs_no = h.createdby_sbs_no = h.clerk_sbs_no = "1";
  // These values fill cust_sid, cust_id, the first and last name, info1, modified_date, address1
  // to address3, zip, phone1 and country_name of the CUSTOMER element; the empty fifth value is
  // the blank info1.
  e.bill_to = {"199999999957",    "57",    "Ann",      "Lee", "", kDate, "1", "1 Main St", "",
               "Springfield, IL", "62701", "555-0100", "US"};
  // Same layout for SHIPTO_CUSTOMER: "SHIPTOA" lands in info1 and "Apt 4" in address2, and the
  // empty phone leaves phone1 blank.
  e.ship_to = {"198459313", "313",   "Bob",         "Lee",   "SHIPTOA", kDate, "1",
               "2 Oak Ave", "Apt 4", "Chicago, IL", "60601", "",        "US"};
  // ShippingFee writes fee_type 9, tax_incl 1 and the name Shipng, taking its first argument as
  // tax_perc and its second as amt; OtherFee writes its first argument as fee_type, with tax_perc
  // 0 and tax_incl 0.
  e.fees = {ShippingFee("10.00", "11.00"), OtherFee("5", "2.50", "GIFTWRAP")};
  return e;
}

// Only position, item sid and quantity vary: pos fills both item_pos and orig_item_pos, and the
// fixed values land in orig_price, price, cost, tax_perc, tax_amt and item_note3 to item_note6.
SalesItem Item(const char* pos, const char* sid, const char* qty) {
  return SalesItem{pos, sid,      "20.00",   "18.00", "7.5000", "0.00", "1.60",
                   qty, "SAVE10", "Size: L", "77",    "Ground", "1"};
}

// The lines of the header and the two customers, common to both kinds after the first line.
std::initializer_list<std::string_view> kSoHead = {
    R"(<SO so_sid="1845" sbs_no="1" store_no="001" station="" so_no="WEB845" so_type="0" orig_store_no="0" orig_station="")",
    R"( trgt_store_no="0" trgt_station="" cust_sid="199999999957" addr_no="1" shipto_cust_sid="198459313" shipto_addr_no="1" cust_po_no="" status="2")",
    R"( priority="" use_vat="0" disc_perc="" disc_amt="" disc_perc_spread="" used_disc_amt="" over_tax_perc="" over_tax_perc2="")",
    R"( created_date="2014-03-05T14:07:09" modified_date="2014-03-05T14:07:09" shipping_date="" cancel_date="" note="" ref_so_sid="" cms="1")",
    R"( active="1" verified="0" held="0" cms_post_date="2014-03-05T14:07:09" pkg_no="" doc_source="0" controller="1" orig_controller="1")",
    R"( elapsed_time="20" line_pos_seq="1" used_subtotal="" used_tax="" activity_perc="100" activity_perc2="" activity_perc3="" activity_perc4="")",
    R"( activity_perc5="" detax="0" empl_sbs_no="1" empl_name="SYSADMIN" ship_method="" tax_area_name="" tax_area2_name="" web_so_type="0")",
    R"( modifiedby_sbs_no="1" modifiedby_empl_name="SYSADMIN" createdby_sbs_no="1" createdby_empl_name="SYSADMIN" clerk_sbs_no="1")",
    R"( clerk_name="SYSADMIN" clerk_sbs_no2="" clerk_name2="" clerk_sbs_no3="" clerk_name3="" clerk_sbs_no4="" clerk_name4="" clerk_sbs_no5="")",
    R"( clerk_name5=""> <CUSTOMER cust_sid="199999999957" cust_id="57" store_no="" station="" first_name="Ann" last_name="Lee" price_lvl="1")",
    R"( detax="1" info1="" info2="" modified_date="2014-03-05T14:07:09" sbs_no="1" cms="1" company_name="" title="" tax_area_name="" shipping="0")",
    R"( address1="1 Main St" address2="" address3="Springfield, IL" address4="" address5="" address6="" zip="62701" phone1="555-0100")",
    R"( phone2="" country_name="US"/>)",
    R"( <SHIPTO_CUSTOMER cust_sid="198459313" cust_id="313" store_no="" station="" first_name="Bob" last_name="Lee" price_lvl="1")",
    R"( detax="1" info1="SHIPTOA" info2="" modified_date="2014-03-05T14:07:09" sbs_no="1" cms="1" company_name="" title="" tax_area_name="" shipping="0")",
    R"( address1="2 Oak Ave" address2="Apt 4" address3="Chicago, IL" address4="" address5="" address6="" zip="60601" phone1="")",
    R"( phone2="" country_name="US"/>)",
};

TEST(SalesElement, SalesOrderDocumentWithThreeItemsAndTwoFees) {
  SalesElement order = Order(SalesKind::kSalesOrder);
  // SalesHead ends with the opening items tag, so the item texts appended after it fall inside
  // that section.
  std::string body = SalesHead(order);
  body += SalesItemText(SalesKind::kSalesOrder, Item("1", "1001", "2"));
  // The quantity is copied as given, so ".5" comes out as ord_qty=".5" with no leading zero.
  body += SalesItemText(SalesKind::kSalesOrder, Item("2", "1002", ".5"));
  body += SalesItemText(SalesKind::kSalesOrder, Item("3", "1003", "1"));
  Document doc(DocumentKind::kSalesOrders);
  // Together with the document kind, AddSales and Close wrap the body in the SO, SOS and DOCUMENT
  // elements and the XML declaration shown in expected.
  AddSales(doc, SalesKind::kSalesOrder, body);
  doc.Close();

  // CrLfLines ends every given line with "\r\n"; the invoice test adds the same ending by hand for
  // the header lines it reuses.
  std::string expected =
      CrLfLines({R"(<?xml version="1.0" encoding="UTF-8"?>)", "<DOCUMENT>", "<SOS>"});
  // kSoHead holds the header and both customer elements; the CUSTOMER element starts on the
  // header's last line, right after its closing bracket.
  expected += CrLfLines(kSoHead);
  // An empty section still appears as an opening and a closing tag on two lines. Each item's
  // closing tag shares a line with the next item's opening tag, and blank lines separate the final
  // closing tags.
  expected += CrLfLines({
      " <SO_SUPPLS>",
      " </SO_SUPPLS>",
      " <SO_COMMENTS>",
      " </SO_COMMENTS>",
      " <SO_INSTRS>",
      " </SO_INSTRS>",
      " <SO_FEES>",
      R"( <SO_FEE fee_type="9" tax_perc="10.00" tax_incl="1" amt="11.00" used_amt="" fee_name="Shipng"/>)",
      R"( <SO_FEE fee_type="5" tax_perc="0" tax_incl="0" amt="2.50" used_amt="" fee_name="GIFTWRAP"/>)",
      " </SO_FEES>",
      " <SO_TENDERS>",
      " </SO_TENDERS>",
      " <SO_DEPSTS>",
      " </SO_DEPSTS>",
      " <SO_HISTS>",
      " </SO_HISTS>",
      " <SO_ITEMS>",
      R"( <SO_ITEM item_pos="1" item_sid="1001" orig_price="20.00" orig_tax_amt="0")",
      R"( price="18.00" cost="7.5000" tax_code="0" tax_perc="0.00" tax_amt="1.60" tax_code2="" tax_perc2="")",
      R"( tax_amt2="" ord_qty="2" sent_qty="0" price_lvl="1" sched_no="" comm_code="" spif="")",
      R"( scan_upc="" serial_no="" lot_number="" kit_flag="0" pkg_item_sid="" pkg_seq_no="")",
      R"( orig_cmpnt_item_sid="" detax="0" usr_disc_perc="0" shipto_cust_sid="" shipto_addr_no="")",
      R"( pkg_no="" udf_value1="" udf_value2="" udf_value3="" udf_value4="" activity_perc="100")",
      R"( activity_perc2="" activity_perc3="" activity_perc4="" activity_perc5="" orig_item_pos="1")",
      R"( promo_flag="0" item_note1="" item_note2="" item_note3="SAVE10" item_note4="Size: L" item_note5="77")",
      R"( item_note6="Ground" item_note7="" item_note8="" item_note9="" item_note10="" alt_upc="")",
      R"( alt_alu="" alt_cost="" alt_vend_code="" empl_sbs_no="1" empl_name="SYSADMIN" tax_area2_name="")",
      R"( disc_reason_name="" empl_sbs_no2="" empl_name2="" empl_sbs_no3="" empl_name3="" empl_sbs_no4="")",
      R"( empl_name4="" empl_sbs_no5="" empl_name5="" ship_method="">)",
      R"( </SO_ITEM> <SO_ITEM item_pos="2" item_sid="1002" orig_price="20.00" orig_tax_amt="0")",
      R"( price="18.00" cost="7.5000" tax_code="0" tax_perc="0.00" tax_amt="1.60" tax_code2="" tax_perc2="")",
      R"( tax_amt2="" ord_qty=".5" sent_qty="0" price_lvl="1" sched_no="" comm_code="" spif="")",
      R"( scan_upc="" serial_no="" lot_number="" kit_flag="0" pkg_item_sid="" pkg_seq_no="")",
      R"( orig_cmpnt_item_sid="" detax="0" usr_disc_perc="0" shipto_cust_sid="" shipto_addr_no="")",
      R"( pkg_no="" udf_value1="" udf_value2="" udf_value3="" udf_value4="" activity_perc="100")",
      R"( activity_perc2="" activity_perc3="" activity_perc4="" activity_perc5="" orig_item_pos="2")",
      R"( promo_flag="0" item_note1="" item_note2="" item_note3="SAVE10" item_note4="Size: L" item_note5="77")",
      R"( item_note6="Ground" item_note7="" item_note8="" item_note9="" item_note10="" alt_upc="")",
      R"( alt_alu="" alt_cost="" alt_vend_code="" empl_sbs_no="1" empl_name="SYSADMIN" tax_area2_name="")",
      R"( disc_reason_name="" empl_sbs_no2="" empl_name2="" empl_sbs_no3="" empl_name3="" empl_sbs_no4="")",
      R"( empl_name4="" empl_sbs_no5="" empl_name5="" ship_method="">)",
      R"( </SO_ITEM> <SO_ITEM item_pos="3" item_sid="1003" orig_price="20.00" orig_tax_amt="0")",
      R"( price="18.00" cost="7.5000" tax_code="0" tax_perc="0.00" tax_amt="1.60" tax_code2="" tax_perc2="")",
      R"( tax_amt2="" ord_qty="1" sent_qty="0" price_lvl="1" sched_no="" comm_code="" spif="")",
      R"( scan_upc="" serial_no="" lot_number="" kit_flag="0" pkg_item_sid="" pkg_seq_no="")",
      R"( orig_cmpnt_item_sid="" detax="0" usr_disc_perc="0" shipto_cust_sid="" shipto_addr_no="")",
      R"( pkg_no="" udf_value1="" udf_value2="" udf_value3="" udf_value4="" activity_perc="100")",
      R"( activity_perc2="" activity_perc3="" activity_perc4="" activity_perc5="" orig_item_pos="3")",
      R"( promo_flag="0" item_note1="" item_note2="" item_note3="SAVE10" item_note4="Size: L" item_note5="77")",
      R"( item_note6="Ground" item_note7="" item_note8="" item_note9="" item_note10="" alt_upc="")",
      R"( alt_alu="" alt_cost="" alt_vend_code="" empl_sbs_no="1" empl_name="SYSADMIN" tax_area2_name="")",
      R"( disc_reason_name="" empl_sbs_no2="" empl_name2="" empl_sbs_no3="" empl_name3="" empl_sbs_no4="")",
      R"( empl_name4="" empl_sbs_no5="" empl_name5="" ship_method="">)",
      " </SO_ITEM>",
      "</SO_ITEMS>",
      "",
      "</SO>",
      "",
      "</SOS>",
      "",
      "</DOCUMENT>",
  });
  // The whole text is compared, so any change to an attribute's spacing, order or line end fails
  // here.
  EXPECT_EQ(doc.Text(), expected);
}

TEST(SalesElement, SalesOrderDepositAndHistoryStandBeforeTheirClosingTags) {
  SalesElement order = Order(SalesKind::kSalesOrder);
  // The deposit's first value becomes invc_sid of both SO_DEPST and SO_HIST, and its second value
  // becomes their created_date.
  order.deposit = Deposit{"5558674201", kDate};
  const std::string head = SalesHead(order);
  // Cutting from the fee section's closing tag to the end also pins that SalesHead stops right
  // after the opening items tag.
  const std::string tail = head.substr(head.find(" </SO_FEES>"));
  // With a deposit, the deposit and history elements each share one line with their section's
  // closing tag, while the empty tender section keeps two lines.
  EXPECT_EQ(
      tail,
      CrLfLines({
          " </SO_FEES>",
          " <SO_TENDERS>",
          " </SO_TENDERS>",
          " <SO_DEPSTS>",
          R"(<SO_DEPST invc_sid="5558674201" depst_used="0" created_date="2014-03-05T14:07:09" /> </SO_DEPSTS>)",
          " <SO_HISTS>",
          R"(<SO_HIST invc_sid="5558674201" created_date="2014-03-05T14:07:09"/> </SO_HISTS>)",
          " <SO_ITEMS>",
      }));
}

TEST(SalesElement, InvoiceWithTenderAndOneItem) {
  SalesElement invoice = Order(SalesKind::kInvoice);
  // Keeping only the first fee leaves just the shipping fee.
  invoice.fees.resize(1);
  // The amount is taken as text and written as both taken and amt of the single INVC_TENDER, which
  // also carries tender_type 2 and crd_name WEB.
  invoice.tender_amount = "47.60";
  std::string body = SalesHead(invoice);
  body += SalesItemText(SalesKind::kInvoice, Item("1", "1001", "2"));
  Document doc(DocumentKind::kInvoices);
  AddSales(doc, SalesKind::kInvoice, body);
  doc.Close();

  // An invoice renames the first two header lines (INVOICE, invc_sid, invc_no, invc_type) and
  // writes status 0 where the sales order writes 2.
  std::string expected = CrLfLines(
      {R"(<?xml version="1.0" encoding="UTF-8"?>)", "<DOCUMENT>", "<INVOICES>",
       R"(<INVOICE invc_sid="1845" sbs_no="1" store_no="001" station="" invc_no="WEB845" invc_type="0" orig_store_no="0" orig_station="")",
       R"( trgt_store_no="0" trgt_station="" cust_sid="199999999957" addr_no="1" shipto_cust_sid="198459313" shipto_addr_no="1" cust_po_no="" status="0")"});
  // After those two lines the invoice header matches the sales order's, so the rest of kSoHead is
  // appended with CRLF endings.
  for (auto line = kSoHead.begin() + 2; line != kSoHead.end(); ++line) {
    expected += std::string(*line) + "\r\n";
  }
  // The invoice sections differ: INVC_EXTRAS stands where SO_INSTRS does, there are no deposit or
  // history sections, the first four section tags have no leading space, and the item's quantity
  // attribute is qty rather than ord_qty.
  expected += CrLfLines({
      "<INVC_SUPPLS>",
      "</INVC_SUPPLS>",
      "<INVC_COMMENTS>",
      "</INVC_COMMENTS>",
      "<INVC_EXTRAS>",
      "</INVC_EXTRAS>",
      "<INVC_FEES>",
      R"( <INVC_FEE fee_type="9" tax_perc="10.00" tax_incl="1" amt="11.00" used_amt="" fee_name="Shipng"/>)",
      " </INVC_FEES>",
      " <INVC_TENDERS>",
      R"(<INVC_TENDER tender_type="2" tender_no="1" taken="47.60" given="0" amt="47.60")"
      R"( doc_no="" auth="" reference="" chk_company="" chk_first_name="" chk_last_name="" chk_work_phone="" chk_home_phone="" chk_state_code="" chk_dl="" chk_dl_exp_date="" chk_dob_date="" crd_exp_month="" crd_exp_year="")"
      R"( crd_normal_sale="1" crd_contr_no="" crd_present="0" crd_zip="" crd_proc_fee="" gft_crd_trace_no="" gft_crd_int_ref_no="" gft_crd_balance="" charge_net_days="")"
      R"( charge_disc_days="" charge_disc_perc="" pmt_date="" pmt_remark="" matched="0" manual_name="" manual_remark="" transaction_id="" avs_code="0" chk_type="0" cashback_amt="" l2_result_code="")"
      R"( signature_map="" orig_crd_name="" tender_state="0" failure_msg="" proc_date="" orig_currency_name="" eftdata0="" eftdata1="" eftdata2="" eftdata3="" eftdata4="" eftdata5="" eftdata6="" eftdata7="" eftdata8="" eftdata9="" cardholder_name="")"
      R"( give_rate="" take_rate="" base_taken="" base_given="" cent_txn_id="" balance_remaining="" cent_commit_txn="0" crd_name="WEB" currency_name=""/> </INVC_TENDERS>)",
      " <INVC_ITEMS>",
      R"( <INVC_ITEM item_pos="1" item_sid="1001" orig_price="20.00" orig_tax_amt="0")",
      R"( price="18.00" cost="7.5000" tax_code="0" tax_perc="0.00" tax_amt="1.60" tax_code2="" tax_perc2="")",
      R"( tax_amt2="" qty="2" sent_qty="0" price_lvl="1" sched_no="" comm_code="" spif="")",
      R"( scan_upc="" serial_no="" lot_number="" kit_flag="0" pkg_item_sid="" pkg_seq_no="")",
      R"( orig_cmpnt_item_sid="" detax="0" usr_disc_perc="0" shipto_cust_sid="" shipto_addr_no="")",
      R"( pkg_no="" udf_value1="" udf_value2="" udf_value3="" udf_value4="" activity_perc="100")",
      R"( activity_perc2="" activity_perc3="" activity_perc4="" activity_perc5="" orig_item_pos="1")",
      R"( promo_flag="0" item_note1="" item_note2="" item_note3="SAVE10" item_note4="Size: L" item_note5="77")",
      R"( item_note6="Ground" item_note7="" item_note8="" item_note9="" item_note10="" alt_upc="")",
      R"( alt_alu="" alt_cost="" alt_vend_code="" empl_sbs_no="1" empl_name="SYSADMIN" tax_area2_name="")",
      R"( disc_reason_name="" empl_sbs_no2="" empl_name2="" empl_sbs_no3="" empl_name3="" empl_sbs_no4="")",
      R"( empl_name4="" empl_sbs_no5="" empl_name5="" ship_method="">)",
      " </INVC_ITEM>",
      "</INVC_ITEMS>",
      "",
      "</INVOICE>",
      "",
      "</INVOICES>",
      "",
      "</DOCUMENT>",
  });
  EXPECT_EQ(doc.Text(), expected);
}

TEST(SalesElement, RegistryAndEdiVariantsFillTheirHeaderAttributes) {
  SalesElement order = Order(SalesKind::kSalesOrder);
  // SalesHead copies each of these header fields into its own attribute; the neighbours in each
  // search string fix where that attribute sits.
  order.header.cust_po_no = "Wedding";
  order.header.note = "Ann and Bob";
  order.header.pkg_no = "77";
  order.header.disc_perc = "5.00";
  order.header.disc_amt = "1.00";
  const std::string head = SalesHead(order);
  // The line end after status="2" is part of the search, so cust_po_no must stay right before the
  // last attribute of the header's second line.
  EXPECT_NE(head.find(R"( cust_po_no="Wedding" status="2")"
                      "\r\n"),
            std::string::npos);
  EXPECT_NE(head.find(R"( use_vat="0" disc_perc="5.00" disc_amt="1.00" )"), std::string::npos);
  EXPECT_NE(head.find(R"( note="Ann and Bob" ref_so_sid="" )"), std::string::npos);
  EXPECT_NE(head.find(R"( pkg_no="77" doc_source="0" )"), std::string::npos);
}

}  // namespace
}  // namespace quorb

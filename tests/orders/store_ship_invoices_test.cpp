// The invoices of the store-ship builder: the deposit invoice that books a sales order's gift
// voucher, and the invoice that replaces the sales order with AsInvoice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "documents_fixture.h"
#include "ecm/deposit_invoice.h"
#include "orders/store_ship_documents.h"
#include "support/crlf_lines.h"
#include "support/expected_item.h"

namespace quorb {
namespace {

using testing::CrLfLines;
using testing::DocumentsFixture;
using ::testing::HasSubstr;
using testing::ItemLines;
using testing::OrderLine;

// The stamp expected in archived document and log names.
constexpr const char* kStamp = "03-15-2024-14-05-09";

// A non-zero giftvoucher_discount_total gives the sales order a deposit entry and a history entry.
// It also gives a separate deposit invoice in Invoice.xml, and all three share one newly drawn
// invoice SID.
TEST(StoreShipDocuments, AGiftVoucherBecomesADepositInvoice) {
  DocumentsFixture f;
  // The second order's voucher is 0, so it must produce neither entries nor a SID. The ampersand
  // in the first name checks escaping inside the deposit invoice.
  f.Load({OrderLine().Set("giftvoucher_discount_total", "15").Set("BTFirstName", "Ann & Jo"),
          OrderLine().Set("OrderNumber", "100000846").Set("giftvoucher_discount_total", "0")});
  // Mapping customer 57 shows that the mapped SID is used in both the SO and the deposit invoice.
  f.lookups.mapped_customers["57"] = "8100000000001";
  CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                   kDepositInvoiceTemplate);

  // Both orders go into the one SO.xml.
  const std::string so = f.Inbound("SO.xml");
  // The deposit and history entries sit on the same line as their closing tags, unlike the empty
  // collections, which keep one tag per line.
  EXPECT_THAT(
      so,
      HasSubstr(CrLfLines({
          " <SO_DEPSTS>",
          R"(<SO_DEPST invc_sid="555000000000000001" depst_used="0" created_date="2014-03-05T14:07:09" /> </SO_DEPSTS>)",
          " <SO_HISTS>",
          R"(<SO_HIST invc_sid="555000000000000001" created_date="2014-03-05T14:07:09"/> </SO_HISTS>)",
          " <SO_ITEMS>",
      })));
  // The second order has no voucher: empty collections, no second SID taken.
  EXPECT_THAT(
      so, HasSubstr(CrLfLines({" <SO_DEPSTS>", " </SO_DEPSTS>", " <SO_HISTS>", " </SO_HISTS>"})));
  // Only the voucher order drew a SID from the lookups.
  EXPECT_EQ(f.lookups.new_sids.size(), 1u);
  // The first order's header carries the mapped SID with address number 1.
  EXPECT_THAT(so, HasSubstr(R"(cust_sid="8100000000001" addr_no="1")"));

  // In the deposit invoice, invc_no is the bare order number, while so_no and so_sid tie it to the
  // sales order. The voucher total 15 is written as 15.00, once as an SODEP fee of type -2 and
  // once as a tender of type 10. Both customers carry names and SIDs but empty addresses, and "Ann
  // &amp; Jo" shows the same escaping as the SO.
  const std::string expected_deposits = CrLfLines({
      R"(<?xml version="1.0" encoding="UTF-8"?>)",
      "<DOCUMENT>",
      "<INVOICES>",
      R"(<INVOICE invc_sid="555000000000000001" sbs_no="1" store_no="0" invc_no="100000845" invc_type="0" hisec_type="" status="0" proc_status="32")",
      R"( cust_sid="8100000000001" addr_no="1" shipto_cust_sid="191000008459313" shipto_addr_no="1" station="" workstation="1" orig_store_no="1" orig_station="")",
      R"( use_vat="0" vat_options="" so_no="WEB100000845" so_sid="1100000845" cust_po_no="" note="" disc_perc="" disc_amt="" disc_perc_spread="")",
      R"( over_tax_perc="" over_tax_perc2="" tax_reb_perc="" tax_reb_amt="" rounding_offset="" created_date="2014-03-05T14:07:09" modified_date="2014-03-05T14:07:09" post_date="2014-03-05T14:07:09")",
      R"( tracking_no="" ref_invc_sid="" audited="0" ws_seq_no="" cust_fld="" held="0" drawer_no="1" controller="1" orig_controller="1" elapsed_time="" till_name="")",
      R"( activity_perc="" activity_perc2="" activity_perc3="" activity_perc4="" activity_perc5="" eft_invc_no="" detax="0" doc_ref_no="" fiscal_doc_id="")",
      R"( subloc_code="" subloc_id="" ship_perc="" trans_disc_amt="" empl_sbs_no="1" empl_name="SYSADMIN" tax_area_name="" tax_area2_name="" ref_invc_no="")",
      R"( ref_invc_created_date="" createdby_sbs_no="1" createdby_empl_name="SYSADMIN" modifiedby_sbs_no="1" modifiedby_empl_name="SYSADMIN")",
      R"( clerk_sbs_no="" clerk_name="" clerk_sbs_no2="" clerk_name2="" clerk_sbs_no3="" clerk_name3="" clerk_sbs_no4="" clerk_name4="" clerk_sbs_no5="" clerk_name5="")",
      R"( disbur_reason_type="" disbur_reason_name="" doc_reason_code="">)",
      R"(<CUSTOMER cust_sid="8100000000001" cust_id="57" store_no="1" station="" first_name="Ann &amp; Jo" last_name="Lee" price_lvl="" detax="0" info1="" info2="")",
      R"( modified_date="2014-03-05T14:07:09" sbs_no="1" cms="1" company_name="" title="" tax_area_name="" shipping="0" address1="" address2="" address3="" address4="")",
      R"( address5="" address6="" zip="" phone1="" phone2="" country_name=""/>)",
      R"(<SHIPTO_CUSTOMER cust_sid="191000008459313" cust_id="313" store_no="1" station="" first_name="Bob" last_name="Lee" price_lvl="" detax="0" info1="")",
      R"( info2="" modified_date="2014-03-05T14:07:09" sbs_no="1" cms="1" company_name="" title="" tax_area_name="" shipping="0" address1="" address2="" address3="")",
      R"( address4="" address5="" address6="" zip="" phone1="" phone2="" country_name=""/>)",
      "<INVC_SUPPLS>",
      "</INVC_SUPPLS>",
      "<INVC_COMMENTS>",
      "</INVC_COMMENTS>",
      "<INVC_EXTRAS>",
      "</INVC_EXTRAS>",
      "<INVC_FEES>",
      R"(<INVC_FEE fee_type="-2" tax_perc="0" tax_incl="0" amt="15.00" fee_name="SODEP"/>)",
      "</INVC_FEES>",
      "<INVC_TENDERS>",
      R"(<INVC_TENDER tender_type="10" tender_no="1" taken="15.00" given="0" amt="15.00" doc_no="12345" auth="" reference="" chk_company="")",
      R"( chk_first_name="" chk_last_name="" chk_work_phone="" chk_home_phone="" chk_state_code="" chk_dl="" chk_dl_exp_date="" chk_dob_date="")",
      R"( crd_exp_month="1" crd_exp_year="30" crd_normal_sale="1" crd_contr_no="" crd_present="1" crd_zip="" crd_proc_fee="" gft_crd_trace_no="")",
      R"( gft_crd_int_ref_no="" gft_crd_balance="0" charge_net_days="" charge_disc_days="" charge_disc_perc="" pmt_date="" pmt_remark="" matched="0")",
      R"( manual_name="" manual_remark="" transaction_id="" avs_code="0" chk_type="0" cashback_amt="" l2_result_code="" signature_map="" orig_crd_name="")",
      R"( tender_state="0" failure_msg="" proc_date="" orig_currency_name="DOLLARS" eftdata0="" eftdata1="" eftdata2="" eftdata3="" eftdata4="")",
      R"( eftdata5="" eftdata6="" eftdata7="" eftdata8="" eftdata9="" cardholder_name="" give_rate="" take_rate="" base_taken="" base_given="")",
      R"( cent_txn_id="" balance_remaining="" cent_commit_txn="0" crd_name="" currency_name="DOLLARS" />)",
      "</INVC_TENDERS>",
      "<INVC_ITEMS>",
      "</INVC_ITEMS>",
      "</INVOICE>",
      "</INVOICES>",
      "</DOCUMENT>",
  });
  // The inbound and archived copies must match exactly.
  EXPECT_EQ(f.Inbound("Invoice.xml"), expected_deposits);
  EXPECT_EQ(f.Archived(std::string("Invoice - ") + kStamp + ".xml"), expected_deposits);
}

// With AsInvoice the order becomes an invoice instead of a sales order, paid by one tender named
// WEB.
TEST(StoreShipDocuments, AsInvoiceTheOrderIsAnInvoicePaidWithAWebTender) {
  DocumentsFixture f;
  f.ctx.AsInvoice = true;
  f.Load({OrderLine().Set("giftvoucher_discount_total", "15")});
  CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                   kDepositInvoiceTemplate);

  // The header keeps the SO attribute set under an INVOICE tag. It reuses the SO SID as invc_sid
  // and uses status 0 where the SO has 2. Fees and tenders appear under invoice names, and the
  // tender of type 2 carries the amount taken and given 0.
  const std::string expected =
      CrLfLines({
          R"(<?xml version="1.0" encoding="UTF-8"?>)",
          "<DOCUMENT>",
          "<INVOICES>",
          R"(<INVOICE invc_sid="1100000845" sbs_no="1" store_no="001" station="" invc_no="WEB100000845" invc_type="0" orig_store_no="0" orig_station="")",
          R"( trgt_store_no="0" trgt_station="" cust_sid="199999999957" addr_no="1" shipto_cust_sid="191000008459313" shipto_addr_no="1" cust_po_no="" status="0")",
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
          R"( <SHIPTO_CUSTOMER cust_sid="191000008459313" cust_id="313" store_no="" station="" first_name="Bob" last_name="Lee" price_lvl="1")",
          R"( detax="1" info1="SHIPTOA" info2="" modified_date="2014-03-05T14:07:09" sbs_no="1" cms="1" company_name="" title="" tax_area_name="" shipping="0")",
          R"( address1="2 Oak Ave" address2="Apt 4" address3="Chicago, IL" address4="" address5="" address6="" zip="60601" phone1="")",
          R"( phone2="" country_name="US"/>)",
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
          R"(<INVC_TENDER tender_type="2" tender_no="1" taken="47.20" given="0" amt="47.20")"
          R"( doc_no="" auth="" reference="" chk_company="" chk_first_name="" chk_last_name="" chk_work_phone="" chk_home_phone="" chk_state_code="" chk_dl="" chk_dl_exp_date="" chk_dob_date="" crd_exp_month="" crd_exp_year="")"
          R"( crd_normal_sale="1" crd_contr_no="" crd_present="0" crd_zip="" crd_proc_fee="" gft_crd_trace_no="" gft_crd_int_ref_no="" gft_crd_balance="" charge_net_days="")"
          R"( charge_disc_days="" charge_disc_perc="" pmt_date="" pmt_remark="" matched="0" manual_name="" manual_remark="" transaction_id="" avs_code="0" chk_type="0" cashback_amt="" l2_result_code="")"
          R"( signature_map="" orig_crd_name="" tender_state="0" failure_msg="" proc_date="" orig_currency_name="" eftdata0="" eftdata1="" eftdata2="" eftdata3="" eftdata4="" eftdata5="" eftdata6="" eftdata7="" eftdata8="" eftdata9="" cardholder_name="")"
          R"( give_rate="" take_rate="" base_taken="" base_given="" cent_txn_id="" balance_remaining="" cent_commit_txn="0" crd_name="WEB" currency_name=""/> </INVC_TENDERS>)",
          " <INVC_ITEMS>",
      }) +
      ItemLines({.tag = "INVC_ITEM", .sid = "7200000000011"}) +
      CrLfLines({
          " </INVC_ITEM>",
          "</INVC_ITEMS>",
          "",
          "</INVOICE>",
          "",
          "</INVOICES>",
          "",
          "</DOCUMENT>",
      });
  // Only Invoice.xml is written, and the same text is archived under the Invoice stamp.
  EXPECT_EQ(f.Inbound("Invoice.xml"), expected);
  EXPECT_EQ(f.Archived(std::string("Invoice - ") + kStamp + ".xml"), expected);
  EXPECT_EQ(f.InboundFiles(), std::vector<std::string>{"Invoice.xml"});  // no SO.xml, no deposit
  // Two SIDs are drawn from the lookups in this mode.
  EXPECT_EQ(f.lookups.new_sids.size(), 2u);
  // The log is archived under an Invoice name instead of an SO name.
  EXPECT_TRUE(std::filesystem::exists(f.folders.ArchiveFolder() /
                                      (std::string("Invoice - Log - ") + kStamp + ".txt")));
  // The existence check logs its wording for invoices rather than sales orders.
  EXPECT_THAT(
      f.Messages(),
      ::testing::Contains("Invoice doesn't exist in Retail Pro. Processing Order. 100000845"));
}

}  // namespace
}  // namespace quorb

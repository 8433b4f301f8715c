/*
 * Tests for filling the deposit invoice template. FillDepositInvoice replaces each `$Name$`
 * placeholder in a template with the matching DepositInvoiceValues field, and the filled text is
 * added to a deposit-invoice Document as one piece. Replacement makes a single pass: text that
 * comes from a value is never scanned again, and unknown names are left as they are.
 */
#include "ecm/deposit_invoice.h"

#include <gtest/gtest.h>

#include "ecm/document.h"
#include "support/crlf_lines.h"

namespace quorb {
namespace {

using testing::CrLfLines;

// The created and modified times share one value, and FeeAmt equals GCAmount. So the fee and the
// tender both come out as 15.00, and GCNo appears as the tender's doc_no.
DepositInvoiceValues Values() {
  DepositInvoiceValues v;
  v.InvcSID = "5558674201";
  v.SbsNo = "1";
  v.StoreNo = "0";
  v.InvcNo = "845";
  v.CustSid = "199999999957";
  v.sCustSid = "198459313";
  v.SoNo = "WEB845";
  v.SoSid = "1845";
  // Chained assignment gives CNow and MNow the same string.
  v.CNow = v.MNow = "2014-03-05T14:07:09";
  v.FeeAmt = v.GCAmount = "15.00";
  v.GCNo = "12345";
  v.FName = "Ann";
  v.LName = "Lee";
  v.sFName = "Bob";
  v.sLName = "Lee-Shore";
  v.CustId = "57";
  v.sCustID = "313";
  return v;
}

TEST(DepositInvoice, DocumentWithTheFilledDefaultTemplate) {
  Document doc(DocumentKind::kDepositInvoices);
  // The whole filled template goes in as a single piece, between the envelope opener and the
  // closer added by Close.
  doc.Add(FillDepositInvoice(kDepositInvoiceTemplate, Values()));
  doc.Close();
  // The deposit envelope has no empty lines between its pieces, unlike the customer document. The
  // values that are not placeholders are fixed by the template itself: fee type -2 named SODEP,
  // tender type 10 and the DOLLARS currency.
  EXPECT_EQ(
      doc.Text(),
      CrLfLines({
          R"(<?xml version="1.0" encoding="UTF-8"?>)",
          "<DOCUMENT>",
          "<INVOICES>",
          R"(<INVOICE invc_sid="5558674201" sbs_no="1" store_no="0" invc_no="845" invc_type="0" hisec_type="" status="0" proc_status="32")",
          R"( cust_sid="199999999957" addr_no="1" shipto_cust_sid="198459313" shipto_addr_no="1" station="" workstation="1" orig_store_no="1" orig_station="")",
          R"( use_vat="0" vat_options="" so_no="WEB845" so_sid="1845" cust_po_no="" note="" disc_perc="" disc_amt="" disc_perc_spread="")",
          R"( over_tax_perc="" over_tax_perc2="" tax_reb_perc="" tax_reb_amt="" rounding_offset="" created_date="2014-03-05T14:07:09" modified_date="2014-03-05T14:07:09" post_date="2014-03-05T14:07:09")",
          R"( tracking_no="" ref_invc_sid="" audited="0" ws_seq_no="" cust_fld="" held="0" drawer_no="1" controller="1" orig_controller="1" elapsed_time="" till_name="")",
          R"( activity_perc="" activity_perc2="" activity_perc3="" activity_perc4="" activity_perc5="" eft_invc_no="" detax="0" doc_ref_no="" fiscal_doc_id="")",
          R"( subloc_code="" subloc_id="" ship_perc="" trans_disc_amt="" empl_sbs_no="1" empl_name="SYSADMIN" tax_area_name="" tax_area2_name="" ref_invc_no="")",
          R"( ref_invc_created_date="" createdby_sbs_no="1" createdby_empl_name="SYSADMIN" modifiedby_sbs_no="1" modifiedby_empl_name="SYSADMIN")",
          R"( clerk_sbs_no="" clerk_name="" clerk_sbs_no2="" clerk_name2="" clerk_sbs_no3="" clerk_name3="" clerk_sbs_no4="" clerk_name4="" clerk_sbs_no5="" clerk_name5="")",
          R"( disbur_reason_type="" disbur_reason_name="" doc_reason_code="">)",
          R"(<CUSTOMER cust_sid="199999999957" cust_id="57" store_no="1" station="" first_name="Ann" last_name="Lee" price_lvl="" detax="0" info1="" info2="")",
          R"( modified_date="2014-03-05T14:07:09" sbs_no="1" cms="1" company_name="" title="" tax_area_name="" shipping="0" address1="" address2="" address3="" address4="")",
          R"( address5="" address6="" zip="" phone1="" phone2="" country_name=""/>)",
          R"(<SHIPTO_CUSTOMER cust_sid="198459313" cust_id="313" store_no="1" station="" first_name="Bob" last_name="Lee" price_lvl="" detax="0" info1="")",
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
      }));
}

// Trace of `$$SbsNo$`: the first `$` opens an empty name that matches no field, so it is kept.
// `$SbsNo$` then becomes 1, and the result is `$1`.
TEST(DepositInvoice, EditedTemplatesAndValuesThatLookLikePlaceholders) {
  DepositInvoiceValues v = Values();
  // The value itself looks like a placeholder. Because replacement is a single pass, it must come
  // out literally.
  v.FName = "$LName$";  // from the web store: written as it is, never replaced again
  EXPECT_EQ(
      FillDepositInvoice("<X a=\"$FName$\" b=\"$sLName$\" c=\"$Unknown$\" d=\"$$SbsNo$\"/>", v),
      "<X a=\"$LName$\" b=\"Lee-Shore\" c=\"$Unknown$\" d=\"$1\"/>");
  // The placeholders are adjacent and their names differ only by a leading `s` or by letter case,
  // yet each is matched as a whole name. `CustSid` is not found inside `sCustSid`.
  EXPECT_EQ(FillDepositInvoice("$CustSid$$sCustSid$$CustId$$sCustID$", v),
            "199999999957198459313"
            "57313");
}

}  // namespace
}  // namespace quorb

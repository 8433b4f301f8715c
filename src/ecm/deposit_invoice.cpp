/*
 * Holds the text of a deposit invoice document and fills it for one invoice. The template is fixed
 * XML with CRLF line ends and placeholders written as a name between two "$" signs.
 * FillDepositInvoice walks the template once, copying plain text and swapping each known
 * placeholder for the matching field of DepositInvoiceValues. Several placeholders occur more than
 * once, such as $CustSid$, $SbsNo$ and $MNow$, and every occurrence gets the same value. A "$"
 * that starts no known name is copied unchanged.
 */
#include "ecm/deposit_invoice.h"

#include <array>
#include <utility>

namespace quorb {

// clang-format off
const std::string_view kDepositInvoiceTemplate =
    R"(<INVOICE invc_sid="$InvcSID$" sbs_no="$SbsNo$" store_no="$StoreNo$" invc_no="$InvcNo$" invc_type="0" hisec_type="" status="0" proc_status="32")" "\r\n"
    R"( cust_sid="$CustSid$" addr_no="1" shipto_cust_sid="$sCustSid$" shipto_addr_no="1" station="" workstation="1" orig_store_no="1" orig_station="")" "\r\n"
    R"( use_vat="0" vat_options="" so_no="$SoNo$" so_sid="$SoSid$" cust_po_no="" note="" disc_perc="" disc_amt="" disc_perc_spread="")" "\r\n"
    R"( over_tax_perc="" over_tax_perc2="" tax_reb_perc="" tax_reb_amt="" rounding_offset="" created_date="$CNow$" modified_date="$MNow$" post_date="$CNow$")" "\r\n"
    R"( tracking_no="" ref_invc_sid="" audited="0" ws_seq_no="" cust_fld="" held="0" drawer_no="1" controller="1" orig_controller="1" elapsed_time="" till_name="")" "\r\n"
    R"( activity_perc="" activity_perc2="" activity_perc3="" activity_perc4="" activity_perc5="" eft_invc_no="" detax="0" doc_ref_no="" fiscal_doc_id="")" "\r\n"
    R"( subloc_code="" subloc_id="" ship_perc="" trans_disc_amt="" empl_sbs_no="1" empl_name="SYSADMIN" tax_area_name="" tax_area2_name="" ref_invc_no="")" "\r\n"
    R"( ref_invc_created_date="" createdby_sbs_no="1" createdby_empl_name="SYSADMIN" modifiedby_sbs_no="1" modifiedby_empl_name="SYSADMIN")" "\r\n"
    R"( clerk_sbs_no="" clerk_name="" clerk_sbs_no2="" clerk_name2="" clerk_sbs_no3="" clerk_name3="" clerk_sbs_no4="" clerk_name4="" clerk_sbs_no5="" clerk_name5="")" "\r\n"
    R"( disbur_reason_type="" disbur_reason_name="" doc_reason_code="">)" "\r\n"
    R"(<CUSTOMER cust_sid="$CustSid$" cust_id="$CustId$" store_no="1" station="" first_name="$FName$" last_name="$LName$" price_lvl="" detax="0" info1="" info2="")" "\r\n"
    R"( modified_date="$MNow$" sbs_no="$SbsNo$" cms="1" company_name="" title="" tax_area_name="" shipping="0" address1="" address2="" address3="" address4="")" "\r\n"
    R"( address5="" address6="" zip="" phone1="" phone2="" country_name=""/>)" "\r\n"
    R"(<SHIPTO_CUSTOMER cust_sid="$sCustSid$" cust_id="$sCustID$" store_no="1" station="" first_name="$sFName$" last_name="$LName$" price_lvl="" detax="0" info1="")" "\r\n"
    R"( info2="" modified_date="$MNow$" sbs_no="$SbsNo$" cms="1" company_name="" title="" tax_area_name="" shipping="0" address1="" address2="" address3="")" "\r\n"
    R"( address4="" address5="" address6="" zip="" phone1="" phone2="" country_name=""/>)" "\r\n"
    R"(<INVC_SUPPLS>)" "\r\n"
    R"(</INVC_SUPPLS>)" "\r\n"
    R"(<INVC_COMMENTS>)" "\r\n"
    R"(</INVC_COMMENTS>)" "\r\n"
    R"(<INVC_EXTRAS>)" "\r\n"
    R"(</INVC_EXTRAS>)" "\r\n"
    R"(<INVC_FEES>)" "\r\n"
    R"(<INVC_FEE fee_type="-2" tax_perc="0" tax_incl="0" amt="$FeeAmt$" fee_name="SODEP"/>)" "\r\n"
    R"(</INVC_FEES>)" "\r\n"
    R"(<INVC_TENDERS>)" "\r\n"
    R"(<INVC_TENDER tender_type="10" tender_no="1" taken="$GCAmount$" given="0" amt="$GCAmount$" doc_no="$GCNo$" auth="" reference="" chk_company="")" "\r\n"
    R"( chk_first_name="" chk_last_name="" chk_work_phone="" chk_home_phone="" chk_state_code="" chk_dl="" chk_dl_exp_date="" chk_dob_date="")" "\r\n"
    R"( crd_exp_month="1" crd_exp_year="30" crd_normal_sale="1" crd_contr_no="" crd_present="1" crd_zip="" crd_proc_fee="" gft_crd_trace_no="")" "\r\n"
    R"( gft_crd_int_ref_no="" gft_crd_balance="0" charge_net_days="" charge_disc_days="" charge_disc_perc="" pmt_date="" pmt_remark="" matched="0")" "\r\n"
    R"( manual_name="" manual_remark="" transaction_id="" avs_code="0" chk_type="0" cashback_amt="" l2_result_code="" signature_map="" orig_crd_name="")" "\r\n"
    R"( tender_state="0" failure_msg="" proc_date="" orig_currency_name="DOLLARS" eftdata0="" eftdata1="" eftdata2="" eftdata3="" eftdata4="")" "\r\n"
    R"( eftdata5="" eftdata6="" eftdata7="" eftdata8="" eftdata9="" cardholder_name="" give_rate="" take_rate="" base_taken="" base_given="")" "\r\n"
    R"( cent_txn_id="" balance_remaining="" cent_commit_txn="0" crd_name="" currency_name="DOLLARS" />)" "\r\n"
    R"(</INVC_TENDERS>)" "\r\n"
    R"(<INVC_ITEMS>)" "\r\n"
    R"(</INVC_ITEMS>)" "\r\n"
    R"(</INVOICE>)";
// clang-format on

std::string FillDepositInvoice(std::string_view template_text, const DepositInvoiceValues& v) {
  // Each name maps to a pointer into `v`, so the values are read in place and `v` must outlive
  // this call. No name is a prefix of another, because each ends in "$" and holds no other "$", so
  // the first name that fits is the only one.
  const std::array<std::pair<std::string_view, const std::string*>, 19> placeholders = {{
      {"$InvcSID$", &v.InvcSID}, {"$SbsNo$", &v.SbsNo},     {"$StoreNo$", &v.StoreNo},
      {"$InvcNo$", &v.InvcNo},   {"$CustSid$", &v.CustSid}, {"$sCustSid$", &v.sCustSid},
      {"$SoNo$", &v.SoNo},       {"$SoSid$", &v.SoSid},     {"$CNow$", &v.CNow},
      {"$MNow$", &v.MNow},       {"$FeeAmt$", &v.FeeAmt},   {"$GCAmount$", &v.GCAmount},
      {"$GCNo$", &v.GCNo},       {"$FName$", &v.FName},     {"$LName$", &v.LName},
      {"$sFName$", &v.sFName},   {"$sLName$", &v.sLName},   {"$CustId$", &v.CustId},
      {"$sCustID$", &v.sCustID},
  }};
  // One scan of the template: the placeholders do not overlap, so this gives what replacing
  // them one after the other does, except that a value is never scanned again.
  std::string out;
  // A capacity hint so that modest values fit without regrowth; longer values only make the string
  // grow.
  out.reserve(template_text.size() + 256);
  size_t pos = 0;
  // `pos` always marks the first template character not yet copied or consumed.
  while (pos < template_text.size()) {
    const size_t dollar = template_text.find('$', pos);
    // No more "$": the loop ends and the rest is copied after it.
    if (dollar == std::string_view::npos) break;
    // Copies the plain text between the last consumed position and this "$".
    out.append(template_text.substr(pos, dollar - pos));
    // Assumes no placeholder matches; a match moves `pos` past the whole name.
    pos = dollar + 1;
    const std::string_view rest = template_text.substr(dollar);
    bool replaced = false;
    for (const auto& [name, value] : placeholders) {
      // substr clamps to what remains, so a "$" near the end compares a shorter text and simply
      // fails to match.
      if (rest.substr(0, name.size()) == name) {
        // The value is appended and never scanned again, so a value holding "$SoNo$" stays as
        // written.
        out += *value;
        pos = dollar + name.size();
        replaced = true;
        break;
      }
    }
    // An unknown name keeps its "$", and scanning goes on from the next character: "$Foo$" is
    // copied as is, its second "$" starting a new check.
    if (!replaced) out.push_back('$');
  }
  // Adds whatever follows the last "$", e.g. the closing part of the document after its last
  // placeholder.
  if (pos < template_text.size()) out.append(template_text.substr(pos));
  return out;
}

}  // namespace quorb

/*
 * Writes the SO and INVOICE elements that sales orders, invoices and EDI sales orders share. A
 * SalesElement gives the header, two customers, fees, and either a tender amount for an invoice or
 * an optional deposit for a sales order. SalesHead turns it into one text from the start tag
 * through the opening items line, and SalesItemText writes each item. SalesClosingPieces or
 * AddSales then finishes the element in a Document. The kind decides only the tag, a few attribute
 * names and which blocks appear; most attributes are fixed literals.
 */
#include "ecm/sales_element.h"

#include "ecm/document.h"
#include "ecm/tag_writer.h"

namespace quorb {

using ecm_internal::StartTag;

namespace {

// Every kind other than kInvoice takes the sales order tags and attribute names.
bool IsInvoice(SalesKind kind) {
  return kind == SalesKind::kInvoice;
}

// Only doc_sid, doc_no and a few other header fields vary; the rest are fixed texts. Status is "0"
// for an invoice and "2" for a sales order. The start tag ends with ">" and no line break, so the
// CUSTOMER child that SalesHead appends next follows on the same line.
std::string HeaderStartTag(SalesKind kind, const SalesHeader& h) {
  const bool invoice = IsInvoice(kind);
  // The sid, number and type attributes take invc_ or so_ names by kind; every other attribute has
  // one name for both.
  return StartTag(invoice ? "<INVOICE" : "<SO",
                  {
                      {{invoice ? "invc_sid" : "so_sid", h.doc_sid},
                       {"sbs_no", h.sbs_no},
                       {"store_no", h.store_no},
                       {"station", ""},
                       {invoice ? "invc_no" : "so_no", h.doc_no},
                       {invoice ? "invc_type" : "so_type", "0"},
                       {"orig_store_no", "0"},
                       {"orig_station", ""}},
                      {{"trgt_store_no", "0"},
                       {"trgt_station", ""},
                       {"cust_sid", h.cust_sid},
                       {"addr_no", "1"},
                       {"shipto_cust_sid", h.shipto_cust_sid},
                       {"shipto_addr_no", "1"},
                       {"cust_po_no", h.cust_po_no},
                       {"status", invoice ? "0" : "2"}},
                      {{"priority", ""},
                       {"use_vat", "0"},
                       {"disc_perc", h.disc_perc},
                       {"disc_amt", h.disc_amt},
                       {"disc_perc_spread", ""},
                       {"used_disc_amt", ""},
                       {"over_tax_perc", ""},
                       {"over_tax_perc2", ""}},
                      {{"created_date", h.created_date},
                       {"modified_date", h.modified_date},
                       {"shipping_date", ""},
                       {"cancel_date", ""},
                       {"note", h.note},
                       {"ref_so_sid", ""},
                       {"cms", "1"}},
                      {{"active", "1"},
                       {"verified", "0"},
                       {"held", "0"},
                       {"cms_post_date", h.cms_post_date},
                       {"pkg_no", h.pkg_no},
                       {"doc_source", "0"},
                       {"controller", "1"},
                       {"orig_controller", "1"}},
                      {{"elapsed_time", "20"},
                       {"line_pos_seq", "1"},
                       {"used_subtotal", ""},
                       {"used_tax", ""},
                       {"activity_perc", "100"},
                       {"activity_perc2", ""},
                       {"activity_perc3", ""},
                       {"activity_perc4", ""}},
                      {{"activity_perc5", ""},
                       {"detax", "0"},
                       {"empl_sbs_no", h.empl_sbs_no},
                       {"empl_name", "SYSADMIN"},
                       {"ship_method", ""},
                       {"tax_area_name", ""},
                       {"tax_area2_name", ""},
                       {"web_so_type", "0"}},
                      {{"modifiedby_sbs_no", h.modifiedby_sbs_no},
                       {"modifiedby_empl_name", "SYSADMIN"},
                       {"createdby_sbs_no", h.createdby_sbs_no},
                       {"createdby_empl_name", "SYSADMIN"},
                       {"clerk_sbs_no", h.clerk_sbs_no}},
                      {{"clerk_name", "SYSADMIN"},
                       {"clerk_sbs_no2", ""},
                       {"clerk_name2", ""},
                       {"clerk_sbs_no3", ""},
                       {"clerk_name3", ""},
                       {"clerk_sbs_no4", ""},
                       {"clerk_name4", ""},
                       {"clerk_sbs_no5", ""}},
                      {{"clerk_name5", ""}},
                  }) +
         ">";
}

// " <CUSTOMER ... />" or " <SHIPTO_CUSTOMER ... />" and a line break.
std::string CustomerChild(std::string_view open, const DocumentCustomer& c) {
  // Only the fields of DocumentCustomer vary. Every customer gets detax "1", price_lvl "1" and
  // shipping "0", and address4 to address6 and phone2 are always empty.
  return StartTag(open,
                  {
                      {{"cust_sid", c.cust_sid},
                       {"cust_id", c.cust_id},
                       {"store_no", ""},
                       {"station", ""},
                       {"first_name", c.first_name},
                       {"last_name", c.last_name},
                       {"price_lvl", "1"}},
                      {{"detax", "1"},
                       {"info1", c.info1},
                       {"info2", ""},
                       {"modified_date", c.modified_date},
                       {"sbs_no", c.sbs_no},
                       {"cms", "1"},
                       {"company_name", ""},
                       {"title", ""},
                       {"tax_area_name", ""},
                       {"shipping", "0"}},
                      {{"address1", c.address1},
                       {"address2", c.address2},
                       {"address3", c.address3},
                       {"address4", ""},
                       {"address5", ""},
                       {"address6", ""},
                       {"zip", c.zip},
                       {"phone1", c.phone1}},
                      {{"phone2", ""}, {"country_name", c.country_name}},
                  }) +
         "/>\r\n";
}

std::string FeeLine(SalesKind kind, const Fee& f) {
  // The fee's own fields fill every attribute except used_amt, which stays empty; the tag is
  // INVC_FEE for an invoice and SO_FEE otherwise.
  return StartTag(IsInvoice(kind) ? " <INVC_FEE" : " <SO_FEE", {{{"fee_type", f.fee_type},
                                                                 {"tax_perc", f.tax_perc},
                                                                 {"tax_incl", f.tax_incl},
                                                                 {"amt", f.amt},
                                                                 {"used_amt", ""},
                                                                 {"fee_name", f.fee_name}}}) +
         "/>\r\n";
}

// The one tender of an invoice, on one line, without a line break after it.
std::string Tender(const std::string& amount) {
  const std::string_view e;  // the many empty attributes
  // The same amount goes to taken and amt, given is "0", and tender_type "2" and crd_name "WEB"
  // are fixed. The tag has no leading space and ends with "/>" and no line break, so the "
  // </INVC_TENDERS>" that SalesHead adds next stays on the same line.
  return StartTag("<INVC_TENDER", {{{"tender_type", "2"},
                                    {"tender_no", "1"},
                                    {"taken", amount},
                                    {"given", "0"},
                                    {"amt", amount},
                                    {"doc_no", e},
                                    {"auth", e},
                                    {"reference", e},
                                    {"chk_company", e},
                                    {"chk_first_name", e},
                                    {"chk_last_name", e},
                                    {"chk_work_phone", e},
                                    {"chk_home_phone", e},
                                    {"chk_state_code", e},
                                    {"chk_dl", e},
                                    {"chk_dl_exp_date", e},
                                    {"chk_dob_date", e},
                                    {"crd_exp_month", e},
                                    {"crd_exp_year", e},
                                    {"crd_normal_sale", "1"},
                                    {"crd_contr_no", e},
                                    {"crd_present", "0"},
                                    {"crd_zip", e},
                                    {"crd_proc_fee", e},
                                    {"gft_crd_trace_no", e},
                                    {"gft_crd_int_ref_no", e},
                                    {"gft_crd_balance", e},
                                    {"charge_net_days", e},
                                    {"charge_disc_days", e},
                                    {"charge_disc_perc", e},
                                    {"pmt_date", e},
                                    {"pmt_remark", e},
                                    {"matched", "0"},
                                    {"manual_name", e},
                                    {"manual_remark", e},
                                    {"transaction_id", e},
                                    {"avs_code", "0"},
                                    {"chk_type", "0"},
                                    {"cashback_amt", e},
                                    {"l2_result_code", e},
                                    {"signature_map", e},
                                    {"orig_crd_name", e},
                                    {"tender_state", "0"},
                                    {"failure_msg", e},
                                    {"proc_date", e},
                                    {"orig_currency_name", e},
                                    {"eftdata0", e},
                                    {"eftdata1", e},
                                    {"eftdata2", e},
                                    {"eftdata3", e},
                                    {"eftdata4", e},
                                    {"eftdata5", e},
                                    {"eftdata6", e},
                                    {"eftdata7", e},
                                    {"eftdata8", e},
                                    {"eftdata9", e},
                                    {"cardholder_name", e},
                                    {"give_rate", e},
                                    {"take_rate", e},
                                    {"base_taken", e},
                                    {"base_given", e},
                                    {"cent_txn_id", e},
                                    {"balance_remaining", e},
                                    {"cent_commit_txn", "0"},
                                    {"crd_name", "WEB"},
                                    {"currency_name", e}}}) +
         "/>";
}

}  // namespace

Fee ShippingFee(std::string tax_perc, std::string amt) {
  // Fee type "9" and name "Shipng" as in the EDI sales order, but marked tax-included ("1") with
  // the caller's tax percentage.
  return Fee{"9", std::move(tax_perc), "1", std::move(amt), "Shipng"};
}

Fee OtherFee(std::string fee_type, std::string amt, std::string fee_name) {
  // A fee of any type and name without tax: its tax percentage and tax-included fields are both
  // "0".
  return Fee{std::move(fee_type), "0", "0", std::move(amt), std::move(fee_name)};
}

std::string SalesHead(const SalesElement& element) {
  const SalesKind kind = element.kind;
  // The parts follow a fixed order: header, bill-to, ship-to, the empty supplement and comment
  // blocks, the fees, then the kind's own blocks and the opening items line.
  std::string out = HeaderStartTag(kind, element.header);
  out += CustomerChild(" <CUSTOMER", element.bill_to);
  out += CustomerChild(" <SHIPTO_CUSTOMER", element.ship_to);
  if (IsInvoice(kind)) {
    // The invoice's empty blocks carry no leading space, unlike the sales order's, and include
    // INVC_EXTRAS where the sales order has SO_INSTRS.
    out +=
        "<INVC_SUPPLS>\r\n</INVC_SUPPLS>\r\n<INVC_COMMENTS>\r\n</INVC_COMMENTS>\r\n"
        "<INVC_EXTRAS>\r\n</INVC_EXTRAS>\r\n<INVC_FEES>\r\n";
  } else {
    out +=
        " <SO_SUPPLS>\r\n </SO_SUPPLS>\r\n <SO_COMMENTS>\r\n </SO_COMMENTS>\r\n"
        " <SO_INSTRS>\r\n </SO_INSTRS>\r\n <SO_FEES>\r\n";
  }
  // Fees are written in the order of element.fees; an empty list leaves the fee block opened and
  // closed with nothing between.
  for (const Fee& fee : element.fees) out += FeeLine(kind, fee);
  // An invoice always gets exactly one tender, for element.tender_amount, and returns here with
  // INVC_ITEMS open; its deposit is never read.
  if (IsInvoice(kind)) {
    out += " </INVC_FEES>\r\n <INVC_TENDERS>\r\n";
    out += Tender(element.tender_amount);
    out += " </INVC_TENDERS>\r\n <INVC_ITEMS>\r\n";
    return out;
  }
  out += " </SO_FEES>\r\n <SO_TENDERS>\r\n </SO_TENDERS>\r\n <SO_DEPSTS>\r\n";
  // A deposit links the sales order to its deposit invoice. The same invc_sid and created_date go
  // into one SO_DEPST, marked unused, and one SO_HIST. Without a deposit, both blocks open and
  // close empty.
  if (element.deposit) {
    // The SO_DEPST tag has no leading space and ends with " />" and no line break, so "
    // </SO_DEPSTS>" follows on the same line.
    out += StartTag("<SO_DEPST", {{{"invc_sid", element.deposit->invc_sid},
                                   {"depst_used", "0"},
                                   {"created_date", element.deposit->created_date}}}) +
           " />";
  }
  out += " </SO_DEPSTS>\r\n <SO_HISTS>\r\n";
  if (element.deposit) {
    out += StartTag("<SO_HIST", {{{"invc_sid", element.deposit->invc_sid},
                                  {"created_date", element.deposit->created_date}}}) +
           "/>";
  }
  // The text ends with SO_ITEMS open; the caller adds the items and then SalesClosingPieces.
  out += " </SO_HISTS>\r\n <SO_ITEMS>\r\n";
  return out;
}

std::string SalesItemText(SalesKind kind, const SalesItem& i) {
  // Decides the tag, the end tag and the quantity attribute's name: qty on an invoice, ord_qty on
  // a sales order.
  const bool invoice = IsInvoice(kind);
  // orig_item_pos repeats item_pos, and only item notes 3 to 6 come from the item. The start tag
  // is closed with ">" and a line break, and the end tag follows without one, so each item spans
  // two lines once Text adds CR LF.
  return StartTag(invoice ? " <INVC_ITEM" : " <SO_ITEM",
                  {
                      {{"item_pos", i.item_pos},
                       {"item_sid", i.item_sid},
                       {"orig_price", i.orig_price},
                       {"orig_tax_amt", "0"}},
                      {{"price", i.price},
                       {"cost", i.cost},
                       {"tax_code", "0"},
                       {"tax_perc", i.tax_perc},
                       {"tax_amt", i.tax_amt},
                       {"tax_code2", ""},
                       {"tax_perc2", ""}},
                      {{"tax_amt2", ""},
                       {invoice ? "qty" : "ord_qty", i.qty},
                       {"sent_qty", "0"},
                       {"price_lvl", "1"},
                       {"sched_no", ""},
                       {"comm_code", ""},
                       {"spif", ""}},
                      {{"scan_upc", ""},
                       {"serial_no", ""},
                       {"lot_number", ""},
                       {"kit_flag", "0"},
                       {"pkg_item_sid", ""},
                       {"pkg_seq_no", ""}},
                      {{"orig_cmpnt_item_sid", ""},
                       {"detax", "0"},
                       {"usr_disc_perc", "0"},
                       {"shipto_cust_sid", ""},
                       {"shipto_addr_no", ""}},
                      {{"pkg_no", ""},
                       {"udf_value1", ""},
                       {"udf_value2", ""},
                       {"udf_value3", ""},
                       {"udf_value4", ""},
                       {"activity_perc", "100"}},
                      {{"activity_perc2", ""},
                       {"activity_perc3", ""},
                       {"activity_perc4", ""},
                       {"activity_perc5", ""},
                       {"orig_item_pos", i.item_pos}},
                      {{"promo_flag", "0"},
                       {"item_note1", ""},
                       {"item_note2", ""},
                       {"item_note3", i.item_note3},
                       {"item_note4", i.item_note4},
                       {"item_note5", i.item_note5}},
                      {{"item_note6", i.item_note6},
                       {"item_note7", ""},
                       {"item_note8", ""},
                       {"item_note9", ""},
                       {"item_note10", ""},
                       {"alt_upc", ""}},
                      {{"alt_alu", ""},
                       {"alt_cost", ""},
                       {"alt_vend_code", ""},
                       {"empl_sbs_no", i.empl_sbs_no},
                       {"empl_name", "SYSADMIN"},
                       {"tax_area2_name", ""}},
                      {{"disc_reason_name", ""},
                       {"empl_sbs_no2", ""},
                       {"empl_name2", ""},
                       {"empl_sbs_no3", ""},
                       {"empl_name3", ""},
                       {"empl_sbs_no4", ""}},
                      {{"empl_name4", ""},
                       {"empl_sbs_no5", ""},
                       {"empl_name5", ""},
                       {"ship_method", ""}},
                  }) +
         ">\r\n" + (invoice ? " </INVC_ITEM>" : " </SO_ITEM>");
}

std::vector<std::string> SalesClosingPieces(SalesKind kind) {
  // An invoice closes INVC_ITEMS and INVOICE, a sales order SO_ITEMS and SO; each piece ends with
  // CR LF, to which Text adds its own.
  if (IsInvoice(kind)) return {"</INVC_ITEMS>\r\n", "</INVOICE>\r\n"};
  return {"</SO_ITEMS>\r\n", "</SO>\r\n"};
}

// The body is added as one piece, followed by the two closing pieces, so the element is complete
// in the document. A closed document throws std::logic_error on the body's Add, before any piece
// is added.
void AddSales(Document& document, SalesKind kind, std::string body) {
  document.Add(std::move(body));
  // SalesClosingPieces returns a new vector, so its pieces can be moved into the document.
  for (std::string& piece : SalesClosingPieces(kind)) document.Add(std::move(piece));
}

}  // namespace quorb

/*
 * Writes the PO element of the EDI documents as text pieces. The head runs from the start tag
 * through the opening PO_ITEMS line, followed by one item per order line and two closing pieces.
 * Most attributes are fixed literals. The order supplies ids, store, dates and the ship-to label
 * lines, and PurchaseOrderHead supplies the index, subsidiaries and vendor. The pieces go into a
 * Document, which adds CR LF after each.
 */
#include "ecm/purchase_order_element.h"

#include <array>

#include "ecm/escape_xml_text.h"
#include "ecm/tag_writer.h"
#include "formats/value_formats.h"

namespace quorb {

using ecm_internal::StartTag;

namespace {

// The ship-to address as the label lines instruction1 to instruction5: name, street lines,
// "city, XX zip", shipping method; without a second street line the city line moves up.
std::array<std::string, 5> Instructions(const EdiOrderValues& o) {
  const std::string name = o.STFirstName + " " + o.STLastName;
  const std::string city_line = o.ShipToCityCode + " " + o.STZip;
  // Without STAddress2 the lines are name, street, "city, XX zip", empty and method. With it they
  // are name, street, second street, city line and method, so the method always stays in
  // instruction5.
  if (o.STAddress2.empty()) return {name, o.STAddress1, city_line, "", o.ShippingMethod};
  return {name, o.STAddress1, o.STAddress2, city_line, o.ShippingMethod};
}

}  // namespace

std::string PurchaseOrderIndex(int index) {
  std::string text = std::to_string(index);
  // Pads with zeros to two characters: 7 gives "07", and 12 stays "12".
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

std::string PurchaseOrderHeadText(const EdiOrderValues& o, const PurchaseOrderHead& head) {
  const std::string index = PurchaseOrderIndex(head.index);
  // The index prefix keeps the purchase orders of one web order apart: index 1 with DocSid "2123"
  // gives po_sid "012123".
  const std::string po_sid = index + o.DocSid;
  const std::string po_no = index + o.DocNo;
  // Only the vendor code is escaped here; the order's texts arrive escaped, as EdiOrderValues
  // holds them.
  const std::string vend_code = EscapeXMLText(head.vend_code);
  // One store serves as the store, ship-to, bill-to and marked-for store.
  const std::string& store = o.SellFromStore;
  const std::array<std::string, 5> instruction = Instructions(o);
  // The head also writes a shipping fee of 0, whatever order.ShippingFee holds, then empty terms
  // and approvals and the open PO_ITEMS line.
  return StartTag("<PO",
                  {
                      {{"po_sid", po_sid},
                       {"sbs_no", head.sbs_no},
                       {"store_no", store},
                       {"station", ""},
                       {"po_no", po_no},
                       {"po_type", "0"},
                       {"shipto_store_no", store},
                       {"billto_store_no", store},
                       {"markedfor_store_no", store},
                       {"vend_code", vend_code}},
                      {{"disc_amt", ""}, {"status", "2"}},
                      {{"created_date", o.Created},
                       {"modified_date", o.Created},
                       {"shipping_date", ""},
                       {"cancel_date", ""},
                       {"note", ""},
                       {"cms", "1"}},
                      {{"active", "1"},
                       {"verified", "0"},
                       {"held", "0"},
                       {"cms_post_date", o.Created},
                       {"edi_flag", ""},
                       {"edi_date", ""},
                       {"approv_date", ""},
                       {"unverified", "0"},
                       {"controller", "1"},
                       {"orig_controller", "1"}},
                      {{"empl_sbs_no", head.empl_sbs_no}, {"empl_name", "SYSADMIN"}},
                      {{"instruction1", instruction[0]},
                       {"instruction2", instruction[1]},
                       {"instruction3", instruction[2]},
                       {"instruction4", instruction[3]},
                       {"instruction5", instruction[4]}},
                      {{"modifiedby_sbs_no", "2"},
                       {"modifiedby_empl_name", "SYSADMIN"},
                       {"createdby_sbs_no", "2"},
                       {"createdby_empl_name", "SYSADMIN"}},
                  }) +
         ">\r\n <PO_FEES>\r\n" +
         StartTag(" <PO_FEE", {{{"fee_type", "9"}, {"amt", "0"}, {"fee_name", "Shipng"}}}) +
         "/>\r\n </PO_FEES>\r\n <PO_TERMS/>\r\n <PO_APPROVALS/>\r\n <PO_ITEMS>\r\n";
}

std::string PurchaseOrderItem(const EdiOrderValues& order, const EdiLineValues& line) {
  const std::string item_pos = std::to_string(line.LinePos);
  // Taxes and the received quantity are written as 0; the ordered quantity goes to the order's
  // selling store.
  const std::string price = FormatMoney(line.Price);
  const std::string qty = FormatQuantity(line.Qty);
  // No line break follows </PO_ITEM>; Document::Text adds one when the item is added as a piece.
  return StartTag(" <PO_ITEM",
                  {{{"item_pos", item_pos}, {"item_sid", line.ItemSid}, {"price", price}},
                   {{"cost", line.Cost},
                    {"tax_code", "0"},
                    {"tax_perc", "0"},
                    {"tax_amt", "0"},
                    {"tax_code2", ""},
                    {"tax_perc2", ""}}}) +
         ">\r\n  <PO_QTYS>\r\n" +
         StartTag("  <PO_QTY",
                  {{{"store_no", order.SellFromStore}, {"ord_qty", qty}, {"rcvd_qty", "0"}}}) +
         "/>\r\n  </PO_QTYS>\r\n </PO_ITEM>";
}

std::vector<std::string> PurchaseOrderClosingPieces() {
  // Each piece ends with CR LF and Text adds another, so an empty line follows each.
  return {"</PO_ITEMS>\r\n", "</PO>\r\n"};
}

}  // namespace quorb

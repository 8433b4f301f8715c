/*
 * Builds back-office ids of a web order by plain concatenation of the subsidiary number, fixed
 * digit runs and escaped order-file ids, so the same row always yields the same SIDs.
 */
#include "orders/order_ids.h"

#include "ecm/escape_xml_text.h"
#include "tables/mem_table.h"

namespace quorb {

std::string DocumentId(std::string_view id) {
  return EscapeXMLText(id);
}

OrderCustomers OrderCustomersOf(int sbs_no, const MemTable& memTblImport) {
  const std::string sbs = std::to_string(sbs_no);
  const std::string cust_id = DocumentId(memTblImport.FieldText("CustID"));
  const std::string bt_addr_no = DocumentId(memTblImport.FieldText("BTAddrNo"));
  OrderCustomers c;
  // The guest test reads the raw CustID field, not its escaped form.
  c.guest = memTblImport.FieldText("CustID").empty();
  c.bill_to_id = c.guest ? bt_addr_no : cust_id;
  c.bill_to_sid = sbs + (c.guest ? "000000000" : "999999999") + c.bill_to_id;
  c.ship_to_id = DocumentId(memTblImport.FieldText("STAddrNo"));
  // The order number sits between two 9s: subsidiary 1, order 100 and ship-to address 2 give "1"
  // "9" "100" "9" "2" = "1910092".
  c.ship_to_sid =
      sbs + "9" + DocumentId(memTblImport.FieldText("OrderNumber")) + "9" + c.ship_to_id;
  return c;
}

std::string DocumentSid(int sbs_no, std::string_view order_number) {
  return std::to_string(sbs_no) + DocumentId(order_number);
}

std::string DocumentNumber(std::string_view SoPrefix, std::string_view order_number) {
  return EscapeXMLText(SoPrefix) + DocumentId(order_number);
}

}  // namespace quorb

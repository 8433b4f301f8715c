// The back-office identifiers made from a web order: the document SID and number, and the
// SIDs and ids of its bill-to and ship-to customers. They follow fixed rules, so the customer
// document and the sales documents of one run name the same customers without asking the
// back office.
#pragma once

#include <string>
#include <string_view>

namespace quorb {

class MemTable;

// An id from the orders file as it goes into a document attribute. The store's ids are
// digits and pass unchanged; anything else is escaped like every other text from the store,
// so an id can never close its attribute or add markup.
std::string DocumentId(std::string_view id);

// The customers of the current row of memTblImport.
struct OrderCustomers {
  bool guest = false;       // CustID is empty
  std::string bill_to_sid;  // SbsNo "999999999" CustID, or for a guest SbsNo "000000000" BTAddrNo
  std::string bill_to_id;   // CustID, or for a guest BTAddrNo
  std::string ship_to_sid;  // SbsNo "9" OrderNumber "9" STAddrNo
  std::string ship_to_id;   // STAddrNo
};
OrderCustomers OrderCustomersOf(int sbs_no, const MemTable& memTblImport);

// SbsNo followed by the order number: so_sid or invc_sid.
std::string DocumentSid(int sbs_no, std::string_view order_number);
// SoPrefix followed by the order number: so_no or invc_no. The prefix, a setting, is escaped
// as the store's values are.
std::string DocumentNumber(std::string_view SoPrefix, std::string_view order_number);

}  // namespace quorb

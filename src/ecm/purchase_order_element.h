// The purchase order element (PO) of the EDI documents: a start tag whose shipping
// instructions carry the customer's ship-to address as label lines, one shipping fee of 0,
// empty terms and approvals, and one item with one quantity per order line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ecm/edi_values.h"

namespace quorb {

// The purchase order index as it prefixes po_sid and po_no: at least two digits (0 gives
// "00", 1 "01", 100 "100").
std::string PurchaseOrderIndex(int index);

struct PurchaseOrderHead {
  int index = 0;            // the purchase order's index within its web order
  std::string sbs_no;       // the subsidiary the purchase order is for
  std::string empl_sbs_no;  // the employee's subsidiary
  std::string vend_code;    // as found in the back office; escaped here
};

// From the PO start tag up to and including the line of the opening PO_ITEMS tag.
std::string PurchaseOrderHeadText(const EdiOrderValues& order, const PurchaseOrderHead& head);

// One PO_ITEM of a line, with its PO_QTYS for the order's store, without a line break after
// its end tag.
std::string PurchaseOrderItem(const EdiOrderValues& order, const EdiLineValues& line);

// "</PO_ITEMS>\r\n", "</PO>\r\n".
std::vector<std::string> PurchaseOrderClosingPieces();

}  // namespace quorb

// The EDI values of a web order and of its lines, read from the current row of memTblImport.
// Numbers the documents need must be numbers; reading fails clearly otherwise, before
// anything of the order is written.
#pragma once

#include <string_view>

#include "ecm/edi_values.h"

namespace quorb {

class MemTable;
struct Settings;

// The order values from the current row (an order's first row). Throws std::runtime_error
// naming the order and the field when OrderNumber is empty, CreatedDate is not a date and
// time, ShippingFee is not a number, or DiscAmt or DiscPerc hold something other than a
// number (empty counts as 0: the store leaves them empty without a discount). A state
// outside the 50 keeps its text in ShipToCityCode ("Toronto, ON"); with no state at all the
// city stands alone.
EdiOrderValues ReadEdiOrderValues(const MemTable& memTblImport, int sbs_no,
                                  const Settings& settings);

// The values of the current row as line `line_pos` of its order. Throws std::runtime_error
// naming the order, the item and the field when Qty, Price or ItemTax is not a number, or Qty
// is 0 (the unit tax cannot be worked out).
EdiLineValues ReadEdiLineValues(const MemTable& memTblImport, int line_pos,
                                std::string_view order_number);

}  // namespace quorb

// The sales order of the EDI documents: the SO element of the store-ship documents with the
// order's discount, customers of subsidiary "2" without telephone or kind marker, one
// shipping fee without tax, and items priced as the web store sold them.
#pragma once

#include <string>
#include <string_view>

#include "ecm/edi_values.h"

namespace quorb {

// From the SO start tag up to and including the line of the opening SO_ITEMS tag; `sbs_no`
// is the subsidiary the sales order is for. The employee, creator and clerk subsidiaries
// stay "2" whatever `sbs_no` is.
std::string EdiSalesOrderHead(const EdiOrderValues& order, std::string_view sbs_no);

// One SO_ITEM of a line; `empl_sbs_no` is the item's employee subsidiary.
std::string EdiSalesOrderItem(const EdiOrderValues& order, const EdiLineValues& line,
                              std::string_view empl_sbs_no);

}  // namespace quorb

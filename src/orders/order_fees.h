// The web store's extra fees of an order (the Fee column: entries "name:amount" joined by
// ";;") as back-office fees: each web fee name is mapped to a back-office fee name and that
// to a fee type of the subsidiary. A fee that cannot be mapped is logged and left out.
#pragma once

#include <string_view>
#include <vector>

#include "ecm/sales_element.h"

namespace quorb {

class OrderLookups;
class RunLog;

// The fee elements of the escaped Fee text, in order. Throws DatabaseError when a lookup
// fails.
std::vector<Fee> OtherFeesOf(std::string_view escaped_fee_text, int sbs_no, OrderLookups& lookups,
                             RunLog& log);

}  // namespace quorb

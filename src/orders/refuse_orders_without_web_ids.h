// The orders of a freshly loaded orders file whose ids cannot become back-office SIDs. The
// order number, the customer id and the address ids are written into SIDs and compared with
// SID columns, so each one that is given must be a web id (formats/web_id.h); an order with
// any other id is refused whole, and the other orders of the file go on.
#pragma once

#include <cstddef>
#include <string>

namespace quorb {

class MemTable;
class RunLog;

// Removes from `memTblImport` every line, from row `first_row` (the first of the file) on,
// of an order that has a line with an OrderNumber, CustID, BTAddrNo or STAddrNo that is given
// but is not a web id (an empty OrderNumber is left to the builders, which refuse it; an
// empty CustID is a guest). Logs one line per refused line naming its row of the file, the
// column and the value, and returns the error report for the run ("" when nothing was
// refused).
std::string RefuseOrdersWithoutWebIds(MemTable& memTblImport, std::size_t first_row, RunLog& log);

}  // namespace quorb

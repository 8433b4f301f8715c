// What the order status export asks and changes in the back office: the open web sales
// orders of the subsidiary with their items, and the note that marks an order the store
// has confirmed as completed. Values are bound, never pasted into the statements.
#pragma once

#include <string>

#include "backoffice/connection.h"
#include "backoffice/query.h"
#include "backoffice/sid_set_statement.h"

namespace quorb {

class OrderStatusLookups {
 public:
  // Asks through a query of its own ("qrySO") on `ors` about subsidiary `sbs_no`; `ors`
  // must outlive the lookups.
  OrderStatusLookups(Connection& ors, int sbs_no) : qrySO_(ors, "qrySO"), sbs_no_(sbs_no) {}

  // Opens the query afresh on the open web sales orders of the subsidiary (active, number
  // holding "WEB", note not "WEB_COMPLETED"): one row per item, or one row with empty item
  // columns for an order without items, ordered by order number and item position. Columns
  // So_No, So_Sid, Item_Sid, Sent_Qty, Unfilled (ordered minus sent over the whole order),
  // TrackingNo, Carrier, Item_Id and No_Email, among others. The rows stay until it is
  // opened again. Throws DatabaseError.
  const Rows& OpenWebOrders();

 private:
  Query qrySO_;
  int sbs_no_;
};

// Marks sales orders "WEB_COMPLETED" through `qry_ors_custom` (the second connection), which
// must outlive the writer: each order once, however many of its lines confirm it, gathered and
// written set-based (a thousand orders a statement, each statement atomic), the last ones by
// Flush. After a crash an order is marked or not, and only orders the store confirmed are.
class CompletedOrdersWriter {
 public:
  explicit CompletedOrdersWriter(Query& qry_ors_custom);

  // Gives the sales order of that SID the note "WEB_COMPLETED"; a SID that is not a whole
  // number names no order and is left out. Throws DatabaseError when a write fails.
  void MarkWebCompleted(const std::string& so_sid);
  // Writes what is gathered. Throws DatabaseError.
  void Flush();

 private:
  SidSetStatement completed_;
};

}  // namespace quorb

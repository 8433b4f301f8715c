// What the wholesale files ask the back office: the price levels of the subsidiary's items,
// every customer with company, first address and phones, and what each customer has
// bought. Each question replaces the rows of the one before on the query it asks through.
#pragma once

#include "backoffice/query.h"

namespace quorb {

class WholesaleLookups {
 public:
  // Asks through `qry` about subsidiary `sbs_no`; `qry` must outlive the lookups.
  WholesaleLookups(Query& qry, int sbs_no) : qry_(qry), sbs_no_(sbs_no) {}

  // Every item with a level 1 price in the subsidiary: its SID and its prices at the levels
  // 1, 7, 8 and 9 (empty where it has none), in SID order. Throws DatabaseError.
  const Rows& PriceLevels();
  // Every customer: company, first name, last name, the five lines of address 1, e-mail,
  // phone1 and phone2 (empty where missing), in SID order. Throws DatabaseError.
  const Rows& Customers();
  // The quantity each customer has bought of each item on invoices: customer SID, item
  // SID, quantity, in that order. Throws DatabaseError.
  const Rows& PurchaseHistory();

 private:
  Query& qry_;
  int sbs_no_;
};

}  // namespace quorb

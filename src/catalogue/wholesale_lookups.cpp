/*
 * Runs the wholesale queries on the shared query object and returns a reference to the rows it now
 * holds, so the next call on the same query replaces them. Only PriceLevels binds the subsidiary
 * number; the customer and purchase queries cover the whole database.
 */
#include "catalogue/wholesale_lookups.h"

#include <string>

namespace quorb {

const Rows& WholesaleLookups::PriceLevels() {
  // Level 1 rows drive the result, and levels 7, 8 and 9 come from correlated subqueries on the
  // same subsidiary and item. An item without a level 1 price is absent, and a missing higher
  // level comes back null.
  return OpenQuery(
      qry_,
      "select Item_sid,\n"
      "price as Price_Level_1,\n"
      "(select price from invn_sbs_price isp1 where isp1.sbs_no=isp.sbs_no and isp1.price_lvl=7 "
      "and isp1.item_sid=isp.item_sid) as Price_Level_7,\n"
      "(select price from invn_sbs_price isp1 where isp1.sbs_no=isp.sbs_no and isp1.price_lvl=8 "
      "and isp1.item_sid=isp.item_sid) as Price_Level_8,\n"
      "(select price from invn_sbs_price isp1 where isp1.sbs_no=isp.sbs_no and isp1.price_lvl=9 "
      "and isp1.item_sid=isp.item_sid) as Price_Level_9\n"
      "from invn_sbs_price isp where sbs_no=:sbs_no and price_lvl=1\n"
      "order by Item_sid",
      {{"sbs_no", std::to_string(sbs_no_)}});
}

const Rows& WholesaleLookups::Customers() {
  return OpenQuery(
      qry_,
      "select Company_name, First_Name, Last_Name, Address1, Address2, Address3, Address4, "
      "Address5, customer.email_addr, phone1, phone2 from customer \n"
      "left join cust_company on cust_company.company_id = customer.company_id\n"
      "left join cust_address on cust_address.cust_sid = customer.cust_sid and "
      "cust_address.addr_no=1\n"
      "order by customer.cust_sid");
}

const Rows& WholesaleLookups::PurchaseHistory() {
  return OpenQuery(qry_,
                   "select cust_sid, item_sid, sum(qty) as qty from invc_item, invoice where "
                   "invc_item.invc_sid = invoice.invc_sid and cust_sid is not null group by "
                   "cust_sid,item_sid order by cust_sid, item_sid");
}

}  // namespace quorb

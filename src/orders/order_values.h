// The values of a web order and of its lines as the store-ship sales documents carry them,
// read from the current row of memTblImport: identifiers, customers, dates, amounts, and the
// item of each line. Amounts the documents need must be numbers; reading fails clearly
// otherwise, before anything of the order is written.
#pragma once

#include <string>
#include <string_view>

#include "ecm/sales_element.h"
#include "formats/local_time.h"
#include "orders/order_ids.h"

namespace quorb {

class MemTable;
struct Settings;

struct OrderValues {
  std::string order_number;  // OrderNumber as in the file
  std::string cust_id;       // CustID as in the file, for the mapping table
  std::string doc_sid;       // SbsNo + order number
  std::string doc_no;        // SoPrefix + order number
  std::string store_no;      // SellFromStore
  OrderCustomers customers;
  std::string order_date;    // date-time text of CreatedDate
  DocumentCustomer bill_to;  // with the bill-to SID of the rule; the mapping may replace it
  DocumentCustomer ship_to;
  double shipping_amount = 0;  // ShippingFee with its tax
  double shipping_tax_perc = 0;
  double order_total = 0;
  double gift_voucher = 0;  // 0 when empty or not a number
  std::string shipping_method;
};

// The order values from the current row (an order's first row). Throws std::runtime_error
// naming the order and the field when CreatedDate is not a date and time, or OrderTotal or
// ShippingFee is not a number (an empty text is not a number).
OrderValues ReadOrderValues(const MemTable& memTblImport, int sbs_no, const Settings& settings);

struct LineValues {
  std::string item_sid;  // ItemSid as in the file, for the lookups
  double price = 0;
  double qty = 0;
  double item_tax = 0;
  double disc_amt = 0;
  std::string coupon_code;     // escaped
  std::string custom_options;  // escaped, or "Length Exceeded - See Magento"
  std::string item_id;
};

// The line values of the current row. Throws std::runtime_error naming the order, the item
// and the field when Qty, Price, ItemTax or DiscAmt is not a number, or Qty is 0 (the unit
// tax and discount cannot be worked out).
LineValues ReadLineValues(const MemTable& memTblImport, std::string_view order_number);

// The item element of a line: unit price after discount, unit tax, the notes.
SalesItem SalesItemOf(const LineValues& line, int item_pos, double cost, int sbs_no,
                      const std::string& shipping_method);

}  // namespace quorb

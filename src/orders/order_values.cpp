/*
 * Turns rows of the orders table into the values the sales documents need. ReadOrderValues reads
 * an order's first row, ReadLineValues reads each item row, and SalesItemOf turns one line's
 * values into an item element. Every amount the documents need goes through Number, which throws
 * with the order (and the item) named, so a bad value stops that order before anything of it is
 * written. Text that ends up in the XML is escaped as it is read, while identifiers used for
 * lookups are kept as they are in the file.
 */
#include "orders/order_values.h"

#include <stdexcept>

#include "ecm/escape_xml_text.h"
#include "formats/number_text.h"
#include "formats/value_formats.h"
#include "shell/settings.h"
#include "tables/mem_table.h"

namespace quorb {

namespace {

// The limit is checked after escaping, so options that fit the table's 350-character field can
// still be replaced when their escapes push them past it.
constexpr size_t kMaxNoteLength = 350;

// A text field that must hold a number; `where` names the order (and item) in the error.
double Number(const MemTable& t, std::string_view field, const std::string& where) {
  // Empty text fails ParseDecimal too, so a blank amount throws, e.g. "Order 100, item 7: Qty \"\"
  // is not a number".
  const std::string text = t.FieldText(field);
  if (const auto value = ParseDecimal(text)) return *value;
  throw std::runtime_error(where + ": " + std::string(field) + " \"" + text + "\" is not a number");
}

std::string Escaped(const MemTable& t, std::string_view field) {
  return EscapeXMLText(t.FieldText(field));
}

// Bill-to ("BT") or ship-to ("ST") names and address of the document customer.
DocumentCustomer Customer(const MemTable& t, const std::string& prefix) {
  DocumentCustomer c;
  c.first_name = Escaped(t, prefix + "FirstName");
  c.last_name = Escaped(t, prefix + "LastName");
  c.address1 = Escaped(t, prefix + "Address1");
  c.address2 = Escaped(t, prefix + "Address2");
  // City and state are joined before escaping and become a single address line; when both are
  // empty the line is ", ".
  c.address3 = EscapeXMLText(t.FieldText(prefix + "City") + ", " + t.FieldText(prefix + "State"));
  c.zip = Escaped(t, prefix + "Zip");
  c.country_name = Escaped(t, prefix + "Country");
  return c;
}

}  // namespace

OrderValues ReadOrderValues(const MemTable& t, int sbs_no, const Settings& settings) {
  OrderValues o;
  o.order_number = t.FieldText("OrderNumber");
  const std::string where = "Order " + o.order_number;
  // The check comes after `where` is built, but it throws its own message because "Order "
  // followed by nothing would name no order.
  if (o.order_number.empty())
    throw std::runtime_error("A line of the orders file has no OrderNumber");
  o.cust_id = t.FieldText("CustID");
  o.doc_sid = DocumentSid(sbs_no, o.order_number);
  o.doc_no = DocumentNumber(settings.SoPrefix, o.order_number);
  o.store_no = EscapeXMLText(settings.SellFromStore);
  o.customers = OrderCustomersOf(sbs_no, t);
  try {
    // Only std::runtime_error from the date parsing is caught; it is thrown again with the order
    // number in front.
    o.order_date = FormatDateTime(ParseWebDateTime(t.FieldText("CreatedDate")));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(where + ": CreatedDate " + e.what());
  }
  const std::string sbs = std::to_string(sbs_no);
  const bool guest = o.customers.guest;

  o.bill_to = Customer(t, "BT");
  o.bill_to.cust_sid = o.customers.bill_to_sid;
  o.bill_to.cust_id = o.customers.bill_to_id;
  // The guest flag from the customer rule picks the info1 markers: bill-to gets "BILLTOG" or
  // nothing, ship-to gets "SHIPTOG" or "SHIPTOA".
  o.bill_to.info1 = guest ? "BILLTOG" : "";
  o.bill_to.modified_date = o.order_date;
  o.bill_to.sbs_no = sbs;
  o.bill_to.phone1 = Escaped(t, "BTPhone");

  o.ship_to = Customer(t, "ST");
  o.ship_to.cust_sid = o.customers.ship_to_sid;
  o.ship_to.cust_id = o.customers.ship_to_id;
  o.ship_to.info1 = guest ? "SHIPTOG" : "SHIPTOA";
  o.ship_to.modified_date = o.order_date;
  o.ship_to.sbs_no = sbs;

  const double shipping = Number(t, "ShippingFee", where);
  // shipping_tax_perc is a floating-point field; when it is empty it reads as 0, which leaves the
  // fee untaxed.
  o.shipping_tax_perc = t.FieldNumber("shipping_tax_perc").value_or(0.0);
  o.shipping_amount = shipping;
  // The tax is added only for a positive percent. For example, a fee of 10 at 8 percent gives 10 +
  // 8 / 100 * 10 = 10.8.
  if (o.shipping_tax_perc > 0) o.shipping_amount = shipping + o.shipping_tax_perc / 100 * shipping;
  o.order_total = Number(t, "OrderTotal", where);
  // Unlike the total and the shipping fee, a gift voucher that is empty or not a number does not
  // fail the order; it reads as 0.
  o.gift_voucher = ParseDecimal(t.FieldText("giftvoucher_discount_total")).value_or(0.0);
  o.shipping_method = Escaped(t, "ShippingMethod");
  return o;
}

LineValues ReadLineValues(const MemTable& t, std::string_view order_number) {
  LineValues l;
  l.item_sid = t.FieldText("ItemSid");
  const std::string where = "Order " + std::string(order_number) + ", item " + l.item_sid;
  l.qty = Number(t, "Qty", where);
  l.price = Number(t, "Price", where);
  l.item_tax = Number(t, "ItemTax", where);
  l.disc_amt = Number(t, "DiscAmt", where);
  // Zero is checked after all four amounts are parsed, so text that is not a number is reported
  // first. SalesItemOf divides by qty.
  if (l.qty == 0) {
    throw std::runtime_error(where +
                             ": Qty is 0, so the unit tax and discount cannot be worked out");
  }
  l.coupon_code = Escaped(t, "CouponCode");
  l.custom_options = Escaped(t, "custom_options");
  // The replacement text stands in for the whole note, so no cut-off options are ever written.
  if (l.custom_options.size() > kMaxNoteLength) l.custom_options = "Length Exceeded - See Magento";
  l.item_id = t.FieldText("item_id");
  return l;
}

SalesItem SalesItemOf(const LineValues& line, int item_pos, double cost, int sbs_no,
                      const std::string& shipping_method) {
  SalesItem i;
  i.item_pos = std::to_string(item_pos);
  i.item_sid = EscapeXMLText(line.item_sid);
  i.orig_price = FormatMoney(line.price);
  // The discount is spread over the units. For example, price 20, DiscAmt 6 and qty 3 give 20 - 6
  // / 3 = 18, while orig_price keeps 20.
  i.price = FormatMoney(line.price - line.disc_amt / line.qty);
  i.cost = FormatCost(cost);
  i.tax_perc = FormatMoney(0);
  // The tax is carried per unit with a tax percent of 0. For example, ItemTax 3 over qty 3 gives
  // 1.
  i.tax_amt = FormatMoney(line.item_tax / line.qty);
  i.qty = FormatQuantity(line.qty);
  i.item_note3 = line.coupon_code;
  i.item_note4 = line.custom_options;
  i.item_note5 = line.item_id;
  i.item_note6 = shipping_method;
  i.empl_sbs_no = std::to_string(sbs_no);
  return i;
}

}  // namespace quorb

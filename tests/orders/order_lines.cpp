/*
 * Builds the orders.csv text that the order-import tests load. An OrderLine starts from a preset
 * map of column to value, and tests change fields with Set or Guest. OrdersCsv takes the column
 * list from the first line and writes a header. It then writes one row per line, quoting every
 * field, and ends each line with CRLF. Because the values sit in a std::map, columns always come
 * out in key byte order, so the initializer order does not matter and upper-case names sort before
 * lower-case ones such as custom_options.
 */
#include "order_lines.h"

namespace quorb::testing {

namespace {

// Wraps the value in double quotes and doubles each embedded quote, so Fed"Ex becomes "Fed""Ex"
// and an empty value becomes "".
std::string Quoted(const std::string& value) {
  std::string out = "\"";
  for (const char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

OrderLine::OrderLine()
    : values_{
          {"OrderNumber", "100000845"},
          {"ItemSid", "7200000000011"},
          {"Qty", "2"},
          {"Price", "20.00"},
          {"ItemTax", "3.20"},
          {"DiscAmt", "4.00"},
          {"CouponCode", "SAVE10"},
          {"OrderTotal", "47.20"},
          {"Fee", ""},
          {"ShippingFee", "10.00"},
          {"CustID", "57"},
          {"BTAddrNo", "312"},
          {"BTFirstName", "Ann"},
          {"BTLastName", "Lee"},
          {"BTAddress1", "1 Main St"},
          {"BTAddress2", ""},
          {"BTCity", "Springfield"},
          {"BTState", "IL"},
          {"BTZip", "62701"},
          {"BTCountry", "US"},
          {"STAddrNo", "313"},
          {"STFirstName", "Bob"},
          {"STLastName", "Lee"},
          {"STAddress1", "2 Oak Ave"},
          {"STAddress2", "Apt 4"},
          {"STCity", "Chicago"},
          {"STState", "IL"},
          {"STZip", "60601"},
          {"STCountry", "US"},
          {"CreatedDate", "2014-03-05 14:07:09"},
          {"ShippingMethod", "flatrate_flatrate"},
          {"CustomerEmail", "ann@example.com"},
          {"BTPhone", "555-0100"},
          {"STPhone", "555-0199"},
          {"custom_options", "Size: L"},
          {"item_id", "77"},
          {"giftvoucher_discount_total", ""},
          {"shipping_tax_perc", "10"},
      } {}

std::string OrdersCsv(const std::vector<OrderLine>& lines) {
  // With no lines, the default line still supplies the header and no rows follow. Columns set only
  // on later lines are dropped, and a later line lacking a header column gets an empty quoted
  // field.
  const OrderLine header_line = lines.empty() ? OrderLine() : lines.front();
  std::string text;
  for (const auto& [column, value] : header_line.Values()) {
    // Header names are written bare, unlike the quoted values in the rows.
    text += (text.empty() ? "" : ",") + column;
  }
  text += "\r\n";
  for (const OrderLine& line : lines) {
    std::string row;
    for (const auto& [column, value] : header_line.Values()) {
      const auto found = line.Values().find(column);
      row += (row.empty() ? "" : ",") + Quoted(found == line.Values().end() ? "" : found->second);
    }
    text += row + "\r\n";
  }
  return text;
}

}  // namespace quorb::testing

/*
 * Turns one row of the imported customer table into a WebCustomer and builds the SID of a customer
 * new to the back office. The seven values are read once into `raw`; the trimmed copy and the
 * escaped copy are both derived from that same raw text. A creation time that cannot be read ends
 * the read with an error naming the web id.
 */
#include "customers/web_customer.h"

#include <stdexcept>

#include "ecm/escape_xml_text.h"
#include "formats/text.h"
#include "formats/value_formats.h"
#include "tables/mem_table.h"

namespace quorb {

WebCustomer ReadWebCustomer(const MemTable& memTblCustImport, std::size_t row) {
  // Looks the column up by name on each call; a column missing from the table is left to MemTable.
  const auto field = [&](std::string_view name) {
    return memTblCustImport.Text(row, memTblCustImport.FieldIndex(name));
  };
  WebCustomer customer;
  customer.web_id = field("entity_id");
  const WebCustomerValues raw = {
      field("firstname"),
      field("lastname"),
      field("email"),
      field("billing_telephone"),
      field("billing_street"),
      field("billing_city") + ", " + field("billing_region"),
      field("billing_postcode"),
  };
  // Applies one transform to all seven values, in the field order of WebCustomerValues.
  const auto each = [&](auto transform) {
    return WebCustomerValues{transform(raw.first_name), transform(raw.last_name),
                             transform(raw.email),      transform(raw.telephone),
                             transform(raw.street),     transform(raw.city_line),
                             transform(raw.postcode)};
  };
  customer.plain = each([](const std::string& value) { return Trim(value); });
  // Escaping starts from the raw text, not from the trimmed copy.
  customer.escaped = each([](const std::string& value) { return EscapeXMLText(value); });
  try {
    customer.created = ParseWebDateTime(field("created_at"));
  } catch (const std::exception& e) {
    throw std::runtime_error("Customer Import: web customer " + customer.web_id +
                             " has a created_at that cannot be read: " + e.what());
  }
  return customer;
}

std::string NewCustomerSid(int sbs_no, std::string_view web_id) {
  // Plain concatenation with no padding or separator: subsidiary 12 and web id 5 give
  // 129999999995.
  return std::to_string(sbs_no) + "999999999" + std::string(web_id);
}

}  // namespace quorb

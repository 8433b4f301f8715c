/*
 * Reads the current memTblImport row into the EDI order and line values. Texts bound for the XML
 * are escaped, and numbers are parsed up front, so a bad value throws std::runtime_error prefixed
 * with the order (and, for lines, the item). The line reader takes the order number only for its
 * messages.
 */
#include "orders/edi_order_values.h"

#include <stdexcept>

#include "ecm/escape_xml_text.h"
#include "ecm/state_abbrev.h"
#include "formats/number_text.h"
#include "formats/text.h"
#include "formats/value_formats.h"
#include "orders/order_ids.h"
#include "shell/settings.h"
#include "tables/mem_table.h"

namespace quorb {

namespace {

// The message quotes the raw text, e.g. `Order 1001: ShippingFee "n/a" is not a number`.
double Number(const MemTable& t, std::string_view field, const std::string& where) {
  const std::string text = t.FieldText(field);
  if (const auto value = ParseDecimal(text)) return *value;
  throw std::runtime_error(where + ": " + std::string(field) + " \"" + text + "\" is not a number");
}

// Whitespace-only counts 0 too; any other text must parse.
double NumberOrZero(const MemTable& t, std::string_view field, const std::string& where) {
  if (Trim(t.FieldText(field)).empty()) return 0;
  return Number(t, field, where);
}

std::string Escaped(const MemTable& t, std::string_view field) {
  return EscapeXMLText(t.FieldText(field));
}

// A state that StateAbbrev knows becomes its code; otherwise the state is trimmed, and a blank one
// leaves the city alone, e.g. ("Leeds", " ") gives "Leeds".
std::string CityCode(const std::string& city, const std::string& state) {
  if (const auto code = StateAbbrev(state)) return city + ", " + *code;
  const std::string given = Trim(state);
  return given.empty() ? city : city + ", " + given;
}

}  // namespace

EdiOrderValues ReadEdiOrderValues(const MemTable& t, int sbs_no, const Settings& settings) {
  EdiOrderValues o;
  o.OrderNumber = t.FieldText("OrderNumber");
  if (o.OrderNumber.empty()) {
    throw std::runtime_error("A line of the orders file has no OrderNumber");
  }
  const std::string where = "Order " + o.OrderNumber;
  // Both the document SID and the document number derive from the order number, the SID also from
  // the subsidiary and the number from SoPrefix.
  o.DocSid = DocumentSid(sbs_no, o.OrderNumber);
  o.DocNo = DocumentNumber(settings.SoPrefix, o.OrderNumber);
  o.SellFromStore = EscapeXMLText(settings.SellFromStore);
  const OrderCustomers customers = OrderCustomersOf(sbs_no, t);
  o.CustId = customers.bill_to_id;
  o.CustSid = customers.bill_to_sid;
  o.ShipToId = customers.ship_to_id;
  o.ShipToSid = customers.ship_to_sid;

  o.BTFirstName = Escaped(t, "BTFirstName");
  o.BTLastName = Escaped(t, "BTLastName");
  o.BTAddress1 = Escaped(t, "BTAddress1");
  o.BTAddress2 = Escaped(t, "BTAddress2");
  o.BTZip = Escaped(t, "BTZip");
  o.BTCountry = Escaped(t, "BTCountry");
  // The fields are joined before escaping, so an empty state leaves "City, " with the trailing
  // separator.
  o.BillToCityState = EscapeXMLText(t.FieldText("BTCity") + ", " + t.FieldText("BTState"));
  o.STFirstName = Escaped(t, "STFirstName");
  o.STLastName = Escaped(t, "STLastName");
  o.STAddress1 = Escaped(t, "STAddress1");
  o.STAddress2 = Escaped(t, "STAddress2");
  o.STZip = Escaped(t, "STZip");
  o.STCountry = Escaped(t, "STCountry");
  o.ShipToCityState = EscapeXMLText(t.FieldText("STCity") + ", " + t.FieldText("STState"));
  o.ShipToCityCode = EscapeXMLText(CityCode(t.FieldText("STCity"), t.FieldText("STState")));
  o.ShippingMethod = Escaped(t, "ShippingMethod");
  try {
    // The parse error's text is prefixed with the order so the failing order is named.
    o.Created = FormatDateTime(ParseWebDateTime(t.FieldText("CreatedDate")));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(where + ": CreatedDate " + e.what());
  }
  // ShippingFee must parse even when blank, unlike the two discounts.
  o.ShippingFee = Number(t, "ShippingFee", where);
  o.DiscAmt = NumberOrZero(t, "DiscAmt", where);
  o.DiscPerc = NumberOrZero(t, "DiscPerc", where);
  return o;
}

EdiLineValues ReadEdiLineValues(const MemTable& t, int line_pos, std::string_view order_number) {
  EdiLineValues l;
  l.LinePos = line_pos;
  const std::string item_sid = t.FieldText("ItemSid");
  const std::string where = "Order " + std::string(order_number) + ", item " + item_sid;
  l.ItemSid = EscapeXMLText(item_sid);
  l.Qty = Number(t, "Qty", where);
  l.Price = Number(t, "Price", where);
  const double item_tax = Number(t, "ItemTax", where);
  // Checked after all three fields parse, so a non-number is reported first; without this check
  // the division would give infinity or NaN.
  if (l.Qty == 0) {
    throw std::runtime_error(where + ": Qty is 0, so the unit tax cannot be worked out");
  }
  // ItemTax 3 over Qty 2 gives a UnitTax of 1.5.
  l.UnitTax = item_tax / l.Qty;
  // Cost and coupon go out as the store wrote them, escaped so they cannot add markup.
  l.Cost = Escaped(t, "Cost");
  l.CouponCode = Escaped(t, "CouponCode");
  return l;
}

}  // namespace quorb

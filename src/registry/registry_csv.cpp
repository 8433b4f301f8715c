/*
 * Builds the text of the two registry CSV files. RegistryCsvLine quotes and joins the fields, the
 * two header builders pass it fixed column names, and RegistryItemQty turns a quantity text into
 * the whole-number field that the gifts file carries.
 */
#include "registry/registry_csv.h"

#include <stdexcept>

#include "formats/number_text.h"
#include "formats/text.h"

namespace quorb {

std::string RegistryCsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields) {
    // A comma goes before every field except the first. An empty first field still adds two
    // quotes, so the line is already non-empty when the next field comes.
    if (!line.empty()) line += ',';
    line += '"' + ReplaceAll(field, "\"", "\"\"") + '"';
  }
  return line + "\r\n";
}

std::string RegistryCustomersHeader() {
  return RegistryCsvLine(
      {"rpro_customer_sid", "customer_first_name", "customer_last_name", "email"});
}

std::string RegistryGiftsHeader() {
  return RegistryCsvLine({"rpro_customer_sid", "rpro_registry_sid", "registry_name",
                          "registry_type", "item_sid", "item_qty", "item_registry_comment"});
}

std::string RegistryItemQty(std::string_view ord_qty) {
  if (Trim(ord_qty).empty()) return "";
  const auto value = ParseDecimal(ord_qty);
  if (!value) throw std::runtime_error("'" + std::string(ord_qty) + "' is not a quantity");
  const FixedDecimal whole = RoundToDecimals(*value, 0);
  // Zero is checked after rounding, so 0.4 and -0.4 also give an empty text.
  if (whole.IsZero()) return "";
  return (whole.negative ? "-" : "") + whole.integer;
}

}  // namespace quorb

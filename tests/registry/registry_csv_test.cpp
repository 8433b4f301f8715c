// The text form of the registry files: quoting and the whole-number quantities.
#include "registry/registry_csv.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorb {
namespace {

// An empty field still gets its pair of quotes, a comma inside a field needs no escaping because
// every field is quoted, and each line, the header included, ends in CR LF.
TEST(RegistryCsv, EveryFieldQuotedAndAQuoteInsideDoubled) {
  EXPECT_EQ(RegistryCsvLine({"1", "The \"Big\" Day", "", "a,b"}),
            "\"1\",\"The \"\"Big\"\" Day\",\"\",\"a,b\"\r\n");
  EXPECT_EQ(RegistryGiftsHeader(),
            "\"rpro_customer_sid\",\"rpro_registry_sid\",\"registry_name\",\"registry_type\","
            "\"item_sid\",\"item_qty\",\"item_registry_comment\"\r\n");
}

// Halves round away from zero, so "-2.5" gives "-3". Anything that rounds to zero, including
// "-0.4" and the empty input, gives an empty field rather than "0". Trailing zeros vanish, so
// "12.0000" gives "12".
TEST(RegistryCsv, QuantitiesRoundToWholeNumbersHalvesAwayFromZero) {
  const struct {
    const char* ord_qty;
    const char* expected;
  } cases[] = {
      {"2.5", "3"}, {"2.4999", "2"}, {"1", "1"},   {"12.0000", "12"}, {"-2.5", "-3"},
      {"0", ""},    {"0.4", ""},     {"-0.4", ""}, {"", ""},          {"1000000", "1000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(RegistryItemQty(c.ord_qty), c.expected) << c.ord_qty;
  // Text that is no number throws instead of giving an empty field.
  EXPECT_THROW(RegistryItemQty("two"), std::runtime_error);
}

}  // namespace
}  // namespace quorb

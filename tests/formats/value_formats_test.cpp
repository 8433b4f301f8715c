/*
 * Covers the fixed formats: money with two decimals, cost with four, and quantity with at most one
 * decimal, no trailing zero, no zero before the point and empty text when it rounds to zero. It
 * also covers the date and time text and ParseWebDateTime with its error message.
 */
#include "formats/value_formats.h"

#include <gtest/gtest.h>

namespace quorb {
namespace {

TEST(ValueFormats, MoneyCostAndQuantity) {
  const struct {
    double value;
    const char* money;
    const char* cost;
    const char* quantity;
  } cases[] = {
      {12.5, "12.50", "12.5000", "12.5"},
      {0, "0.00", "0.0000", ""},
      {3, "3.00", "3.0000", "3"},
      {2.5, "2.50", "2.5000", "2.5"},
      {0.5, "0.50", "0.5000", ".5"},
      {-0.5, "-0.50", "-0.5000", "-.5"},
      {1.25, "1.25", "1.2500", "1.3"},
      {1.96, "1.96", "1.9600", "2"},
      {0.04, "0.04", "0.0400", ""},
      {2.675, "2.68", "2.6750", "2.7"},
      {-1.005, "-1.01", "-1.0050", "-1"},
      {0.004, "0.00", "0.0040", ""},
      {-0.004, "0.00", "-0.0040", ""},
      {3.14159, "3.14", "3.1416", "3.1"},
      {20 - 4.0 / 2, "18.00", "18.0000", "18"},
      {1234567.891, "1234567.89", "1234567.8910", "1234567.9"},
  };
  // Halves go away from zero, so 1.25 gives quantity 1.3 and -1.005 gives money -1.01; -0.004
  // rounds to money 0.00 with no sign, but its cost keeps -0.0040.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatMoney(c.value), c.money) << c.value;
    EXPECT_EQ(FormatCost(c.value), c.cost) << c.value;
    EXPECT_EQ(FormatQuantity(c.value), c.quantity) << c.value;
  }
}

TEST(ValueFormats, DateTime) {
  // The milliseconds are dropped.
  EXPECT_EQ(FormatDateTime({2014, 3, 5, 14, 7, 9, 123}), "2014-03-05T14:07:09");
  EXPECT_EQ(FormatDateTime({2024, 12, 31, 0, 0, 0, 0}), "2024-12-31T00:00:00");
}

TEST(ParseWebDateTime, ReadsTheStoresDateAndTime) {
  const struct {
    const char* text;
    const char* formatted;
  } cases[] = {
      {"2014-03-05 14:07:09", "2014-03-05T14:07:09"},
      {"2024-02-29 23:59:59", "2024-02-29T23:59:59"},
      {"2014-03-05 14:07", "2014-03-05T14:07:00"},
      {"2014-03-05 4:07:09.250", "2014-03-05T04:07:09"},
      {"2014-03-05", "2014-03-05T00:00:00"},
      {"2014/03/05T14:07:09", "2014-03-05T14:07:09"},  // only the positions matter
  };
  // Seconds, or the whole time, may be left out and default to zero; an hour may have one digit, a
  // fraction of a second is dropped, and the separator characters are not checked.
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(ParseWebDateTime(c.text)), c.formatted);
}

TEST(ParseWebDateTime, RejectsWhatIsNotADateAndTime) {
  for (const char* text :
       {"", "2023-02-29 10:00:00", "2014-13-05 14:07:09", "2014-00-05 14:07:09",
        "2014-03-32 14:07:09", "2014-3-5 14:07:09", "05/03/2014 14:07", "2014-03-05 25:00:00",
        "2014-03-05 14:60:00", "2014-03-05 14:07:61", "2014-03-05 noon", "2014-03-05 14",
        "2014-03-05 14:07:09:01", "abcd-03-05 14:07:09"}) {
    // Every text here must throw with a message that quotes it; leap days, month and day ranges,
    // two-digit months, hours up to 23, minutes and seconds up to 59 and the number of parts are
    // all enforced.
    try {
      ParseWebDateTime(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid date and time");
    }
  }
}

}  // namespace
}  // namespace quorb

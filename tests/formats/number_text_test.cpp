/*
 * Pins the conversions between numbers and text. ParseDecimal reads a decimal with a period, an
 * optional sign and an optional exponent. NumberText prints at most 15 significant digits in the
 * shortest form. RoundToDecimals splits a rounded value into a sign, integer digits and fraction
 * digits.
 */
#include "formats/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorb {
namespace {

TEST(ParseDecimal, AcceptsDecimalNumbersWithAPeriodOnly) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"3", 3},    {"-2.5", -2.5},   {"+2.5", 2.5},    {" 10.00 ", 10}, {".5", 0.5},
      {"5.", 5},   {"1E-7", 1e-7},   {"1.5e+3", 1500}, {"", {}},        {" ", {}},
      {"1,5", {}}, {"1.000,00", {}}, {"abc", {}},      {"1.5.1", {}},   {"--1", {}},
      {"+-1", {}}, {"inf", {}},      {"nan", {}},      {"0x10", {}},    {"1e", {}},
      {".", {}},   {"-", {}},        {"1e999", {}},    {"$5", {}},      {"5 5", {}},
  };
  // Spaces are allowed at either end but not inside. Commas, hexadecimal, inf, nan, a bare sign,
  // point or exponent, and a value out of double range such as 1e999 all give no value.
  for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
}

// Exponent form starts below 0.00001 and from 1E15 upward; 999999999999999.9 rounds up at fifteen
// digits, so it prints as 1E15, and negative zero prints as 0.
TEST(NumberText, FifteenSignificantDigitsShortestForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {3, "3"},
      {2.5, "2.5"},
      {0.125, "0.125"},
      {0.8 + 1.6, "2.4"},  // 2.4000000000000004
      {2.4 / 3, "0.8"},    // 0.7999999999999999
      {1.0 / 3, "0.333333333333333"},
      {-2.5, "-2.5"},
      {0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {0.00001, "0.00001"},
      {0.000001, "1E-6"},
      {1e-7, "1E-7"},
      {1.25e-7, "1.25E-7"},
      {123456789012345, "123456789012345"},
      {999999999999999.9, "1E15"},
      {1e15, "1E15"},
      {1.5e20, "1.5E20"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::nan(""), "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// The value is first taken to 15 significant digits, so 2.675, stored just below that, reads as
// 2.675 and its half rounds up to 2.68; 9.995 carries into the integer part as 10.00.
TEST(RoundToDecimals, HalvesGoAwayFromZeroOnFifteenDigits) {
  const struct {
    double value;
    int decimals;
    bool negative;
    const char* integer;
    const char* fraction;
  } cases[] = {
      {2.675, 2, false, "2", "68"},  // 2.67499999999999982 as a double
      {1.005, 2, false, "1", "01"},
      {-1.005, 2, true, "1", "01"},
      {9.995, 2, false, "10", "00"},
      {0.5, 1, false, "", "5"},
      {0.04, 1, false, "", "0"},
      {-0.04, 1, false, "", "0"},
      {0.05, 1, false, "", "1"},
      {0.0004, 2, false, "", "00"},
      {12.5, 2, false, "12", "50"},
      {0, 4, false, "", "0000"},
      {1e20, 2, false, "100000000000000000000", "00"},
  };
  // An empty integer part stands for zero, and a value that rounds to zero, like -0.04 at one
  // decimal, is not marked negative.
  for (const auto& c : cases) {
    const FixedDecimal d = RoundToDecimals(c.value, c.decimals);
    EXPECT_EQ(d.negative, c.negative) << c.value;
    EXPECT_EQ(d.integer, c.integer) << c.value;
    EXPECT_EQ(d.fraction, c.fraction) << c.value;
  }
}

}  // namespace
}  // namespace quorb

// Numbers as the store's files carry them and as the program writes them back: reading a
// decimal number written with a period, and the general decimal form of a number (15
// significant digits, shortest text). The documents' fixed formats round on the same digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorb {

// A decimal number with a period: optional sign, digits with at most one period, an optional
// exponent ("1E-7"); blanks around it are allowed. Anything else, an empty text, or a value
// beyond the range of a double gives nullopt.
std::optional<double> ParseDecimal(std::string_view text);

// The general decimal form: the value rounded to 15 significant digits, written as the
// shortest text without trailing zeros or thousands separator (3, 2.5, 0.125). Values
// from 0.00001 up to 15 integer digits are written plainly, others in exponent form
// ("1E-7", "1.5E20"). Infinities give "INF" and "-INF", not-a-number "NAN".
std::string NumberText(double value);

// A value rounded to a fixed number of decimals, halves away from zero, after it was rounded
// to 15 significant digits, so 2.675 gives 2.68 as it reads. `integer` holds no leading
// zeros (empty when the integer part is 0); `fraction` holds exactly `decimals` digits. A
// value that rounds to zero is never negative.
struct FixedDecimal {
  bool negative = false;
  std::string integer;
  std::string fraction;
  bool IsZero() const;
};
// Not for infinities or not-a-number (the result is then zero).
FixedDecimal RoundToDecimals(double value, int decimals);

}  // namespace quorb

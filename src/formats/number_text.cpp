/*
 * Reads decimal text into doubles and writes doubles back as text, both through the
 * locale-independent charconv functions. SignificantDigits is the shared core: it rounds a
 * magnitude to 15 significant digits via scientific to_chars and returns a digit string with a
 * decimal exponent. NumberText lays those digits out as plain or exponent text. RoundToDecimals
 * rounds the same digits again at a fixed decimal place, so both outputs agree on the 15-digit
 * value rather than on the binary double.
 */
#include "formats/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "formats/text.h"

namespace quorb {

namespace {

constexpr int kSignificantDigits = 15;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// |value| rounded to 15 significant digits: value = 0.<digits> x 10^exponent, digits without
// trailing zeros ("" for zero). to_chars does not depend on the process locale.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits SignificantDigits(double value) {
  Digits out;
  value = std::fabs(value);
  // Zero and non-finite values leave the digits empty, which callers read as zero.
  if (value == 0 || !std::isfinite(value)) return out;
  char buffer[64];
  // A precision of 14 after the point gives 15 digits in all; 0.1 yields "1.00000000000000e-01".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (IsDigit(c)) out.digits.push_back(c);
  }
  int exponent = 0;
  std::string_view exponent_text = text.substr(e + 1);
  // to_chars writes the exponent as e+02, and from_chars rejects a leading plus, so the plus is
  // dropped first.
  if (!exponent_text.empty() && exponent_text.front() == '+') exponent_text.remove_prefix(1);
  std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
  // Scientific form is d.ddd x 10^e, and moving the point in front of the first digit adds one:
  // 123 gives e+02 and becomes 0.123 x 10^3.
  out.exponent = exponent + 1;
  while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  const std::string trimmed = Trim(text);
  std::string_view number = trimmed;
  const bool plus = !number.empty() && number.front() == '+';
  if (plus) number.remove_prefix(1);  // from_chars takes a minus sign only
  // Check the whole shape first: from_chars would also take "inf", "nan" and hex digits.
  size_t i = 0;
  if (!plus && i < number.size() && number[i] == '-') ++i;
  size_t digits = 0;
  while (i < number.size() && IsDigit(number[i])) ++i, ++digits;
  if (i < number.size() && number[i] == '.') {
    ++i;
    while (i < number.size() && IsDigit(number[i])) ++i, ++digits;
  }
  // At least one digit is needed before or after the period, so "." and "-" are refused while ".5"
  // and "5." pass.
  if (digits == 0) return std::nullopt;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    size_t exponent_digits = 0;
    while (i < number.size() && IsDigit(number[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  // Any leftover character, such as a second period or sign, fails here.
  if (i != number.size()) return std::nullopt;

  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars reports result_out_of_range for values outside the double range, which gives
  // nullopt.
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

std::string NumberText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const Digits d = SignificantDigits(value);
  if (d.digits.empty()) return "0";
  std::string out = value < 0 ? "-" : "";
  const int size = static_cast<int>(d.digits.size());
  // Exponent form is used beyond 15 integer digits or below 0.00001. For example, 1.5e20 has
  // digits "15" and exponent 21, giving "1.5E20", and 1e-7 has exponent -6, giving "1E-7".
  if (d.exponent > kSignificantDigits || d.exponent < -4) {
    out += d.digits.substr(0, 1);
    if (size > 1) out += "." + d.digits.substr(1);
    out += "E" + std::to_string(d.exponent - 1);
  } else if (d.exponent <= 0) {
    // 0.0125 has digits "125" and exponent -1, so one zero follows the point: "0.0125".
    out += "0." + std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
  } else if (size <= d.exponent) {
    // Whole numbers are padded with zeros: digits "3" with exponent 4 give "3000".
    out += d.digits + std::string(static_cast<size_t>(d.exponent - size), '0');
  } else {
    // 2.5 has digits "25" and exponent 1, so the point goes after the first digit.
    out += d.digits.substr(0, static_cast<size_t>(d.exponent)) + "." +
           d.digits.substr(static_cast<size_t>(d.exponent));
  }
  return out;
}

bool FixedDecimal::IsZero() const {
  // An empty fraction also counts, so decimals 0 with a value of 0.4 is zero.
  return integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
}

FixedDecimal RoundToDecimals(double value, int decimals) {
  FixedDecimal out;
  const Digits d = SignificantDigits(value);
  // The digits kept, those before the point and `decimals` after it, read as an integer
  // are the value times 10^decimals, rounded.
  const int kept = d.exponent + decimals;
  std::string scaled;
  // With kept at 0, only the rounding digit decides: 0.006 at 2 decimals has exponent -2, so
  // scaled becomes "1", meaning 0.01. Below 0, the value is under a tenth of the last place and
  // stays zero.
  if (!d.digits.empty() && kept >= 0) {
    const auto keep = static_cast<size_t>(kept);
    scaled = d.digits.substr(0, keep);
    const bool round_up = keep < d.digits.size() && d.digits[keep] >= '5';
    // When the digits run out, resize pads with zeros: 2.5 at 2 decimals keeps 3 places, giving
    // "250".
    scaled.resize(keep, '0');
    if (round_up) {
      size_t i = keep;
      while (i > 0 && scaled[i - 1] == '9') scaled[--i] = '0';
      if (i > 0) {
        ++scaled[i - 1];
      } else {
        scaled.insert(scaled.begin(), '1');
      }
    }
  }
  const auto places = static_cast<size_t>(decimals);
  // Zeros are padded on the left so at least `decimals` digits exist before the split takes the
  // last `decimals` digits as the fraction.
  if (scaled.size() < places) scaled.insert(0, places - scaled.size(), '0');
  out.integer = scaled.substr(0, scaled.size() - places);
  out.fraction = scaled.substr(scaled.size() - places);
  const size_t first = out.integer.find_first_not_of('0');
  out.integer = first == std::string::npos ? "" : out.integer.substr(first);
  // The sign is set after rounding, so -0.001 at 2 decimals is not a negative zero.
  out.negative = value < 0 && !out.IsZero();
  return out;
}

}  // namespace quorb

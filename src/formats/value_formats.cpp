/*
 * Turns numbers and times into the fixed texts documents use, and reads the store's date-time
 * text. The three number formats write NaN and infinities as NAN, INF and -INF before rounding
 * with RoundToDecimals. ParseWebDateTime reads digits at fixed positions with Digits, checks the
 * day against DaysInMonth, passes the rest to ParseTime, and throws when any part fails.
 */
#include "formats/value_formats.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <stdexcept>

#include "formats/number_text.h"
#include "formats/text.h"

namespace quorb {

namespace {

std::string FormatFixed(double value, int decimals) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const FixedDecimal d = RoundToDecimals(value, decimals);
  // An empty integer part is written as 0, so 0.5 at two decimals gives 0.50.
  return (d.negative ? "-" : "") + (d.integer.empty() ? "0" : d.integer) + "." + d.fraction;
}

// A number of 1 to `max_digits` digits and nothing else.
std::optional<int> Digits(std::string_view text, size_t max_digits) {
  // Callers ask for at most four digits, so the value is at most 9999 and cannot overflow int; a
  // sign, a blank or an empty text is refused.
  if (text.empty() || text.size() > max_digits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2024 and 2000 are leap years, 1900 is not. `month` must be 1 to 12, which the
  // caller checks before calling.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// "H:N", "H:N:S" or "H:N:S.Z" into `t`; false when it is not a time of day.
bool ParseTime(std::string_view text, LocalTime& t) {
  // No time at all is accepted and leaves the time fields of `t` as they are.
  if (text.empty()) return true;
  const std::vector<std::string> parts = Split(text, ':');
  if (parts.size() < 2 || parts.size() > 3) return false;
  std::string_view seconds = parts.size() == 3 ? std::string_view(parts[2]) : "0";
  std::string_view millis = "0";
  // Only the seconds may carry a fraction: "14:07:09.250" gives second 9 and millisecond 250.
  if (const size_t dot = seconds.find('.'); dot != std::string_view::npos) {
    millis = seconds.substr(dot + 1);
    seconds = seconds.substr(0, dot);
  }
  const auto h = Digits(parts[0], 2), n = Digits(parts[1], 2), s = Digits(seconds, 2),
             z = Digits(millis, 3);
  if (!h || !n || !s || !z || *h > 23 || *n > 59 || *s > 59) return false;
  t.hour = *h;
  t.minute = *n;
  t.second = *s;
  t.millisecond = *z;
  return true;
}

}  // namespace

std::string FormatDateTime(const LocalTime& t) {
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}", t.year, t.month, t.day, t.hour,
                     t.minute, t.second);
}

std::string FormatMoney(double value) {
  return FormatFixed(value, 2);
}

std::string FormatCost(double value) {
  return FormatFixed(value, 4);
}

std::string FormatQuantity(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const FixedDecimal d = RoundToDecimals(value, 1);
  if (d.IsZero()) return "";
  std::string out = (d.negative ? "-" : "") + d.integer;
  if (d.fraction != "0") out += "." + d.fraction;
  return out;
}

LocalTime ParseWebDateTime(std::string_view text) {
  const auto piece = [&](size_t from, size_t count) {
    // A start past the end gives an empty piece, which Digits refuses, so a short text fails the
    // check instead of making substr throw.
    return from < text.size() ? text.substr(from, count) : std::string_view();
  };
  LocalTime t;
  const auto year = Digits(piece(0, 4), 4);
  const auto month = Digits(piece(5, 2), 2);
  const auto day = Digits(piece(8, 2), 2);
  // The && chain stops at the first failure, so ParseTime, which writes into `t`, runs only for a
  // valid date; "2014-02-29T10:00" fails on the day.
  const bool valid = year && month && day && *year >= 1 && *month >= 1 && *month <= 12 &&
                     *day >= 1 && *day <= DaysInMonth(*year, *month) &&
                     ParseTime(Trim(piece(11, std::string_view::npos)), t);
  if (!valid) throw std::runtime_error("'" + std::string(text) + "' is not a valid date and time");
  t.year = *year;
  t.month = *month;
  t.day = *day;
  return t;
}

}  // namespace quorb

/*
 * Converts ledger wall-clock times between LocalTime and the fixed 19-character text form, and
 * does minute arithmetic by turning a time into seconds counted from 1970-01-01 and back.
 * DaysFromCivil and CivilFromDays are inverse day counts. SecondsOf feeds MinutesBefore and
 * MinutesBetween, and MinutesBefore rebuilds its result through CivilFromDays.
 */
#include "ledger/ledger_time.h"

#include <fmt/format.h>

namespace quorb {

namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
long long DaysFromCivil(long long y, int m, int d) {
  // Years are counted from March so the leap day ends a year; 1970-01-01 traces to era 4 and doe
  // 135080, and 4*146097+135080-719468 = 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil: the count is shifted to a March-based origin, split into 400-year eras
// of 146097 days, then into year of era, day of year and month.
void CivilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

long long SecondsOf(const LocalTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

}  // namespace

std::string LedgerTime(const LocalTime& t) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour,
                     t.minute, t.second);
}

std::optional<LocalTime> ParseLedgerTime(std::string_view text) {
  if (text.size() != 19) return std::nullopt;
  // Each '0' in the pattern stands for one digit and every other character must match exactly, so
  // only the full 19-character form passes.
  const std::string_view pattern = "0000-00-00 00:00:00";
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == '0' ? !digit : text[i] != pattern[i]) return std::nullopt;
  }
  const auto number = [&](size_t at, size_t length) {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  LocalTime t;
  t.year = number(0, 4);
  t.month = number(5, 2);
  t.day = number(8, 2);
  t.hour = number(11, 2);
  t.minute = number(14, 2);
  t.second = number(17, 2);
  // These range checks reject text that matches the pattern but names no time, such as month 13 or
  // second 60.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
      t.second > 59) {
    return std::nullopt;
  }
  return t;
}

LocalTime MinutesBefore(const LocalTime& t, long long minutes) {
  const long long seconds = SecondsOf(t) - minutes * 60;
  long long days = seconds / 86400;
  long long in_day = seconds % 86400;
  // Division truncates toward zero, so before 1970 the remainder is negative: -30 seconds becomes
  // day -1 at 86370 seconds, 1969-12-31 23:59:30.
  if (in_day < 0) {
    in_day += 86400;
    --days;
  }
  LocalTime before;
  CivilFromDays(days, before.year, before.month, before.day);
  before.hour = static_cast<int>(in_day / 3600);
  before.minute = static_cast<int>(in_day / 60 % 60);
  before.second = static_cast<int>(in_day % 60);
  before.millisecond = 0;
  return before;
}

// Truncates toward zero: 90 seconds gives 1 and -90 gives -1.
long long MinutesBetween(const LocalTime& from, const LocalTime& to) {
  return (SecondsOf(to) - SecondsOf(from)) / 60;
}

}  // namespace quorb

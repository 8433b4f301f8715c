/*
 * Turns a LocalTime into the C library's tm layout and renders it in three fixed, zero-padded fmt
 * formats.
 */
#include "formats/local_time.h"

#include <fmt/format.h>

namespace quorb {

std::tm LocalTm(const LocalTime& t) {
  std::tm tm{};
  // tm counts years from 1900 and months from 0, so January becomes tm_mon 0.
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_isdst = -1;
  return tm;
}

std::string FormatLogTime(const LocalTime& t) {
  // year % 100 keeps two digits padded with a zero, so year 2007 prints as 07; milliseconds are
  // padded to three digits.
  return fmt::format("{:02}/{:02}/{:02} {:02}:{:02}:{:02}:{:03}", t.month, t.day, t.year % 100,
                     t.hour, t.minute, t.second, t.millisecond);
}

std::string FormatFileTimestamp(const LocalTime& t) {
  return fmt::format("{:02}-{:02}-{:04}-{:02}-{:02}-{:02}", t.month, t.day, t.year, t.hour,
                     t.minute, t.second);
}

std::string FormatAlertTime(const LocalTime& t) {
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.month, t.day, t.year, t.hour,
                     t.minute, t.second);
}

}  // namespace quorb

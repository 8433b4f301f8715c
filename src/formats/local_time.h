// Wall-clock time as the program shows it: local time broken down, with milliseconds,
// and the fixed formats of log lines, file names and alerts.
#pragma once

#include <ctime>
#include <string>

namespace quorb {

struct LocalTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  bool operator==(const LocalTime&) const = default;
};

// The time as the C library's broken-down local time, daylight saving left for mktime to
// find out (tm_isdst -1); milliseconds are dropped.
std::tm LocalTm(const LocalTime& t);

// "MM/DD/YY HH:NN:ss:zzz", the start of every log line.
std::string FormatLogTime(const LocalTime& t);
// "MM-DD-YYYY-HH-NN-SS", in the names of log files and archive copies.
std::string FormatFileTimestamp(const LocalTime& t);
// "MM/DD/YYYY HH:NN:SS", in alert texts.
std::string FormatAlertTime(const LocalTime& t);

}  // namespace quorb

#include "formats/local_time.h"

#include <fmt/format.h>

namespace quorb {

std::string FormatLogTime(const LocalTime& t) {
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

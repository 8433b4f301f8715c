// How values are written in documents: date-time, money, cost and quantity, and how the web
// store's date-time texts are read.
#pragma once

#include <string>
#include <string_view>

#include "formats/local_time.h"

namespace quorb {

// "YYYY-MM-DDTHH:NN:SS", e.g. 2014-03-05T14:07:09.
std::string FormatDateTime(const LocalTime& t);

// Two decimals, no thousands separator: 12.5 gives 12.50, 0 gives 0.00. Money and
// percentages. Halves round away from zero on the value's 15 significant digits.
std::string FormatMoney(double value);
// Four decimals (0.0000).
std::string FormatCost(double value);
// At most one decimal, no trailing zero, and no digit before the point when the integer part
// is 0: 2 gives 2, 1.5 gives 1.5, 0.5 gives .5, and 0 (or what rounds to it) gives "".
std::string FormatQuantity(double value);

// Reads the web store's date and time (orders' CreatedDate, customers' created_at): the year
// in characters 1 to 4, the month in 6 and 7, the day in 9 and 10, the time of day from
// character 12 (hours:minutes, optionally :seconds and .milliseconds; none means midnight).
// Throws std::runtime_error "'<text>' is not a valid date and time" for anything else,
// including a month, day or time out of range.
LocalTime ParseWebDateTime(std::string_view text);

}  // namespace quorb

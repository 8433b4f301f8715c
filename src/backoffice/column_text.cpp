/*
 * Turns one column of a fetched SOCI row into text by switching on the type the backend reports; a
 * NULL becomes "" before any type is looked at.
 */
#include "backoffice/column_text.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace quorb {

std::string ColumnText(const soci::row& row, std::size_t column) {
  if (row.get_indicator(column) == soci::i_null) return {};
  switch (row.get_properties(column).get_data_type()) {
    case soci::dt_string:
    case soci::dt_blob:
      return row.get<std::string>(column);
    case soci::dt_xml:
      return row.get<soci::xml_type>(column).value;
    case soci::dt_double: {
      // As printf's "%.15g" writes it.
      char text[40];
      // General format with precision 15 picks fixed or exponent form as %.15g does, so 0.1 gives
      // "0.1" and 1e20 gives "1e+20"; 40 characters hold the longest such result.
      const auto end = std::to_chars(text, text + sizeof text, row.get<double>(column),
                                     std::chars_format::general, 15);
      return std::string(text, end.ptr);
    }
    case soci::dt_integer:
      return std::to_string(row.get<int>(column));
    case soci::dt_long_long:
      return std::to_string(row.get<long long>(column));
    case soci::dt_unsigned_long_long:
      return std::to_string(row.get<unsigned long long>(column));
    case soci::dt_date: {
      const std::tm t = row.get<std::tm>(column);
      // std::tm counts years from 1900 and months from 0, hence the added 1900 and 1.
      return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.tm_year + 1900, t.tm_mon + 1,
                         t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    }
  }
  // Any type not handled above is read as a string.
  return row.get<std::string>(column);
}

}  // namespace quorb

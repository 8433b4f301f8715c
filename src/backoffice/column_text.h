// Any column of a fetched row as text, whatever type the backend reports for it: NULL as
// "", integers in decimal, doubles with up to 15 significant digits, dates as
// "YYYY-MM-DD HH:NN:SS", BLOBs as the backend returns them (see Dialect::DecodeBlob).
#pragma once

#include <cstddef>
#include <string>

#include "backoffice/soci_include.h"

namespace quorb {

std::string ColumnText(const soci::row& row, std::size_t column);

}  // namespace quorb

/*
 * Holds fetched column names and text values. Lookups by name go through the case-insensitive
 * FindColumn.
 */
#include "backoffice/rows.h"

#include "backoffice/database_error.h"
#include "formats/text.h"

namespace quorb {

Rows::Rows(std::vector<std::string> columns, std::vector<std::vector<std::string>> values)
    : columns_(std::move(columns)), values_(std::move(values)) {}

std::optional<std::size_t> Rows::FindColumn(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    // When two columns differ only in case, the first one wins.
    if (EqualsNoCase(columns_[i], name)) return i;
  }
  return std::nullopt;
}

const std::string& Rows::Value(std::size_t row, std::string_view column) const {
  const auto index = FindColumn(column);
  if (!index) throw DatabaseError("The result has no column " + std::string(column) + ".");
  // The column index is looked up anew on every call; a bad row index makes at() throw
  // std::out_of_range.
  return values_.at(row)[*index];
}

}  // namespace quorb

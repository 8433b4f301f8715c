/*
 * Checks an attribute source against the column names of invn_sbs and inventory, which are read
 * once and kept in columns_.
 */
#include "backoffice/item_columns.h"

#include "backoffice/connection.h"
#include "backoffice/database_error.h"
#include "formats/text.h"

namespace quorb {

namespace {

bool IsNameText(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '.') return false;
  }
  return true;
}

}  // namespace

bool ItemColumns::Contains(std::string_view source) {
  if (!columns_) {
    // The set exists before the tables are read, so a failed read is never retried.
    columns_.emplace();
    for (const std::string table : {"invn_sbs", "inventory"}) {
      try {
        // The condition 1=0 returns no rows but still gives the column names.
        const Rows none = connection_.Fetch("select * from " + table + " where 1=0");
        for (const std::string& column : none.Columns()) {
          columns_->insert(ToLower(column));
          columns_->insert(table + "." + ToLower(column));
        }
      } catch (const DatabaseError&) {
        // A table that cannot be read offers no columns: its sources give empty values.
      }
    }
  }
  // Only letters, digits, underscore and dot pass before the lookup.
  return IsNameText(source) && columns_->count(ToLower(source)) > 0;
}

}  // namespace quorb

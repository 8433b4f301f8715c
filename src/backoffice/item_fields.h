// Item attribute values and item UDFs. An attribute source (rprofield of tov_web_custom and
// tov_web_attr_set_content) is "UDF" followed by an item UDF number, or the name of an item
// column of invn_sbs or inventory, optionally qualified by its table.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "backoffice/database.h"
#include "backoffice/item_columns.h"
#include "backoffice/query.h"
#include "shell/ui.h"

namespace quorb {

class ItemFields {
 public:
  // Asks through its own query RproAttrQry on the main connection.
  explicit ItemFields(Database& database)
      : RproAttrQry(database.ors(), "RproAttrQry"), item_columns_(database.ors()) {}

  // The cleaned value (CleanCsvText) of `source` for the item in subsidiary `sbs_no`; empty
  // when there is none. A UDF source throws DatabaseError on database errors. A column
  // source never fails: a source that is not a column of invn_sbs or inventory, an item
  // missing in the subsidiary, or a failing query give an empty value, silently. Column
  // names cannot be bound, so nothing but a known column name is put into the statement.
  std::string ItemFieldValue(int sbs_no, std::string_view item_sid, std::string_view source);

  // The value of item UDF `udf_no` of the item in subsidiary `sbs_no`, empty when it has
  // none (also for a UDF number or SID that is not a number). Throws DatabaseError.
  std::string GetItemUdf(int sbs_no, std::string_view udf_no, std::string_view item_sid);

  Query RproAttrQry;

 private:
  ItemColumns item_columns_;
};

// Gives the item in subsidiary `sbs_no` the value `value` of item UDF `udf_no`, adding the
// value to the UDF's values first when it is new; every statement runs on `qry_ors_custom`.
// Failures of the lookups throw DatabaseError; failures of the two writes are shown with
// `ui.ShowMessage` (a message box, or the run log when unattended) and do not throw. A UDF
// that the subsidiary does not define is shown the same way and changes nothing. Throws
// DatabaseError for an item SID that is not a number.
void SetItemUdf(Ui& ui, int sbs_no, std::string_view udf_no, std::string_view value,
                std::string_view item_sid, Query& qry_ors_custom);

// The UDF number of a UDF source ("UDF3" gives "3"): the source with every "UDF" removed;
// nullopt when the source holds no "UDF" (a column source).
std::optional<std::string> UdfNumberOf(std::string_view source);

}  // namespace quorb

// The writes of an export to the web state of its items: the checksum (and changed flag)
// that change detection stores in tov_web, the flags a confirmation from the store gives,
// and the web status copied into an item UDF when one is configured. Each write addresses
// the item's row of the run's subsidiary only, with every value bound.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backoffice/query.h"
#include "shell/ui.h"

namespace quorb {

class ExportFlags {
 public:
  // Writes tov_web of subsidiary `sbs_no` through `qry` (the main connection), which must
  // outlive the writer.
  ExportFlags(Query& qry, int sbs_no) : qry_(qry), sbs_no_(sbs_no) {}

  // Stores the item's checksum, and with `mark_changed` marks it changed as well. Throws
  // DatabaseError.
  void StoreChecksum(const std::string& item_sid, const std::string& checksum, bool mark_changed);
  // The checksum write of an item with the changed flag as the run log shows it.
  std::string StoreChecksumLogText(const std::string& item_sid, const std::string& checksum) const;

  // The store imported the item: changed=0, web status "active". Throws DatabaseError.
  void MarkImported(const std::string& item_sid);
  // The store disabled the item: remove_item=0, sendtoweb=0, web status "disabled". Throws
  // DatabaseError.
  void MarkDisabled(const std::string& item_sid);

 private:
  Query& qry_;
  int sbs_no_;
};

// The web status of confirmed items in item UDF `udf_no` of subsidiary `sbs_no`, written
// through the second connection's `qry_ors_custom` as SetItemUdf does (its failures to write
// shown on `ui`). Without a UDF number it writes nothing.
class WebStatusUdfWriter {
 public:
  WebStatusUdfWriter(Ui& ui, Query& qry_ors_custom, int sbs_no, std::optional<std::string> udf_no)
      : ui_(ui), qry_(qry_ors_custom), sbs_no_(sbs_no), udf_no_(std::move(udf_no)) {}

  // Throws DatabaseError when a lookup of the UDF fails.
  void Write(const std::string& item_sid, std::string_view status);

 private:
  Ui& ui_;
  Query& qry_;
  int sbs_no_;
  std::optional<std::string> udf_no_;
};

}  // namespace quorb

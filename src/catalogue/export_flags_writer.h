// The writes of an export to the web state of its items: the checksum (and changed flag)
// that change detection stores in tov_web, the flags a confirmation from the store gives,
// and the web status copied into an item UDF when one is configured. Each write addresses
// the item's row of the run's subsidiary only, with every value bound and SIDs bound as
// integers. Writes are gathered and committed in transactions of a bounded number of items
// (and by Flush): after a crash an item keeps its old state, or the new one whole, and an
// item is marked sent only once the store confirmed it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "backoffice/query.h"
#include "backoffice/sid_set_statement.h"
#include "shell/ui.h"

namespace quorb {

class ExportFlags {
 public:
  // Writes tov_web of subsidiary `sbs_no` on the connection of `qry` (the main
  // connection), which must outlive the writer.
  ExportFlags(Query& qry, int sbs_no);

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

  // Writes everything gathered. Throws DatabaseError.
  void Flush();

  // The items StoreChecksum marked changed, written or not.
  const std::unordered_set<std::string>& MarkedChanged() const { return marked_changed_; }

 private:
  int sbs_no_;
  std::unordered_set<std::string> marked_changed_;
  SidSetStatement checksum_;
  SidSetStatement checksum_changed_;
  SidSetStatement imported_;
  SidSetStatement disabled_;
};

// The web status of confirmed items in item UDF `udf_no` of subsidiary `sbs_no`, written
// through the second connection's `qry_ors_custom` as SetItemUdf does (its failures to write
// shown on `ui`), with the UDF, its values and the items that have it read once per run.
// Without a UDF number it writes nothing.
class WebStatusUdfWriter {
 public:
  WebStatusUdfWriter(Ui& ui, Query& qry_ors_custom, int sbs_no, std::optional<std::string> udf_no);

  // Throws DatabaseError when a lookup of the UDF fails or the SID is not a number.
  void Write(const std::string& item_sid, std::string_view status);
  // Writes everything gathered; a failed transaction is written again item by item, each
  // failure shown. Throws DatabaseError only when a lookup fails.
  void Flush();

 private:
  // A web status value of the UDF with the writes of the items given it: inserted for items
  // without the UDF, updated for the others.
  struct StatusValue {
    std::string status;
    SidSetStatement insert;
    SidSetStatement update;
  };
  // The value of `status`, added to the UDF's values when new; nullptr when it cannot be.
  StatusValue* ValueOf(const std::string& status);
  void FlushOne(SidSetStatement& statement);

  Ui& ui_;
  Query& qry_;
  int sbs_no_;
  std::optional<std::string> udf_no_;
  bool loaded_ = false;
  std::string udf_id_;  // empty: the subsidiary does not define the UDF
  std::unordered_set<std::string> assigned_;
  std::vector<StatusValue> values_;
};

}  // namespace quorb

/*
 * Gathers the web-state writes of an export and commits them per SID set. ExportFlags keeps four
 * tov_web update statements (checksum, checksum with changed, imported, disabled), each limited to
 * the run's subsidiary, and Flush writes them in that order. WebStatusUdfWriter reads the UDF id
 * and the items already holding it on its first Write. It then finds or creates one udf_val row
 * per status, each with an insert and an update statement. Its Flush writes all inserts before any
 * update and retries a failed set item by item.
 */
#include "catalogue/export_flags_writer.h"

#include "backoffice/database_error.h"
#include "backoffice/text_helpers.h"

namespace quorb {

namespace {

// The one restriction shared by all four tov_web updates, so no write reaches another subsidiary's
// row.
constexpr const char* kWhereItems = " where sbs_no = :sbs_no and item_sid in (:SIDS)";

SidSetStatement ItemsStatement(Query& qry, int sbs_no, const std::string& set) {
  return SidSetStatement(qry.connection(), "update tov_web set " + set + kWhereItems,
                         {{"sbs_no", std::to_string(sbs_no), true}}, "item_sid");
}

}  // namespace

ExportFlags::ExportFlags(Query& qry, int sbs_no)
    : sbs_no_(sbs_no),
      checksum_(ItemsStatement(qry, sbs_no, "checksum = :VALUE_BY_SID")),
      checksum_changed_(ItemsStatement(qry, sbs_no, "checksum = :VALUE_BY_SID, changed = 1")),
      imported_(ItemsStatement(qry, sbs_no, "changed = 0, WebStatus = 'active'")),
      disabled_(
          ItemsStatement(qry, sbs_no, "remove_item = 0, SendToWeb = 0, WebStatus = 'disabled'")) {}

void ExportFlags::StoreChecksum(const std::string& item_sid, const std::string& checksum,
                                bool mark_changed) {
  (mark_changed ? checksum_changed_ : checksum_).Add(item_sid, checksum);
  // Recorded when gathered, before any flush, so MarkedChanged also lists items whose write is
  // still pending.
  if (mark_changed) marked_changed_.insert(item_sid);
}

std::string ExportFlags::StoreChecksumLogText(const std::string& item_sid,
                                              const std::string& checksum) const {
  // Only for the log: it is never executed, and its values are pasted in rather than bound.
  return "update tov_web set checksum='" + checksum + "' where item_sid = " + item_sid +
         " and sbs_no = " + std::to_string(sbs_no_);
}

void ExportFlags::MarkImported(const std::string& item_sid) {
  imported_.Add(item_sid);
}

void ExportFlags::MarkDisabled(const std::string& item_sid) {
  disabled_.Add(item_sid);
}

void ExportFlags::Flush() {
  // A throw stops the loop, so statements after a failed one stay unwritten.
  for (SidSetStatement* statement : {&checksum_, &checksum_changed_, &imported_, &disabled_}) {
    statement->Flush();
  }
}

WebStatusUdfWriter::WebStatusUdfWriter(Ui& ui, Query& qry_ors_custom, int sbs_no,
                                       std::optional<std::string> udf_no)
    : ui_(ui), qry_(qry_ors_custom), sbs_no_(sbs_no), udf_no_(std::move(udf_no)) {}

// Statuses are cached in values_. The first call for "active" queries or creates its udf_val row;
// later calls return the cached entry without touching the database.
WebStatusUdfWriter::StatusValue* WebStatusUdfWriter::ValueOf(const std::string& status) {
  for (StatusValue& value : values_) {
    if (value.status == status) return &value;
  }
  const Params params{{"udf_id", udf_id_, true}, {"udf_value", status}};
  const char* find = "select udf_val_id from udf_val where udf_id=:udf_id and udf_value=:udf_value";
  std::string id;
  const Rows& found = OpenQuery(qry_, find, params);
  if (found.Empty()) {
    try {
      ExecuteStatement(qry_, "insert into udf_val (udf_id, udf_value) values (:udf_id, :udf_value)",
                       params);
    } catch (const DatabaseError& error) {
      // A failed insert is only shown; the select below then finds nothing and the status yields
      // nullptr.
      ui_.ShowMessage(error.what());
    }
    const Rows& added = OpenQuery(qry_, find, params);
    if (!added.Empty()) id = added.At(0, 0);
  } else {
    id = found.At(0, 0);
  }
  qry_.Close();
  // Nothing is cached on failure, so the next Write of this status tries the lookup and insert
  // again.
  if (id.empty()) return nullptr;
  Connection& connection = qry_.connection();
  const std::string sbs = std::to_string(sbs_no_);
  // The rows of new items come from their tov_web rows, which every exported item has.
  values_.push_back(
      {status,
       SidSetStatement(connection,
                       "insert into invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id) "
                       "select tov_web.item_sid, tov_web.sbs_no, udf_val.udf_id, "
                       "udf_val.udf_val_id from tov_web, udf_val where udf_val.udf_val_id = "
                       ":udf_val_id and tov_web.sbs_no = :sbs_no and tov_web.item_sid in (:SIDS)",
                       {{"udf_val_id", id, true}, {"sbs_no", sbs, true}}),
       SidSetStatement(
           connection,
           "update invn_sbs_suppl set udf_val_id = :udf_val_id where sbs_no = "
           ":sbs_no and udf_id = :udf_id and item_sid in (:SIDS)",
           {{"udf_val_id", id, true}, {"sbs_no", sbs, true}, {"udf_id", udf_id_, true}})});
  return &values_.back();
}

void WebStatusUdfWriter::Write(const std::string& item_sid, std::string_view status) {
  if (!udf_no_) return;
  const auto number = SidText(*udf_no_);
  const auto sid = SidText(item_sid);
  // Both values are checked as numbers before any query, so bad text stops here with a
  // DatabaseError.
  if (!number) throw DatabaseError("\"" + *udf_no_ + "\" is not a UDF number.");
  if (!sid) throw DatabaseError("\"" + item_sid + "\" is not an item SID.");
  const std::string sbs = std::to_string(sbs_no_);
  if (!loaded_) {
    const Rows& udf = OpenQuery(
        qry_, "select udf_id from udf where sbs_no=:sbs_no and udf_type=3 and udf_no=:udf_no",
        {{"sbs_no", sbs, true}, {"udf_no", *number, true}});
    if (!udf.Empty()) {
      udf_id_ = udf.At(0, 0);
      const Rows& items = OpenQuery(
          qry_, "select item_sid from invn_sbs_suppl where udf_id=:udf_id and sbs_no=:sbs_no",
          {{"udf_id", udf_id_, true}, {"sbs_no", sbs, true}});
      for (std::size_t i = 0; i < items.Count(); ++i) assigned_.insert(items.At(i, 0));
      qry_.Close();
    }
    // Set even when the UDF was not found, so the lookup runs once per writer and each later Write
    // only shows the message.
    loaded_ = true;
  }
  if (udf_id_.empty()) {
    // Without its definition the value would be stored under no UDF at all.
    ui_.ShowMessage("Item UDF " + *number + " is not defined in subsidiary " + sbs + ".");
    return;
  }
  StatusValue* value = ValueOf(std::string(status));
  if (value == nullptr) return;  // the failed insert has been shown
  // The first status given an item inserts its row and records it as assigned, so a later status
  // for the same item goes to an update.
  const bool is_new = assigned_.insert(*sid).second;
  SidSetStatement& statement = is_new ? value->insert : value->update;
  // Every insert is written before any update: an update may follow the insert of the item.
  if (statement.Pending() + 1 >= statement.MaxSids()) Flush();
  statement.Add(*sid);
}

void WebStatusUdfWriter::FlushOne(SidSetStatement& statement) {
  try {
    statement.Flush();
  } catch (const DatabaseError&) {
    // After a failed set, each of its SIDs is written alone, so one bad item does not block the
    // others. Each single failure is shown, not thrown.
    const auto failed = statement.FailedSids();
    for (const auto& [sid, value] : failed) {
      try {
        statement.WriteOne(sid, value);
      } catch (const DatabaseError& error) {
        ui_.ShowMessage(error.what());
      }
    }
  }
}

void WebStatusUdfWriter::Flush() {
  // All inserts run before any update, because an update may address a row that an insert in the
  // same flush creates.
  for (StatusValue& value : values_) FlushOne(value.insert);
  for (StatusValue& value : values_) FlushOne(value.update);
}

}  // namespace quorb

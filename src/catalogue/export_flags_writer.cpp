#include "catalogue/export_flags_writer.h"

#include "backoffice/database_error.h"
#include "backoffice/text_helpers.h"

namespace quorb {

namespace {

constexpr const char* kWhereItem = " where item_sid = :item_sid and sbs_no = :sbs_no";

StatementBatch ItemBatch(Query& qry, const std::string& set, bool with_checksum) {
  std::vector<BatchParam> params;
  if (with_checksum) params.push_back({"checksum", false});
  params.push_back({"item_sid", true});
  params.push_back({"sbs_no", true});
  return StatementBatch(qry.connection(), "update tov_web set " + set + kWhereItem, params);
}

}  // namespace

ExportFlags::ExportFlags(Query& qry, int sbs_no)
    : sbs_no_(sbs_no),
      checksum_(ItemBatch(qry, "checksum=:checksum", true)),
      checksum_changed_(ItemBatch(qry, "checksum=:checksum, changed=1", true)),
      imported_(ItemBatch(qry, "changed=0, WebStatus='active'", false)),
      disabled_(ItemBatch(qry, "remove_item=0, SendToWeb=0, WebStatus='disabled'", false)) {}

void ExportFlags::StoreChecksum(const std::string& item_sid, const std::string& checksum,
                                bool mark_changed) {
  (mark_changed ? checksum_changed_ : checksum_).Add({checksum, item_sid, std::to_string(sbs_no_)});
  if (mark_changed) marked_changed_.insert(item_sid);
}

std::string ExportFlags::StoreChecksumLogText(const std::string& item_sid,
                                              const std::string& checksum) const {
  return "update tov_web set checksum='" + checksum + "' where item_sid = " + item_sid +
         " and sbs_no = " + std::to_string(sbs_no_);
}

void ExportFlags::MarkImported(const std::string& item_sid) {
  imported_.Add({item_sid, std::to_string(sbs_no_)});
}

void ExportFlags::MarkDisabled(const std::string& item_sid) {
  disabled_.Add({item_sid, std::to_string(sbs_no_)});
}

void ExportFlags::Flush() {
  for (StatementBatch* batch : {&checksum_, &checksum_changed_, &imported_, &disabled_}) {
    batch->Flush();
  }
}

WebStatusUdfWriter::WebStatusUdfWriter(Ui& ui, Query& qry_ors_custom, int sbs_no,
                                       std::optional<std::string> udf_no)
    : ui_(ui),
      qry_(qry_ors_custom),
      sbs_no_(sbs_no),
      udf_no_(std::move(udf_no)),
      update_(qry_ors_custom.connection(),
              "update invn_sbs_suppl set udf_val_id=:udf_val_id where item_sid=:item_sid and "
              "sbs_no=:sbs_no and udf_id=:udf_id",
              {{"udf_val_id", true}, {"item_sid", true}, {"sbs_no", true}, {"udf_id", true}}),
      insert_(qry_ors_custom.connection(),
              "insert into invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id) values "
              "(:item_sid, :sbs_no, :udf_id, :udf_val_id)",
              {{"item_sid", true}, {"sbs_no", true}, {"udf_id", true}, {"udf_val_id", true}}) {}

std::string WebStatusUdfWriter::ValueId(const std::string& status) {
  for (const auto& [value, id] : value_ids_) {
    if (value == status) return id;
  }
  const Params params{{"udf_id", udf_id_}, {"udf_value", status}};
  const char* find = "select udf_val_id from udf_val where udf_id=:udf_id and udf_value=:udf_value";
  std::string id;
  const Rows& found = OpenQuery(qry_, find, params);
  if (found.Empty()) {
    try {
      ExecuteStatement(qry_, "insert into udf_val (udf_id, udf_value) values (:udf_id, :udf_value)",
                       params);
    } catch (const DatabaseError& error) {
      ui_.ShowMessage(error.what());
    }
    const Rows& added = OpenQuery(qry_, find, params);
    if (!added.Empty()) id = added.At(0, 0);
  } else {
    id = found.At(0, 0);
  }
  if (!id.empty()) value_ids_.emplace_back(status, id);
  return id;
}

void WebStatusUdfWriter::Write(const std::string& item_sid, std::string_view status) {
  if (!udf_no_) return;
  const auto number = SidText(*udf_no_);
  const auto sid = SidText(item_sid);
  if (!number) throw DatabaseError("\"" + *udf_no_ + "\" is not a UDF number.");
  if (!sid) throw DatabaseError("\"" + item_sid + "\" is not an item SID.");
  const std::string sbs = std::to_string(sbs_no_);
  if (!loaded_) {
    const Rows& udf = OpenQuery(
        qry_, "select udf_id from udf where sbs_no=:sbs_no and udf_type=3 and udf_no=:udf_no",
        {{"sbs_no", sbs}, {"udf_no", *number}});
    if (!udf.Empty()) {
      udf_id_ = udf.At(0, 0);
      const Rows& items = OpenQuery(
          qry_, "select item_sid from invn_sbs_suppl where udf_id=:udf_id and sbs_no=:sbs_no",
          {{"udf_id", udf_id_}, {"sbs_no", sbs}});
      for (std::size_t i = 0; i < items.Count(); ++i) assigned_.insert(items.At(i, 0));
      qry_.Close();
    }
    loaded_ = true;
  }
  if (udf_id_.empty()) {
    // Without its definition the value would be stored under no UDF at all.
    ui_.ShowMessage("Item UDF " + *number + " is not defined in subsidiary " + sbs + ".");
    return;
  }
  const std::string value_id = ValueId(std::string(status));
  if (value_id.empty()) return;  // the failed insert has been shown
  const bool is_new = assigned_.insert(*sid).second;
  StatementBatch& batch = is_new ? insert_ : update_;
  if (batch.Pending() + 1 >= StatementBatch::kRowsPerTransaction) {
    if (is_new) {
      FlushOne(insert_);
    } else {
      Flush();  // an update may follow the insert of the same item
    }
  }
  if (is_new) {
    insert_.Add({*sid, sbs, udf_id_, value_id});
  } else {
    update_.Add({value_id, *sid, sbs, udf_id_});
  }
}

void WebStatusUdfWriter::FlushOne(StatementBatch& batch) {
  try {
    batch.Flush();
  } catch (const DatabaseError&) {
    for (const std::vector<std::string>& row : batch.FailedRows()) {
      try {
        batch.RunOne(row);
      } catch (const DatabaseError& error) {
        ui_.ShowMessage(error.what());
      }
    }
  }
}

void WebStatusUdfWriter::Flush() {
  FlushOne(insert_);
  FlushOne(update_);
}

}  // namespace quorb

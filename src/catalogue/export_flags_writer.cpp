#include "catalogue/export_flags_writer.h"

#include "backoffice/item_fields.h"

namespace quorb {

void ExportFlags::StoreChecksum(const std::string& item_sid, const std::string& checksum,
                                bool mark_changed) {
  ExecuteStatement(
      qry_,
      std::string("update tov_web set checksum=:checksum") + (mark_changed ? ", changed=1" : "") +
          " where item_sid = :item_sid and sbs_no = :sbs_no",
      {{"checksum", checksum}, {"item_sid", item_sid}, {"sbs_no", std::to_string(sbs_no_)}});
}

std::string ExportFlags::StoreChecksumLogText(const std::string& item_sid,
                                              const std::string& checksum) const {
  return "update tov_web set checksum='" + checksum + "' where item_sid = " + item_sid +
         " and sbs_no = " + std::to_string(sbs_no_);
}

void ExportFlags::MarkImported(const std::string& item_sid) {
  ExecuteStatement(qry_,
                   "update tov_web set changed=0, WebStatus='active' "
                   "where item_sid = :item_sid and sbs_no = :sbs_no",
                   {{"item_sid", item_sid}, {"sbs_no", std::to_string(sbs_no_)}});
}

void ExportFlags::MarkDisabled(const std::string& item_sid) {
  ExecuteStatement(qry_,
                   "update tov_web set remove_item=0, SendToWeb=0, WebStatus='disabled' "
                   "where item_sid = :item_sid and sbs_no = :sbs_no",
                   {{"item_sid", item_sid}, {"sbs_no", std::to_string(sbs_no_)}});
}

void WebStatusUdfWriter::Write(const std::string& item_sid, std::string_view status) {
  if (!udf_no_) return;
  SetItemUdf(ui_, sbs_no_, *udf_no_, status, item_sid, qry_);
}

}  // namespace quorb

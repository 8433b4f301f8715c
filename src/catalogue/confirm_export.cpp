#include "catalogue/confirm_export.h"

#include "backoffice/item_fields.h"
#include "webstore/reply_checks.h"

namespace quorb {

namespace {

void WriteWebStatus(Shell& shell, Database& database, const std::string& sid,
                    std::string_view status) {
  const auto udf = WebStatusUdf(shell.settings.SynchWebStatusField);
  if (!udf) return;
  SetItemUdf(shell.ui, shell.ctx.SbsNo, *udf, status, sid, database.qry_ors_custom);
}

}  // namespace

std::optional<std::string> WebStatusUdf(std::string_view SynchWebStatusField) {
  if (SynchWebStatusField.empty()) return std::nullopt;
  return std::string(
      SynchWebStatusField.substr(std::min<std::size_t>(3, SynchWebStatusField.size()), 3));
}

void ConfirmExport(Shell& shell, Database& database, const std::vector<ItemsFileLine>& lines,
                   std::string_view reply) {
  shell.ui.SetStatus("Updating changed flag and remove item flag.");
  shell.AddLogLine("Checking Exported items for successful server operations...");
  const std::string sbs_no = std::to_string(shell.ctx.SbsNo);
  for (const ItemsFileLine& line : lines) {
    const std::string& sid = line.sid;
    const Params row{{"item_sid", sid}, {"sbs_no", sbs_no}};
    if (line.kind == LineKind::kRemoval) {
      if (!ReplyConfirms(reply, sid, " has been disabled.")) {
        shell.AddLogLine("Item " + sid +
                         " was marked remove_item but we did not get conf from server that item "
                         "was removed.");
        continue;
      }
      shell.AddLogLine("Item " + sid +
                       " was marked remove_item and has been disabled on the server also.");
      ExecuteStatement(database.qry,
                       "update tov_web set remove_item=0, SendToWeb=0, WebStatus='disabled' "
                       "where item_sid = :item_sid and sbs_no = :sbs_no",
                       row);
      shell.AddLogLine("Item " + sid +
                       " remove_item flag has been updated to 0, webstatus is disabled.");
      WriteWebStatus(shell, database, sid, "disabled");
    } else if (line.kind == LineKind::kItem) {
      if (!ReplyConfirms(reply, sid, " imported successfully.")) {
        shell.AddLogLine("Item " + sid +
                         " was set to import but we did not get conf from server that item was "
                         "imported.");
        continue;
      }
      shell.AddLogLine("Item " + sid + " was marked Changed and has been Imported Successfully");
      ExecuteStatement(database.qry,
                       "update tov_web set changed=0, WebStatus='active' "
                       "where item_sid = :item_sid and sbs_no = :sbs_no",
                       row);
      shell.AddLogLine("Item " + sid + " Changed flag has been updated to 0, webstatus is active.");
      WriteWebStatus(shell, database, sid, "active");
    }
  }
}

}  // namespace quorb

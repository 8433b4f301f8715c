#include "catalogue/confirm_export.h"

#include <algorithm>

#include "catalogue/export_flags_writer.h"

namespace quorb {

namespace {

bool IsSidCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

bool ReplyConfirms(std::string_view reply, std::string_view sid, std::string_view text) {
  const std::string wanted = std::string(sid) + std::string(text);
  for (std::size_t at = reply.find(wanted); at != std::string_view::npos;
       at = reply.find(wanted, at + 1)) {
    if (at == 0 || !IsSidCharacter(reply[at - 1])) return true;
  }
  return false;
}

std::optional<std::string> WebStatusUdf(std::string_view SynchWebStatusField) {
  if (SynchWebStatusField.empty()) return std::nullopt;
  return std::string(
      SynchWebStatusField.substr(std::min<std::size_t>(3, SynchWebStatusField.size()), 3));
}

void ConfirmExport(const RunContext& ctx, const Settings& settings, RunServices& services,
                   Database& database, const std::vector<ItemsFileLine>& lines,
                   std::string_view reply) {
  services.ui.SetStatus("Updating changed flag and remove item flag.");
  services.AddLogLine("Checking Exported items for successful server operations...");
  ExportFlags web(database.qry, ctx.SbsNo);
  WebStatusUdfWriter web_status(services.ui, database.qry_ors_custom, ctx.SbsNo,
                                WebStatusUdf(settings.SynchWebStatusField));
  for (const ItemsFileLine& line : lines) {
    const std::string& sid = line.sid;
    if (line.kind == LineKind::kRemoval) {
      if (!ReplyConfirms(reply, sid, " has been disabled.")) {
        services.AddLogLine("Item " + sid +
                            " was marked remove_item but we did not get conf from server that item "
                            "was removed.");
        services.Summary().Add("removals not confirmed");
        continue;
      }
      services.AddLogLine("Item " + sid +
                          " was marked remove_item and has been disabled on the server also.");
      web.MarkDisabled(sid);
      services.Summary().Add("removals confirmed");
      services.AddLogLine("Item " + sid +
                          " remove_item flag has been updated to 0, webstatus is disabled.");
      web_status.Write(sid, "disabled");
    } else if (line.kind == LineKind::kItem) {
      if (!ReplyConfirms(reply, sid, " imported successfully.")) {
        services.AddLogLine("Item " + sid +
                            " was set to import but we did not get conf from server that item was "
                            "imported.");
        services.Summary().Add("items not confirmed");
        continue;
      }
      services.AddLogLine("Item " + sid + " was marked Changed and has been Imported Successfully");
      web.MarkImported(sid);
      services.Summary().Add("items confirmed");
      services.AddLogLine("Item " + sid +
                          " Changed flag has been updated to 0, webstatus is active.");
      web_status.Write(sid, "active");
    }
  }
}

}  // namespace quorb

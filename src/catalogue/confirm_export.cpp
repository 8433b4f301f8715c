/*
 * After the upload, checks the server reply for confirmations and updates the confirmed items.
 * Removal lines need a "has been disabled." message and item lines need an "imported
 * successfully." message. A confirmed line has its flags updated and its web status UDF set. An
 * unconfirmed one is logged and counted in the summary. All writes are gathered and sent at the
 * end.
 */
#include "catalogue/confirm_export.h"

#include <algorithm>

#include "catalogue/export_flags_writer.h"
#include "webstore/reply_checks.h"

namespace quorb {

std::optional<std::string> WebStatusUdf(std::string_view SynchWebStatusField) {
  if (SynchWebStatusField.empty()) return std::nullopt;
  // The UDF part is characters 3 to 5: "UDF5" gives "5" and "UDF123456" gives "123". A non-empty
  // setting shorter than four characters gives an empty string, not nullopt.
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
  // Each reply is parsed once per message text, and each line is then checked with Contains.
  const ConfirmedSids disabled(reply, " has been disabled.");
  const ConfirmedSids imported(reply, " imported successfully.");
  for (const ItemsFileLine& line : lines) {
    const std::string& sid = line.sid;
    // Lines of any other kind are neither checked nor counted.
    if (line.kind == LineKind::kRemoval) {
      if (!disabled.Contains(sid)) {
        services.AddLogLine("Item " + sid +
                            " was marked remove_item but we did not get conf from server that item "
                            "was removed.");
        services.Summary().Add("removals not confirmed");
        continue;
      }
      services.AddLogLine("Item " + sid +
                          " was marked remove_item and has been disabled on the server also.");
      // The flags are updated before the status UDF write is queued.
      web.MarkDisabled(sid);
      services.Summary().Add("removals confirmed");
      services.AddLogLine("Item " + sid +
                          " remove_item flag has been updated to 0, webstatus is disabled.");
      web_status.Write(sid, "disabled");
    } else if (line.kind == LineKind::kItem) {
      if (!imported.Contains(sid)) {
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
  // The gathered updates are written here: the flags first, then the web statuses.
  web.Flush();
  web_status.Flush();
}

}  // namespace quorb

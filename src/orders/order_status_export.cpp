#include "orders/order_status_export.h"

#include <cmath>
#include <set>
#include <vector>

#include "backoffice/database.h"
#include "backoffice/rows.h"
#include "formats/number_text.h"
#include "formats/text.h"
#include "orders/order_status_lookups.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "webstore/remote_paths.h"
#include "webstore/web_store.h"

namespace quorb {

namespace {

constexpr const char* kHeader =
    "\"order_id\",\"item_sid\",\"qty\",\"tracking_number\",\"carrier_code\",\"order_status\","
    "\"item_id\",\"suppress_shipment_email\"";

bool HasWeb(std::string_view so_no) {
  return so_no.find("WEB") != std::string_view::npos;
}

// An empty (NULL) numeric column reads as 0.
double NumberOf(const std::string& text) {
  return ParseDecimal(text).value_or(0);
}

// "complete" only when nothing of the order is left to send: an over-sent order (negative
// unfilled) is still "processing", and so is a fraction left unsent. Quantities carry four
// decimals; what lies below that is the rounding noise of a floating-point sum.
std::string StatusOf(const Rows& rows, std::size_t row) {
  const double unfilled = NumberOf(rows.Value(row, "Unfilled"));
  return std::fabs(unfilled) < 0.00005 ? "complete" : "processing";
}

// A field between double quotes; a quote inside is doubled, so a tracking number or carrier
// typed with a quote cannot break the line apart for the store's CSV reader.
std::string Quoted(std::string_view value) {
  return "\"" + ReplaceAll(value, "\"", "\"\"") + "\"";
}

std::string StatusLine(const Rows& rows, std::size_t row, const std::string& order_id,
                       const std::string& status) {
  const long long no_email = ParseInteger(rows.Value(row, "No_Email")).value_or(0);
  const std::vector<std::string> fields = {
      order_id,
      rows.Value(row, "Item_Sid"),
      NumberText(NumberOf(rows.Value(row, "Sent_Qty"))),
      rows.Value(row, "TrackingNo"),
      rows.Value(row, "Carrier"),
      status,
      rows.Value(row, "Item_Id"),
      std::to_string(no_email),
  };
  std::string line;
  for (const std::string& field : fields) {
    if (!line.empty()) line += ",";
    line += Quoted(field);
  }
  return line;
}

std::vector<std::string> MarkConfirmedOrders(RunServices& services, Database& database,
                                             const Rows& rows, const std::string& reply) {
  services.AddLogLine("Marking SO's complete");
  std::vector<std::string> marked;
  CompletedOrdersWriter completed(database.qry_ors_custom);
  std::set<std::string> counted;  // an order of several lines counts once in the summary
  for (std::size_t row = 0; row < rows.Count(); ++row) {
    const std::string& so_no = rows.Value(row, "So_No");
    if (!HasWeb(so_no)) continue;
    const std::string order_id = WebOrderId(so_no);
    if (StatusOf(rows, row) != "complete") {
      services.AddLogLine("Order " + order_id + " is not complete, will not mark note field");
      continue;
    }
    services.AddLogLine("Order " + order_id + " is complete. Checking output from server:");
    if (ReplyConfirmsOrder(reply, order_id)) {
      services.AddLogLine(
          "Output from server shows that this web order has been updated. Setting Note field "
          "to WEB_COMPLETED");
      completed.MarkWebCompleted(rows.Value(row, "So_Sid"));
      if (counted.insert(order_id).second) {
        services.Summary().Add("orders sent back as complete");
        marked.push_back(order_id);
      }
    } else {
      services.AddLogLine(
          "Cannot find confirmation from server output that this order has been updated "
          "online. NOT marking WEB_COMPLETED");
      if (counted.insert(order_id).second) {
        services.Summary().Add("completed orders not confirmed by the store");
      }
    }
  }
  completed.Flush();
  return marked;
}

}  // namespace

std::string WebOrderId(std::string_view so_no) {
  return ReplaceAll(so_no, "WEB", "");
}

std::vector<std::string> ExportOrderStatus(const RunContext& ctx, RunServices& services,
                                           Database& database, WebStore& store) {
  services.AddLogLine("Creating Order Update Status CSV Document");
  // A query of its own at every export: a result kept from an earlier export in the same
  // process would send orders marked since then again and miss new ones.
  OrderStatusLookups lookups(database.ors(), ctx.SbsNo);
  const Rows& rows = lookups.OpenWebOrders();

  std::string file = std::string(kHeader) + "\r\n";
  for (std::size_t row = 0; row < rows.Count(); ++row) {
    const std::string& so_no = rows.Value(row, "So_No");
    services.AddLogLine("Checking SoNo " + so_no + " for string \"WEB\"");
    if (!HasWeb(so_no)) {
      services.AddLogLine("WEB string not found in " + so_no);
      continue;
    }
    const std::string order_id = WebOrderId(so_no);
    const std::string status = StatusOf(rows, row);
    services.AddLogLine("Adding Order " + order_id + " to file. - Order status is " + status);
    file += StatusLine(rows, row, order_id, status) + "\r\n";
  }

  services.AddLogLine("Saving File...");
  const auto local = services.WorkingFolder() / std::string(kOrderUpdateFileName);
  services.env.WriteFileAtomic(local, file);
  services.AddLogLine("Done. Copying File to website...");
  ShowStatus(services.ui, "Connecting to FTP..");
  store.ConnectFileDrop();
  ShowStatus(services.ui, "Sending Order Update File..");
  try {
    store.PutFile(local, remote::kOrderUpdateFile);
  } catch (...) {
    store.CloseFileDrop();
    throw;
  }
  store.CloseFileDrop();
  if (services.DryRun()) {
    services.AddLogLine(
        "Dry run: the store's order update is not called; no order is marked complete.");
    return {};
  }

  services.AddLogLine("Done. Calling Import Routine on server...");
  ShowStatus(services.ui, "Calling Order Status Import Routine...");
  const std::string reply = store.CallScript(remote::kOrderUpdateScript);
  services.AddLogLine("Done. Result-------->");
  services.AddLogLine(reply);

  std::vector<std::string> marked = MarkConfirmedOrders(services, database, rows, reply);

  if (ReplyComplete(reply)) {
    services.ui.SetStatus("Done.");
  } else {
    services.ui.SetStatus("Done with errors. (Check web scripts)");
    services.ReportLogged(
        "Order Status: the store's order update answered without its end marker; it may not "
        "have finished. Orders it did not confirm are sent again at the next run.");
  }
  services.ui.ProcessMessages();
  return marked;
}

}  // namespace quorb

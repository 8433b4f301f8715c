// The order status export: every open web sales order of the subsidiary goes back to the web
// store, one line per item with the quantity sent and the tracking details, in
// orderupdate.csv. The store updates its orders and confirms each completed one; those are
// marked "WEB_COMPLETED" in the back office and never sent again. The last step of every
// order import run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorb {

class Database;
struct RunContext;
struct RunServices;
class WebStore;

inline constexpr std::string_view kOrderUpdateFileName = "orderupdate.csv";
// The note of a sales order that the store has confirmed as completed.
inline constexpr std::string_view kWebCompletedNote = "WEB_COMPLETED";

// The web store's order number of a sales order number: every "WEB" removed (WEB12WEB: 12).
std::string WebOrderId(std::string_view so_no);

// Exports the order status of subsidiary SbsNo: writes orderupdate.csv whole in the working
// folder (always, with at least its header), uploads it with the account that DevMode
// selects, calls updateorders.php, logs the reply, and marks every complete order whose
// confirmation the reply holds "WEB_COMPLETED" through ors_custom. The caption ends "Done."
// when the reply holds the end marker, "Done with errors. (Check web scripts)" otherwise.
// Catches nothing: a failing query, save, transfer, script call or update ends the export
// there with its exception; orders marked before it stay marked. Returns the store's order
// numbers of the orders marked.
std::vector<std::string> ExportOrderStatus(const RunContext& ctx, RunServices& services,
                                           Database& database, WebStore& store);

}  // namespace quorb

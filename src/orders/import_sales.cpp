#include "orders/import_sales.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "ecm/ecm_run.h"
#include "orders/consolidate_order_lines.h"
#include "orders/customers_from_orders.h"
#include "orders/drop_ship_documents.h"
#include "orders/dynamic_documents.h"
#include "orders/hand_off_steps.h"
#include "orders/order_import_runs.h"
#include "orders/orders_table.h"
#include "orders/refuse_orders_without_web_ids.h"
#include "orders/store_ship_documents.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "shell/settings.h"
#include "tables/mem_table.h"
#include "webstore/remote_paths.h"
#include "webstore/web_store.h"

namespace quorb {

namespace {

constexpr std::chrono::seconds kServerWriteTime{2};

void Status(Ui& ui, std::string_view text) {
  ui.SetStatus(text);
  ui.ProcessMessages();
}

constexpr const char* kStuckFigure = "orders stuck, not in the back office";

// The figures every order import shows, 0 or not, in their order.
std::vector<const char*> SummaryFigures(const RunContext& ctx, bool ledger) {
  std::vector<const char*> figures = {"orders in the file"};
  if (!ctx.EdiDropShip && !ctx.EdiDynamic) {
    figures.insert(figures.end(), {"orders new", "orders already in the back office",
                                   "orders refused, customer not in the mapping table"});
  }
  if (ctx.EdiDropShip) {
    figures.insert(figures.end(),
                   {"drop-ship orders new", "drop-ship orders already in the back office",
                    "orders without drop-ship items"});
  }
  if (ctx.EdiDynamic) {
    figures.insert(figures.end(),
                   {"dynamic orders new", "dynamic orders already in the back office"});
  }
  if (ledger) figures.push_back(kStuckFigure);
  figures.push_back("documents written");
  return figures;
}

// How many orders (distinct order numbers) the table holds from `first_row` on.
std::size_t OrdersFrom(const MemTable& t, std::size_t first_row) {
  const std::size_t order_field = t.FieldIndex("OrderNumber");
  std::set<std::string> numbers;
  for (std::size_t row = first_row; row < t.RowCount(); ++row) {
    numbers.insert(t.Text(row, order_field));
  }
  return numbers.size();
}

void Download(OrderImport& run, bool fetch) {
  RunServices& services = run.services;
  const std::filesystem::path orders_file = services.WorkingFolder() / std::string(kOrdersFileName);
  try {
    if (fetch) services.env.DeleteFile(orders_file);
    Status(services.ui, "Connecting to FTP..");
    if (fetch) {
      run.web_store.ConnectFileDrop();
      Status(services.ui, "Downloading Order File..");
      run.web_store.GetFile(remote::kOrdersFile, orders_file);
      run.web_store.CloseFileDrop();
      services.AddLogLine("Got orders.csv file.");
    }
  } catch (const std::exception& e) {
    run.web_store.CloseFileDrop();
    services.ReportError(std::string("Sales Import: Error downloading file (check connection) ") +
                         e.what());
    services.SaveLog("SO - Log - " + services.FileTimestamp() + ".txt");
  }
}

// The order numbers of the rows from `first_row` on (the cursor moves).
std::vector<std::string> OrderNumbersFrom(MemTable& table, size_t first_row) {
  std::vector<std::string> numbers;
  for (size_t row = first_row; row < table.RowCount(); ++row) {
    table.MoveTo(row);
    std::string number = table.FieldText("OrderNumber");
    if (!number.empty() && (numbers.empty() || numbers.back() != number)) {
      numbers.push_back(std::move(number));
    }
  }
  return numbers;
}

// The store-ship builder's orders, for the ledger (the EDI builders keep none).
DocumentStep BuildDocuments(OrderImport& run) {
  RunServices& services = run.services;
  const RunContext& ctx = run.ctx;
  DocumentStep step;
  if (!ctx.EdiDropShip && !ctx.EdiDynamic) {
    services.AddLogLine("Creating customers file for primary sub SO's");
    CreateRetailCustomersInboundXMLFromOrderCSV(ctx, run.settings, services, run.memTblImport);
    services.AddLogLine("Creating sales orders for store..");
    step = CreateRetailSalesOrderInboundXML(ctx, run.settings, services, run.memTblImport,
                                            run.lookups, run.deposit_template);
  }
  if (ctx.EdiDropShip) {
    services.AddLogLine("Creating Sales orders for DS Sub..");
    CreateRetailDropShipInboundXML(ctx, run.settings, services, run.memTblImport, run.edi_lookups);
  }
  if (ctx.EdiDropShip && ctx.EdiDynamic) {
    // Both builders write SO.xml and PO.xml into the same polling folder: ECM takes the
    // drop-ship documents before the two-subsidiary ones would take their place.
    services.AddLogLine("ECM imports the drop-ship documents before the dynamic ones are made.");
    RunECMImport(run.settings, services);
  }
  if (ctx.EdiDynamic) {
    services.AddLogLine("Creating Sales orders for both subs (Dynamic mode) based on qty switch..");
    CreateRetailDynamicInboundXML(ctx, run.settings, services, run.memTblImport, run.edi_lookups);
  }
  return step;
}

// Everything up to ECM's run.
void HandOver(OrderImport& run, HandOffSteps& hand_offs) {
  RunServices& services = run.services;
  const RunContext& ctx = run.ctx;
  // The web customers with their back-office SIDs first: the sales documents look each
  // order's customer up in the mapping table the customer import fills.
  RunSummary& summary = services.Summary();
  summary.Begin("SO");
  for (const char* figure : SummaryFigures(ctx, !run.ledger_file.empty())) summary.Show(figure);
  if (ctx.AllCustomers) run.runs.ImportWebCustomers();
  services.AddLogLine("Order Import Started");
  Status(services.ui, "Calling server order export...");

  bool fetch = true;
  if (ctx.NoLookup) {
    fetch = services.ui.Ask(
        "Download orders file? (if No, then orders file in current TovWeb dir will be used.)",
        kDownloadOrdersUnattended);
  }
  if (fetch && services.DryRun()) {
    services.AddLogLine("Dry run: the store is not asked to export its orders.");
  } else if (fetch) {
    const std::string reply =
        run.web_store.CallScript(remote::OrderExportCall(run.settings.APIKey));
    if (ReplyComplete(reply)) {
      Status(services.ui, "Export completed.");
    } else {
      // The file on the store may be older than this call; what it holds is still fetched,
      // and orders the back office has already are skipped as always.
      Status(services.ui, "Export Failed.");
      services.ReportLogged(
          "Sales Import: the store's order export answered without its end marker; it may not "
          "have written the orders file.");
    }
    services.env.SleepFor(kServerWriteTime);  // the server finishes writing the file
  }
  Download(run, fetch);

  Status(services.ui, "Loading File...");
  // The copy is kept before loading, so a file that fails to load is in the archive too.
  const std::filesystem::path archived =
      services.ArchivePath("Orders - " + services.FileTimestamp() + ".csv");
  try {
    services.env.CopyFile(services.WorkingFolder() / std::string(kOrdersFileName), archived,
                          FileAccess::kOwnerOnly);
  } catch (const std::exception&) {
    // A failed copy does not stop the import.
  }
  const size_t first_row = run.memTblImport.RowCount();
  LoadOrdersFile(run.memTblImport, services.env, services.WorkingFolder());
  const std::vector<std::string> received = OrderNumbersFrom(run.memTblImport, first_row);
  const std::size_t orders_loaded = OrdersFrom(run.memTblImport, first_row);
  const std::string refused = RefuseOrdersWithoutWebIds(run.memTblImport, first_row, services.log);
  // The EDI documents are not followed in the ledger (yet): their orders are left out of it.
  if (!ctx.EdiDropShip && !ctx.EdiDynamic) {
    hand_offs.Received(received, OrderNumbersFrom(run.memTblImport, first_row),
                       archived.filename().string());
  }
  if (!refused.empty()) services.ReportError(refused);
  const std::size_t orders_refused = orders_loaded - OrdersFrom(run.memTblImport, first_row);
  // The store-ship documents count the orders they examine; the refused ones never get there.
  // The EDI documents walk the file once per kind, so the file's orders are counted here.
  const bool edi = ctx.EdiDropShip || ctx.EdiDynamic;
  summary.Add("orders in the file",
              static_cast<std::int64_t>(edi ? orders_loaded : orders_refused));
  if (orders_refused > 0) {
    summary.Add("orders refused, id not a web id", static_cast<std::int64_t>(orders_refused));
  }

  Status(services.ui, "Consolidating Orders...");
  ConsolidateOrderLines(run.memTblImport, services.log);
  Status(services.ui, "Starting Conversion.");
  const DocumentStep step = BuildDocuments(run);
  hand_offs.Documents(step);

  RunECMImport(run.settings, services);
  hand_offs.Taken(step);
}

void Import(OrderImport& run) {
  RunServices& services = run.services;
  HandOffSteps hand_offs(services, run.ledger_file);
  // The handed-off orders are checked before the run ends, also when a step failed.
  const auto check = [&] {
    run.stuck_orders = hand_offs.CheckBackOffice(run.lookups, run.ctx.SbsNo,
                                                 std::max(0, run.settings.ReconcileMinutes));
    if (!run.ledger_file.empty()) services.Summary().Add(kStuckFigure, run.stuck_orders);
  };
  try {
    HandOver(run, hand_offs);
  } catch (...) {
    check();
    throw;
  }
  check();
  Status(services.ui, "Done");
  hand_offs.Completed(run.runs.ExportOrderStatus());
  services.errors.EndRun();
}

}  // namespace

void ImportSalesClick(OrderImport& run) {
  if (run.running) {
    run.services.AddLogLine("The order import is already running.");
    return;
  }
  run.running = true;
  try {
    Import(run);
  } catch (...) {
    run.running = false;
    // The caller reports the error; the summary says how far the run got.
    run.services.errors.EndRun(true);
    throw;
  }
  run.running = false;
}

}  // namespace quorb

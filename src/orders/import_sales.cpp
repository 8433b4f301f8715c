#include "orders/import_sales.h"

#include <chrono>
#include <exception>

#include "ecm/ecm_run.h"
#include "orders/consolidate_order_lines.h"
#include "orders/customers_from_orders.h"
#include "orders/drop_ship_documents.h"
#include "orders/dynamic_documents.h"
#include "orders/order_import_runs.h"
#include "orders/orders_table.h"
#include "orders/refuse_orders_without_web_ids.h"
#include "orders/store_ship_documents.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "shell/settings.h"
#include "webstore/remote_paths.h"
#include "webstore/web_store.h"

namespace quorb {

namespace {

constexpr std::chrono::seconds kServerWriteTime{2};

void Status(Ui& ui, std::string_view text) {
  ui.SetStatus(text);
  ui.ProcessMessages();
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

void BuildDocuments(OrderImport& run) {
  RunServices& services = run.services;
  const RunContext& ctx = run.ctx;
  if (!ctx.EdiDropShip && !ctx.EdiDynamic) {
    services.AddLogLine("Creating customers file for primary sub SO's");
    CreateRetailCustomersInboundXMLFromOrderCSV(ctx, run.settings, services, run.memTblImport);
    services.AddLogLine("Creating sales orders for store..");
    CreateRetailSalesOrderInboundXML(ctx, run.settings, services, run.memTblImport, run.lookups,
                                     run.deposit_template);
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
}

void Import(OrderImport& run) {
  RunServices& services = run.services;
  const RunContext& ctx = run.ctx;
  // The web customers with their back-office SIDs first: the sales documents look each
  // order's customer up in the mapping table the customer import fills.
  RunSummary& summary = services.Summary();
  summary.Begin("SO");
  for (const char* figure :
       {"orders in the file", "orders new", "orders already in the back office",
        "orders refused, customer not in the mapping table", "documents written"}) {
    summary.Show(figure);
  }
  if (ctx.AllCustomers) run.runs.ImportWebCustomers();
  services.AddLogLine("Order Import Started");
  Status(services.ui, "Calling server order export...");

  bool fetch = true;
  if (ctx.NoLookup) {
    fetch = services.ui.Ask(
        "Download orders file? (if No, then orders file in current TovWeb dir will be used.)",
        kDownloadOrdersUnattended);
  }
  if (fetch) {
    const std::string reply =
        run.web_store.CallScript(remote::OrderExportCall(run.settings.APIKey));
    Status(services.ui, ReplyComplete(reply) ? "Export completed." : "Export Failed.");
    services.env.SleepFor(kServerWriteTime);  // the server finishes writing the file
  }
  Download(run, fetch);

  Status(services.ui, "Loading File...");
  // The copy is kept before loading, so a file that fails to load is in the archive too.
  try {
    services.env.CopyFile(services.WorkingFolder() / std::string(kOrdersFileName),
                          services.ArchivePath("Orders - " + services.FileTimestamp() + ".csv"));
  } catch (const std::exception&) {
    // A failed copy does not stop the import.
  }
  const size_t first_row = run.memTblImport.RowCount();
  LoadOrdersFile(run.memTblImport, services.env, services.WorkingFolder());
  const std::string refused = RefuseOrdersWithoutWebIds(run.memTblImport, first_row, services.log);
  if (!refused.empty()) services.ReportError(refused);

  Status(services.ui, "Consolidating Orders...");
  ConsolidateOrderLines(run.memTblImport, services.log);
  Status(services.ui, "Starting Conversion.");
  BuildDocuments(run);

  RunECMImport(run.settings, services);
  Status(services.ui, "Done");
  run.runs.ExportOrderStatus();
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

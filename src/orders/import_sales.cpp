#include "orders/import_sales.h"

#include <chrono>
#include <exception>

#include "ecm/ecm_run.h"
#include "orders/consolidate_order_lines.h"
#include "orders/customers_from_orders.h"
#include "orders/order_import_runs.h"
#include "orders/orders_table.h"
#include "orders/store_ship_documents.h"
#include "shell/shell.h"
#include "webstore/remote_paths.h"
#include "webstore/web_store.h"

namespace quorb {

namespace {

constexpr std::chrono::seconds kServerWriteTime{2};

void Status(Shell& shell, std::string_view text) {
  shell.ui.SetStatus(text);
  shell.ui.ProcessMessages();
}

// An error that the log keeps in either mode (the error report logs only unattended).
void ReportLogged(Shell& shell, const std::string& message) {
  if (!shell.ctx.AutoRun) shell.AddLogLine(message);
  shell.ReportError(message);
}

// A mode whose documents this build does not make: said in the log and reported as an error,
// so an unattended run that writes nothing for it does not pass for a success.
void ReportNotBuilt(Shell& shell, std::string_view documents) {
  ReportLogged(shell, "Sales Import: this build does not make " + std::string(documents) +
                          "; none were written.");
}

void Download(OrderImport& run, bool fetch) {
  Shell& shell = run.shell;
  const std::filesystem::path orders_file = shell.WorkingFolder() / std::string(kOrdersFileName);
  try {
    if (fetch) shell.env.DeleteFile(orders_file);
    Status(shell, "Connecting to FTP..");
    if (fetch) {
      run.web_store.ConnectFileDrop();
      Status(shell, "Downloading Order File..");
      run.web_store.GetFile(remote::kOrdersFile, orders_file);
      run.web_store.CloseFileDrop();
      shell.AddLogLine("Got orders.csv file.");
    }
  } catch (const std::exception& e) {
    run.web_store.CloseFileDrop();
    shell.ReportError(std::string("Sales Import: Error downloading file (check connection) ") +
                      e.what());
    shell.SaveLog("SO - Log - " + shell.FileTimestamp() + ".txt");
  }
}

void BuildDocuments(OrderImport& run) {
  Shell& shell = run.shell;
  const RunContext& ctx = shell.ctx;
  if (!ctx.EdiDropShip && !ctx.EdiDynamic) {
    shell.AddLogLine("Creating customers file for primary sub SO's");
    CreateRetailCustomersInboundXMLFromOrderCSV(shell, run.memTblImport);
    shell.AddLogLine("Creating sales orders for store..");
    CreateRetailSalesOrderInboundXML(shell, run.memTblImport, run.lookups, run.deposit_template);
  }
  if (ctx.EdiDropShip) {
    shell.AddLogLine("Creating Sales orders for DS Sub..");
    ReportNotBuilt(shell, "drop-ship documents (EDI DROPSHIP)");
  }
  if (ctx.EdiDynamic) {
    shell.AddLogLine("Creating Sales orders for both subs (Dynamic mode) based on qty switch..");
    ReportNotBuilt(shell, "dynamic two-subsidiary documents (EDI DYNAMIC)");
  }
}

void Import(OrderImport& run) {
  Shell& shell = run.shell;
  // The web customers with their back-office SIDs first: the sales documents look each
  // order's customer up in the mapping table the customer import fills.
  if (shell.ctx.AllCustomers) run.runs.ImportWebCustomers();
  shell.AddLogLine("Order Import Started");
  Status(shell, "Calling server order export...");

  bool fetch = true;
  if (shell.ctx.NoLookup) {
    fetch = shell.ui.Ask(
        "Download orders file? (if No, then orders file in current TovWeb dir will be used.)",
        kDownloadOrdersUnattended);
  }
  if (fetch) {
    const std::string reply =
        run.web_store.CallScript(remote::OrderExportCall(shell.settings.APIKey));
    if (ReplyComplete(reply)) {
      Status(shell, "Export completed.");
    } else {
      // The file on the store may be older than this call; what it holds is still fetched,
      // and orders the back office has already are skipped as always.
      Status(shell, "Export Failed.");
      ReportLogged(shell,
                   "Sales Import: the store's order export answered without its end marker; it "
                   "may not have written the orders file.");
    }
    shell.env.SleepFor(kServerWriteTime);  // the server finishes writing the file
  }
  Download(run, fetch);

  Status(shell, "Loading File...");
  // The copy is kept before loading, so a file that fails to load is in the archive too.
  try {
    shell.env.CopyFile(shell.WorkingFolder() / std::string(kOrdersFileName),
                       shell.ArchiveFolder() / ("Orders - " + shell.FileTimestamp() + ".csv"));
  } catch (const std::exception&) {
    // A failed copy does not stop the import.
  }
  LoadOrdersFile(run.memTblImport, shell.env, shell.WorkingFolder());

  Status(shell, "Consolidating Orders...");
  ConsolidateOrderLines(run.memTblImport, shell.log);
  Status(shell, "Starting Conversion.");
  BuildDocuments(run);

  RunECMImport(shell);
  Status(shell, "Done");
  run.runs.ExportOrderStatus();
}

}  // namespace

void ImportSalesClick(OrderImport& run) {
  if (run.running) {
    run.shell.AddLogLine("The order import is already running.");
    return;
  }
  run.running = true;
  try {
    Import(run);
  } catch (...) {
    run.running = false;
    throw;
  }
  run.running = false;
}

}  // namespace quorb

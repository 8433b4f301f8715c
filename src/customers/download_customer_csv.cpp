// DownloadCustomerCSV: the store's customer export, fetched, loaded and archived.
#include <chrono>
#include <exception>
#include <string>

#include "customers/customer_import.h"
#include "customers/customer_import_table.h"
#include "shell/run_services.h"
#include "shell/settings.h"
#include "webstore/remote_paths.h"
#include "webstore/web_store.h"

namespace quorb {

namespace {

// The store needs a moment after its reply to finish writing the file.
constexpr std::chrono::seconds kExportPause{2};

// Shows a step in the status line and the log, then lets the interface redraw.
void Show(RunServices& services, const std::string& text) {
  services.ui.SetStatus(text);
  services.AddLogLine(text);
  services.ui.ProcessMessages();
}

// Any old local copy is removed first, so the file loaded afterwards can only come from this
// download.
void FetchCustomersFile(const Settings& settings, RunServices& services, WebStore& store) {
  const auto local = services.WorkingFolder() / std::string(kCustomersFileName);
  try {
    if (services.env.FileExists(local) && !services.env.DeleteFile(local)) {
      throw std::runtime_error("Cannot delete " + local.string());
    }
    Show(services, "Connecting to FTP to download CSV..");
    store.ConnectFileDrop();
    Show(services, "Connected. Downloading Customer File..");
    services.AddLogLine("Downloading " + settings.ClientDir + std::string(remote::kCustomersFile));
    store.GetFile(remote::kCustomersFile, local);
    store.CloseFileDrop();
    services.AddLogLine("Got customers.csv file.");
  } catch (const std::exception& e) {
    store.CloseFileDrop();
    services.ReportError("Customer Import: Error downloading file (check connection) " +
                         std::string(e.what()));
    services.SaveLog("Customer - Log - " + services.FileTimestamp() + ".txt");
  }
}

}  // namespace

// A dry run only skips asking the store to export; the file is still fetched, loaded and archived.
void DownloadCustomerCSV(const Settings& settings, RunServices& services, WebStore& store,
                         MemTable& memTblCustImport) {
  services.AddLogLine("Customer Import Started");
  if (services.DryRun()) {
    services.AddLogLine("Dry run: the store is not asked to export its customers.");
  } else {
    Show(services, "Calling server customer export via HTTP...");
    std::string reply;
    try {
      // A failed call is only logged with the address it used; `reply` stays empty, so the export
      // is then logged as failed.
      reply = store.CallScript(remote::kCustomerExportScript);
    } catch (const std::exception& e) {
      services.AddLogLine(std::string(e.what()) + " http://" + settings.Host + settings.HTTPDir +
                          std::string(remote::kCustomerExportScript));
    }
    // Success is judged only by the reply containing the text "csv file".
    services.AddLogLine(reply.find("csv file") != std::string::npos ? "CSV Export completed."
                                                                    : "CSV Export Failed.");
    services.ui.ProcessMessages();
    services.env.SleepFor(kExportPause);
  }

  FetchCustomersFile(settings, services, store);

  Show(services, "Loading Customer File...");
  LoadCustomersFile(memTblCustImport, services.env, services.WorkingFolder());
  // The downloaded file is archived under a timestamped name with owner-only access, after it was
  // loaded.
  services.env.CopyFile(services.WorkingFolder() / std::string(kCustomersFileName),
                        services.ArchivePath("Customers - " + services.FileTimestamp() + ".csv"),
                        FileAccess::kOwnerOnly);
  services.ui.SetStatus("Creating XML.");
}

}  // namespace quorb

// DownloadCustomerCSV: the store's customer export, fetched, loaded and archived.
#include <chrono>
#include <exception>
#include <string>

#include "customers/customer_import.h"
#include "customers/customer_import_table.h"
#include "shell/shell.h"
#include "webstore/remote_paths.h"
#include "webstore/web_store.h"

namespace quorb {

namespace {

// The store needs a moment after its reply to finish writing the file.
constexpr std::chrono::seconds kExportPause{2};

void Show(Shell& shell, const std::string& text) {
  shell.ui.SetStatus(text);
  shell.AddLogLine(text);
  shell.ui.ProcessMessages();
}

void FetchCustomersFile(Shell& shell, WebStore& store) {
  const auto local = shell.WorkingFolder() / std::string(kCustomersFileName);
  try {
    if (shell.env.FileExists(local) && !shell.env.DeleteFile(local)) {
      throw std::runtime_error("Cannot delete " + local.string());
    }
    Show(shell, "Connecting to FTP to download CSV..");
    store.ConnectFileDrop();
    Show(shell, "Connected. Downloading Customer File..");
    shell.AddLogLine("Downloading " + shell.settings.ClientDir +
                     std::string(remote::kCustomersFile));
    store.GetFile(remote::kCustomersFile, local);
    store.CloseFileDrop();
    shell.AddLogLine("Got customers.csv file.");
  } catch (const std::exception& e) {
    store.CloseFileDrop();
    shell.ReportError("Customer Import: Error downloading file (check connection) " +
                      std::string(e.what()));
    shell.SaveLog("Customer - Log - " + shell.FileTimestamp() + ".txt");
  }
}

}  // namespace

void DownloadCustomerCSV(Shell& shell, WebStore& store, MemTable& memTblCustImport) {
  shell.AddLogLine("Customer Import Started");
  Show(shell, "Calling server customer export via HTTP...");
  std::string reply;
  try {
    reply = store.CallScript(remote::kCustomerExportScript);
  } catch (const std::exception& e) {
    shell.AddLogLine(std::string(e.what()) + " http://" + shell.settings.Host +
                     shell.settings.HTTPDir + std::string(remote::kCustomerExportScript));
  }
  shell.AddLogLine(reply.find("csv file") != std::string::npos ? "CSV Export completed."
                                                               : "CSV Export Failed.");
  shell.ui.ProcessMessages();
  shell.env.SleepFor(kExportPause);

  FetchCustomersFile(shell, store);

  Show(shell, "Loading Customer File...");
  LoadCustomersFile(memTblCustImport, shell.env, shell.WorkingFolder());
  shell.env.CopyFile(shell.WorkingFolder() / std::string(kCustomersFileName),
                     shell.ArchiveFolder() / ("Customers - " + shell.FileTimestamp() + ".csv"));
  shell.ui.SetStatus("Creating XML.");
}

}  // namespace quorb

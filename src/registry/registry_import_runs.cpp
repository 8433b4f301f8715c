// The two registry import buttons: the store's export script, the download, the load, the
// document and the ECM run.
#include <chrono>
#include <exception>
#include <string>

#include "ecm/ecm_run.h"
#include "registry/registry_import.h"
#include "registry/registry_tables.h"
#include "shell/shell.h"
#include "webstore/remote_paths.h"
#include "webstore/web_store.h"

namespace quorb {

namespace {

// The store needs a moment after its reply to finish writing the file.
constexpr std::chrono::seconds kExportPause{2};

// What differs between the two imports.
struct ImportKind {
  std::string_view started;
  std::string_view calling;
  std::string_view export_script;
  std::string_view got_reply;  // "" when nothing is logged
  std::string_view connect_error;
  std::string_view remote_file;
  std::string_view local_name;
  std::string_view got_file;
  std::string_view loading;
  std::string_view archive_name;
  std::string_view error_prefix;
};

constexpr ImportKind kRegistries = {
    "Registry Import Started",
    "Calling Remote Registry Export Routine...",
    remote::kRegistryGiftExportScript,
    "Got result from calling remote registry gifts import - completed",
    "Registry Import: Error connecting to FTP site to transfer files",
    remote::kRegistryGiftsInFile,
    kRegistryGiftsInFileName,
    "Got registry_gifts_to_proretail file.",
    "Loading Registry File...",
    "Registries",
    "Registry Import: ",
};

constexpr ImportKind kCustomers = {
    "Registry Customer Import Started",
    "Calling Remote Registry Customer Export Routine...",
    remote::kRegistryCustomerExportScript,
    "",
    "Registry Customer Import: Error downloading customer registry file (check connection)",
    remote::kRegistryCustomersInFile,
    kRegistryCustomersInFileName,
    "Got registry_customers_to_proretail file.",
    "Loading Customer Registry File...",
    "Registry Customers",
    "Registry Customer Import: ",
};

// Everything up to the loaded table. False when the file could not be fetched (reported).
bool FetchAndLoad(Shell& shell, WebStore& store, MemTable& table, const ImportKind& kind) {
  shell.AddLogLine(kind.started);
  ShowStatus(shell.ui, kind.calling);
  store.CallScript(kind.export_script);
  shell.ui.SetStatus("Import completed.");
  if (!kind.got_reply.empty()) shell.AddLogLine(kind.got_reply);
  shell.ui.ProcessMessages();
  shell.env.SleepFor(kExportPause);

  // The old file goes first, so a failed download can never bring it in again.
  const auto local = shell.WorkingFolder() / std::string(kind.local_name);
  shell.env.DeleteFile(local);
  try {
    ShowStatus(shell.ui, "Connecting to FTP..");
    store.ConnectFileDrop();
    ShowStatus(shell.ui, "Downloading Registry File");
    store.GetFile(kind.remote_file, local);
    store.CloseFileDrop();
  } catch (const std::exception& e) {
    store.CloseFileDrop();
    shell.ReportError(std::string(kind.connect_error) + " " + e.what());
    return false;
  }
  shell.AddLogLine(kind.got_file);
  shell.env.CopyFile(local, shell.ArchiveFolder() / (std::string(kind.archive_name) + " - " +
                                                     shell.FileTimestamp() + ".csv"));
  shell.ui.SetStatus(kind.loading);
  LoadRegistryFile(table, shell.env, local, kind.error_prefix);
  shell.ui.SetStatus("Starting Conversion.");
  return true;
}

}  // namespace

void btnImportRegistriesClick(Shell& shell, RegistryLookups& lookups, WebStore& store,
                              MemTable& memTblRegImport) {
  if (!FetchAndLoad(shell, store, memTblRegImport, kRegistries)) return;
  CreateRegistrySOInboundXML(shell, lookups, memTblRegImport);
  RunECMImport(shell);
  shell.ui.SetStatus("Done");
}

void btnImportCustomersClick(Shell& shell, RegistryLookups& lookups, WebStore& store,
                             MemTable& memtblRegCustImport) {
  if (!FetchAndLoad(shell, store, memtblRegCustImport, kCustomers)) return;
  CreateRegistryCustomersInboundXML(shell, lookups, memtblRegCustImport);
  RunECMImport(shell);
  shell.ui.SetStatus("Done");
}

}  // namespace quorb

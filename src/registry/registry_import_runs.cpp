// The two registry import buttons: the store's export script, the download, the load, the
// document and the ECM run.
#include <chrono>
#include <exception>
#include <string>

#include "ecm/ecm_run.h"
#include "registry/registry_import.h"
#include "registry/registry_tables.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "shell/settings.h"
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
bool FetchAndLoad(RunServices& services, WebStore& store, MemTable& table, const ImportKind& kind) {
  services.AddLogLine(kind.started);
  ShowStatus(services.ui, kind.calling);
  store.CallScript(kind.export_script);
  services.ui.SetStatus("Import completed.");
  if (!kind.got_reply.empty()) services.AddLogLine(kind.got_reply);
  services.ui.ProcessMessages();
  services.env.SleepFor(kExportPause);

  // The old file goes first, so a failed download can never bring it in again.
  const auto local = services.WorkingFolder() / std::string(kind.local_name);
  services.env.DeleteFile(local);
  try {
    ShowStatus(services.ui, "Connecting to FTP..");
    store.ConnectFileDrop();
    ShowStatus(services.ui, "Downloading Registry File");
    store.GetFile(kind.remote_file, local);
    store.CloseFileDrop();
  } catch (const std::exception& e) {
    store.CloseFileDrop();
    services.ReportError(std::string(kind.connect_error) + " " + e.what());
    return false;
  }
  services.AddLogLine(kind.got_file);
  services.env.CopyFile(local, services.ArchiveFolder() / (std::string(kind.archive_name) + " - " +
                                                           services.FileTimestamp() + ".csv"));
  services.ui.SetStatus(kind.loading);
  LoadRegistryFile(table, services.env, local, kind.error_prefix);
  services.ui.SetStatus("Starting Conversion.");
  return true;
}

}  // namespace

void btnImportRegistriesClick(const RunContext& ctx, const Settings& settings,
                              RunServices& services, RegistryLookups& lookups, WebStore& store,
                              MemTable& memTblRegImport) {
  if (!FetchAndLoad(services, store, memTblRegImport, kRegistries)) return;
  CreateRegistrySOInboundXML(ctx, settings, services, lookups, memTblRegImport);
  RunECMImport(settings, services);
  services.ui.SetStatus("Done");
}

void btnImportCustomersClick(const RunContext& ctx, const Settings& settings, RunServices& services,
                             RegistryLookups& lookups, WebStore& store,
                             MemTable& memtblRegCustImport) {
  if (!FetchAndLoad(services, store, memtblRegCustImport, kCustomers)) return;
  CreateRegistryCustomersInboundXML(ctx, settings, services, lookups, memtblRegCustImport);
  RunECMImport(settings, services);
  services.ui.SetStatus("Done");
}

}  // namespace quorb

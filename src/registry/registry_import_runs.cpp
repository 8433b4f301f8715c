// The two registry import buttons: the store's export script, the download, the load, the
// document and the ECM run.
#include <chrono>
#include <exception>
#include <initializer_list>
#include <string>

#include "ecm/ecm_run.h"
#include "registry/registry_import.h"
#include "registry/registry_tables.h"
#include "shell/env.h"
#include "shell/error_reporter.h"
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
  // The run's summary: its name and the figures it always shows.
  std::string_view summary_name;
  std::initializer_list<const char*> figures;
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
    "Registries",
    {"registries in the file", "registries written", "registries refused", "documents written"},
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
    "Registry Customers",
    {"customers in the file", "customers written", "customers new",
     "customers refused, web id not a positive integer", "documents written"},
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
  services.env.CopyFile(local,
                        services.ArchivePath(std::string(kind.archive_name) + " - " +
                                             services.FileTimestamp() + ".csv"),
                        FileAccess::kOwnerOnly);
  services.ui.SetStatus(kind.loading);
  LoadRegistryFile(table, services.env, local, kind.error_prefix);
  services.ui.SetStatus("Starting Conversion.");
  return true;
}

// The whole import of one kind, ending with its summary whether it went well or not.
// `make_document` writes the ECM document from the loaded table.
template <typename MakeDocument>
void RunImport(const Settings& settings, RunServices& services, WebStore& store, MemTable& table,
               const ImportKind& kind, MakeDocument make_document) {
  services.Summary().Begin(kind.summary_name);
  for (const char* figure : kind.figures) services.Summary().Show(figure);
  try {
    if (FetchAndLoad(services, store, table, kind)) {
      make_document();
      RunECMImport(settings, services);
      services.ui.SetStatus("Done");
    }
  } catch (...) {
    services.errors.EndRun(true);
    throw;
  }
  services.errors.EndRun();
}

}  // namespace

void btnImportRegistriesClick(const RunContext& ctx, const Settings& settings,
                              RunServices& services, RegistryLookups& lookups, WebStore& store,
                              MemTable& memTblRegImport) {
  RunImport(settings, services, store, memTblRegImport, kRegistries,
            [&] { CreateRegistrySOInboundXML(ctx, settings, services, lookups, memTblRegImport); });
}

void btnImportCustomersClick(const RunContext& ctx, const Settings& settings, RunServices& services,
                             RegistryLookups& lookups, WebStore& store,
                             MemTable& memtblRegCustImport) {
  RunImport(settings, services, store, memtblRegCustImport, kCustomers, [&] {
    CreateRegistryCustomersInboundXML(ctx, settings, services, lookups, memtblRegCustImport);
  });
}

}  // namespace quorb

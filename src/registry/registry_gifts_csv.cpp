// CreateRegistryGiftsCSV and the "Export Registries" button: the registries of the
// subsidiary, one line per wished gift, in registry_gifts.csv, sent to the store.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "backoffice/query.h"
#include "backoffice/rows.h"
#include "registry/registry_csv.h"
#include "registry/registry_export.h"
#include "shell/run_services.h"
#include "webstore/remote_paths.h"
#include "webstore/web_store.h"

namespace quorb {

namespace {

// One gifts-file line for a result row, with fields in header order. so_sid fills
// rpro_registry_sid and cust_sid fills rpro_customer_sid.
std::string GiftLine(const Rows& rows, std::size_t row) {
  const auto value = [&](std::string_view column) { return rows.Value(row, column); };
  std::string qty;
  try {
    qty = RegistryItemQty(value("ord_qty"));
  } catch (const std::exception& e) {
    // The quantity error is rethrown with its place added. For example, an ord_qty of abc on
    // registry 5, item 9 gives Registry 5, item 9: 'abc' is not a quantity.
    throw std::runtime_error("Registry " + value("so_sid") + ", item " + value("item_sid") + ": " +
                             e.what());
  }
  return RegistryCsvLine({value("cust_sid"), value("so_sid"), value("RegistryName"),
                          value("RegistryType"), value("item_sid"), qty, value("registryComment")});
}

}  // namespace

void CreateRegistryGiftsCSV(RunServices& services, const Query& qryRegistries) {
  ShowStatus(services.ui, "Creating Registry File...");
  // Checked before any text is built, so an unopened query leaves the earlier file untouched.
  if (!qryRegistries.IsOpen()) {
    throw std::runtime_error(
        "The registry query is not open: start the program with /REGISTRY, or switch Registry "
        "on, before exporting registries. Nothing was written or sent.");
  }
  const Rows& rows = qryRegistries.Result();
  // The whole file is built in memory and written once, so a bad quantity in any row throws before
  // anything reaches disk.
  std::string file = RegistryGiftsHeader();
  for (std::size_t row = 0; row < rows.Count(); ++row) file += GiftLine(rows, row);
  services.env.WriteFileAtomic(services.WorkingFolder() / std::string(kRegistryGiftsFileName),
                               file);
  // The query row count equals the number of gift lines, since every row yields exactly one line.
  services.Summary().Add("gifts in the file", static_cast<std::int64_t>(rows.Count()));
  ShowStatus(services.ui, "Done creating Registry file.");
}

namespace {

// The file, its upload and the store's import; the first failure is thrown.
void SendRegistries(RunServices& services, const Query& qryRegistries, WebStore& store) {
  // If the file cannot be made, the exception leaves here, before any connection is opened or
  // upload attempted.
  CreateRegistryGiftsCSV(services, qryRegistries);
  ShowStatus(services.ui, "Connecting to FTP..");
  store.ConnectFileDrop();
  ShowStatus(services.ui, "Sending Registry File..");
  try {
    store.PutFile(services.WorkingFolder() / std::string(kRegistryGiftsFileName),
                  remote::kRegistryGiftsFile);
  } catch (...) {
    // The drop is closed on a failed upload too, before the error is passed on.
    store.CloseFileDrop();
    throw;
  }
  store.CloseFileDrop();
  services.Summary().Add("files sent");
  ShowStatus(services.ui, "Calling Remote Registry Import Routine...");
  // The import script is called only after a successful upload and a closed drop.
  store.CallScript(remote::kRegistryGiftImportScript);
  ShowStatus(services.ui, "Remote Import Complete");
}

}  // namespace

void btnExportRegistriesClick(RunServices& services, const Query& qryRegistries, WebStore& store) {
  services.Summary().Begin("Registries Export");
  for (const char* figure : {"gifts in the file", "files sent"}) services.Summary().Show(figure);
  try {
    SendRegistries(services, qryRegistries, store);
  } catch (...) {
    // Any failure ends the run with EndRun(true), and the exception then goes on unchanged. A
    // successful run calls EndRun() below instead.
    services.errors.EndRun(true);
    throw;
  }
  services.errors.EndRun();
}

}  // namespace quorb

// CreateRegistryCustomersCSV and its button: every back-office customer with an e-mail
// address, streamed into registry_customers.csv and sent to the store.
#include <exception>
#include <memory>
#include <string>

#include "registry/registry_csv.h"
#include "registry/registry_export.h"
#include "registry/registry_lookups.h"
#include "shell/run_services.h"
#include "webstore/remote_paths.h"
#include "webstore/web_store.h"

namespace quorb {

void CreateRegistryCustomersCSV(RunServices& services, RegistryExportLookups& lookups,
                                WebStore& store) {
  ShowStatus(services.ui, "Exporting Customers");
  // The working-folder path is reused below for the upload, so the file that is sent is the one
  // just written.
  const auto local = services.WorkingFolder() / std::string(kRegistryCustomersFileName);
  {
    // Streamed: the rows go from the back office into the file one at a time.
    const std::unique_ptr<AtomicFile> file = services.env.NewAtomicFile(local);
    file->Write(RegistryCustomersHeader());
    // Each row is counted as it is written, so after a failed query the summary shows how many
    // lines got in.
    lookups.ForEachCustomerWithEmail([&](const RegistryExportCustomer& customer) {
      file->Write(RegistryCsvLine(
          {customer.cust_sid, customer.first_name, customer.last_name, customer.email}));
      services.Summary().Add("customers in the file");
    });
    // Commit is reached only after every row is written. An exception from the lookup or a write
    // leaves the block without it, so nothing partial replaces the earlier file.
    file->Commit();
  }

  ShowStatus(services.ui, "Connecting to FTP..");
  // If the connection fails, it throws before the try, so there is no open drop to close.
  store.ConnectFileDrop();
  ShowStatus(services.ui, "Sending Items File..");
  try {
    store.PutFile(local, remote::kRegistryCustomersFile);
  } catch (...) {
    store.CloseFileDrop();
    throw;
  }
  store.CloseFileDrop();
  services.Summary().Add("files sent");

  ShowStatus(services.ui, "Calling Import Routine...");
  // The import script runs only after the upload succeeded and the drop was closed.
  store.CallScript(remote::kRegistryCustomerImportScript);
  ShowStatus(services.ui, "Exporting Customer Complete");
}

void btnExportCustomersClick(RunServices& services, RegistryExportLookups& lookups,
                             WebStore& store) {
  services.Summary().Begin("Registry Customers Export");
  // Both figures are shown from the start, so they also appear for a run that fails before
  // counting anything.
  for (const char* figure : {"customers in the file", "files sent"})
    services.Summary().Show(figure);
  try {
    CreateRegistryCustomersCSV(services, lookups, store);
  } catch (const std::exception& e) {
    services.ReportError("Error creating customers: " + std::string(e.what()));
  }
  // EndRun runs both after success and after a reported std::exception.
  services.errors.EndRun();
}

}  // namespace quorb

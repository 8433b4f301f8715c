// The registry exports: the back-office customers with an e-mail address go to the store as
// registry_customers.csv, so that it can tie its registry customers to back-office SIDs
// ("Export Customers"); the subsidiary's registries with their wished gifts go as
// registry_gifts.csv ("Export Registries"). Each file is uploaded and the store's gift
// registry import script called; the script's reply is not judged. Progress shows only in
// the status text.
#pragma once

namespace quorb {

class Query;
class RegistryExportLookups;
struct RunServices;
class WebStore;

// Writes registry_customers.csv in the working folder, a line per customer streamed as the
// rows arrive, replacing the old file only once the new one is whole; uploads it to
// /var/import/registry_customers.csv and calls the store's registry customers import.
// Throws the first failure (query, file, connection, transfer, script call).
void CreateRegistryCustomersCSV(RunServices& services, RegistryExportLookups& lookups,
                                WebStore& store);

// The "Export Customers" button: CreateRegistryCustomersCSV; a failure is reported as
// "Error creating customers: " + its message, and the run ends there.
void btnExportCustomersClick(RunServices& services, RegistryExportLookups& lookups,
                             WebStore& store);

// Writes registry_gifts.csv whole in the working folder from the rows `qryRegistries` read
// when it was last opened (start-up with /REGISTRY, or the Registry toggle switched on); the
// query is not run again. Throws, before anything is written, when the query is not open
// (the Registry switch was never on in this process) or a quantity is not a number.
void CreateRegistryGiftsCSV(RunServices& services, const Query& qryRegistries);

// The "Export Registries" button: CreateRegistryGiftsCSV, upload to
// /var/import/registry_gifts.csv, and the store's gift registry import. Catches nothing: the
// first failure ends it and reaches the caller; nothing is sent when the file was not made.
void btnExportRegistriesClick(RunServices& services, const Query& qryRegistries, WebStore& store);

}  // namespace quorb

// The registry imports: registries created on the web store come in as back-office sales
// orders (SO.xml), their customers as customers (Customer.xml), each through ECM. A registry
// customer carries its web id in the customer's notes, and a registry its web id in the sales
// order's number and pkg_no; later imports find them again by these. Customers must come in
// before their registries.
#pragma once

namespace quorb {

class MemTable;
class RegistryLookups;
struct RunContext;
struct RunServices;
struct Settings;
class WebStore;

// Builds SO.xml from `memTblRegImport`: one SO entry per registry, in the order of its first
// row in the file, holding every row of that registry in file order, whether its rows stand
// together or not (a registry split over the file gets one entry, not one per part). Its
// customer is the back-office customer whose notes hold the web customer id; an unknown one
// gets a new SID (the same for every registry of that web customer in this file) and empty
// names. A registry already in the back office (a sales order whose pkg_no holds its web id)
// is sent again with that sales order's SID, as an update of it; a new one gets a new SID.
// Every value is escaped. A registry whose web id, or whose customer's web id, is not a
// positive integer is left out, logged, and reported after the document is saved; the others
// go on. Saves the document whole into InRcvdFolder with the archive copy SO-Registry.xml. An
// empty table shows "No Orders to Import" and writes nothing. Throws, with no document
// written, when InRcvdFolder is not set or a lookup fails.
void CreateRegistrySOInboundXML(const RunContext& ctx, const Settings& settings,
                                RunServices& services, RegistryLookups& lookups,
                                const MemTable& memTblRegImport);

// Builds Customer.xml from `memtblRegCustImport`: one CUSTOMER per web customer, in file
// order (a web id that comes again is passed over, logged: its first row counts), with the
// SID of the back-office customer whose notes hold the web id, or a new SID. The web id goes
// into cust_id and notes. A customer whose web id is not a positive integer is left out,
// logged and reported after the document is saved. Saves into InRcvdFolder with the archive
// copy Customer-Registry.xml. An empty table shows "No Customers to Import" and writes
// nothing. Throws, with no document written, when InRcvdFolder is not set or a lookup fails.
void CreateRegistryCustomersInboundXML(const RunContext& ctx, const Settings& settings,
                                       RunServices& services, RegistryLookups& lookups,
                                       const MemTable& memtblRegCustImport);

// The "Import Registries" button: the store's registry export, the download of
// registry_gifts_to_proretail.csv into the working folder (archived as
// "Registries - <timestamp>.csv"), the load into `memTblRegImport`, SO.xml and the ECM run.
// A failed connection is reported ("Registry Import: Error connecting to FTP site to
// transfer files ...") and ends the run. Throws what the script call, the download, the load
// and the builder throw.
void btnImportRegistriesClick(const RunContext& ctx, const Settings& settings,
                              RunServices& services, RegistryLookups& lookups, WebStore& store,
                              MemTable& memTblRegImport);

// The "Import Customers" button of the registry tab: the same for the registry customers,
// registry_customers_to_proretail.csv (archived as "Registry Customers - <timestamp>.csv"),
// memtblRegCustImport and Customer.xml. A failed connection is reported ("Registry Customer
// Import: Error downloading customer registry file (check connection) ...").
void btnImportCustomersClick(const RunContext& ctx, const Settings& settings, RunServices& services,
                             RegistryLookups& lookups, WebStore& store,
                             MemTable& memtblRegCustImport);

}  // namespace quorb

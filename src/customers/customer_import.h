// The web customer import: the store exports its customer accounts into customers.csv,
// which is fetched and loaded (DownloadCustomerCSV); every customer is then matched against
// the back office and the matched and new ones are written into the customer document
// Customer.xml for ECM's next run (CreateRetailCustomersInboundXMLFromCustomerCSV). Started by
// the "Customer Import" button and at the start of an order import run with AllCustomers.
#pragma once

namespace quorb {

class Database;
class MemTable;
struct RunContext;
struct RunServices;
struct Settings;
class WebStore;

// Asks the store to export its customers (a failing call is logged and the run goes on, as
// does a reply without "csv file"), waits 2 seconds, replaces customers.csv in the working
// folder with the store's file, loads it into `memTblCustImport` (after the rows it holds)
// and keeps a copy in the archive as "Customers - <timestamp>.csv". A failed connection or
// download is reported ("Customer Import: Error downloading file (check connection) ...")
// with the run log saved as "Customer - Log - <timestamp>.txt", and the run goes on to the
// load, which then throws: the old file was deleted first, so no stale customers are
// imported. Throws the load's error ("Customer Import: ...") and a failed archive copy.
void DownloadCustomerCSV(const Settings& settings, RunServices& services, WebStore& store,
                         MemTable& memTblCustImport);

// Matches every customer of `memTblCustImport`, in file order, and saves Customer.xml whole
// into InRcvdFolder with an archive copy of the same name; one step of the progress bar per
// customer. An empty table shows "No Customers to Import" and writes nothing. Throws, with
// no document written, when InRcvdFolder is not set (before anything is looked up), when a
// created_at cannot be read (rows added for earlier customers stay), or when the document
// cannot be saved. Lookups and inserts that fail are logged and do not stop the loop. A
// customer whose entity_id is not a web id is refused (logged, no lookup, no element) and
// the others go on; the refusals are reported (ReportError) once the document is saved.
void CreateRetailCustomersInboundXMLFromCustomerCSV(const RunContext& ctx, const Settings& settings,
                                                    RunServices& services, Database& database,
                                                    const MemTable& memTblCustImport);

// The "Customer Import" button: DownloadCustomerCSV, then
// CreateRetailCustomersInboundXMLFromCustomerCSV. Throws what they throw; the window shows it.
void BitBtn1Click(const RunContext& ctx, const Settings& settings, RunServices& services,
                  Database& database, WebStore& store, MemTable& memTblCustImport);

}  // namespace quorb

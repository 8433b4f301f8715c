// The order import run (the "Import Sales" button, and /IMPORT): with AllCustomers the web
// customers come in first; the store exports its new orders, the orders file is fetched, kept
// in the archive, loaded and consolidated, the document builders the run switches select
// write their ECM documents, ECM imports them, and the order status export reports shipped web
// orders back to the store. Without EDI switches the customers and store-ship documents are
// written; with EdiDropShip the drop-ship documents, with EdiDynamic the two-subsidiary ones.
// With both, ECM takes the drop-ship documents before the two-subsidiary builder writes
// documents of the same names, and again at the end.
#pragma once

#include <filesystem>
#include <string>

namespace quorb {

class EdiLookups;
class MemTable;
class OrderImportRuns;
class OrderLookups;
struct RunContext;
struct RunServices;
struct Settings;
class WebStore;

// What the run works with: the switches and settings it reads, the services it uses, the web
// store, the orders table that lives as long as the program, the back-office lookups of the
// store-ship and of the EDI documents, the deposit invoice template in use, and the runs it
// starts (web customer import, order status export), and the hand-off ledger it keeps.
struct OrderImport {
  const RunContext& ctx;
  const Settings& settings;
  RunServices& services;
  WebStore& web_store;
  MemTable& memTblImport;
  OrderLookups& lookups;
  EdiLookups& edi_lookups;
  std::string deposit_template;
  OrderImportRuns& runs;
  std::filesystem::path ledger_file = {};  // the hand-off ledger; empty: none is kept
  int stuck_orders = 0;                    // found by the last run's hand-off check
  bool running = false;  // a second start while the run lets window messages through
};

// The unattended answer to "Download orders file?" (NoLookup): fetch the store's new orders,
// as a run without NoLookup does, rather than import the last file again.
inline constexpr bool kDownloadOrdersUnattended = true;

// Runs the order import. A failure of the web customer import that it does not catch itself
// (the customer file cannot be loaded, a creation time cannot be read) ends the run before
// the orders and reaches the caller. A failure of the store's order export call itself (no
// connection, HTTP error) is not caught: it ends the run and reaches the caller. A failed
// download is reported (ReportError) and the run goes on with what lies in the working
// folder. Orders whose ids are not web ids are refused and reported (ReportError), and the
// other orders go on. A failure while loading the file, in a builder or while saving a document
// ends the run and reaches the caller; the orders file is kept in the archive all the same, and
// documents saved before the failure stay. The order status export runs last, after ECM,
// only when nothing before it failed; its own failures reach the caller. Each step is
// recorded in the hand-off ledger as it ends, and before the order status export (or the
// caller, when a step failed) the handed-off orders are checked in the back office: those
// stuck for longer than ReconcileMinutes are logged, and reported (ReportError) the first time.
void ImportSalesClick(OrderImport& run);

}  // namespace quorb

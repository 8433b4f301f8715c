// The store-ship sales documents: one sales order (SO.xml), or with AsInvoice one invoice
// (Invoice.xml), per web order of the orders table, for orders the store fulfils itself.
// Orders the back office already holds are skipped unless NoLookup is on; the bill-to
// customer comes from the customer mapping table where there is one; the store's extra fees
// become back-office fees; invoices are paid with a web tender; the gift-voucher part of a
// sales order becomes a deposit invoice (in Invoice.xml beside SO.xml). With EdiStoreShip only
// orders with store-ship items are written, and only those items.
#pragma once

#include <string_view>

#include "ledger/hand_off_ledger.h"

namespace quorb {

class MemTable;
class OrderLookups;
struct RunContext;
struct RunServices;
struct Settings;

// Builds the documents from memTblImport (its cursor ends on the last row) and saves them
// into the inbound folder (InRcvdFolder) with their archive copies and the run log. An
// empty table shows "No Orders to Import" (unattended: a log line) and writes no document.
// `deposit_template` is the deposit invoice template in use. Throws, and saves nothing of
// this call, when an order cannot be dated, an amount is not a number, a Qty is 0, or a
// lookup other than the customer mapping fails; a failing save throws too. Returns, for the
// hand-off ledger, the orders it dropped into the saved documents, those it left out and why,
// and those whose document the back office already holds.
DocumentStep CreateRetailSalesOrderInboundXML(const RunContext& ctx, const Settings& settings,
                                              RunServices& services, MemTable& memTblImport,
                                              OrderLookups& lookups,
                                              std::string_view deposit_template);

}  // namespace quorb

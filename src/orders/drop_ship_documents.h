// The drop-ship documents: for every web order that the back office does not hold yet and
// that has items its vendors ship straight to the customer, one sales order of the drop-ship
// subsidiary ("2") with those items, and one purchase order per vendor, numbered 00, 01, ...
// within the order in the order the vendors are first met. Other items are left out of both.
// All sales orders go into SO.xml, all purchase orders into PO.xml, in the subsidiary's
// polling inbound folder. Each drop-ship line's vendor code is written into its EDIVC column.
#pragma once

namespace quorb {

class EdiLookups;
class MemTable;
struct RunContext;
struct RunServices;
struct Settings;

// Builds the documents from memTblImport (every row is visited; the cursor ends past the
// last row) and saves them with their archive copies ("PO" and "SO" with the timestamp; a
// name already taken gets " (2)") and the run log ("SO - Log - " with the timestamp). The
// back office is asked once per question for the whole table; an order is in it when the
// drop-ship subsidiary holds its first purchase order. An empty table shows "No Orders
// to Import" (unattended: a log line) and writes nothing. Throws, and saves nothing of this
// call, when an order cannot be dated, a number is not a number, Qty is 0, or a lookup fails;
// a failing save throws too.
void CreateRetailDropShipInboundXML(const RunContext& ctx, const Settings& settings,
                                    RunServices& services, MemTable& memTblImport,
                                    EdiLookups& lookups);

}  // namespace quorb

// The two-subsidiary documents: each line of a web order that neither subsidiary holds yet
// goes, by the stock of store 250 and the item's preferred source, into the primary
// subsidiary's sales order, into the secondary subsidiary's sales order with a purchase order
// of the secondary subsidiary beside it, into both, or nowhere. The primary sales orders go
// into SO.xml, the secondary ones into SO0001.xml and the purchase orders into PO.xml, in the
// primary subsidiary's polling inbound folder.
#pragma once

namespace quorb {

class EdiLookups;
class MemTable;
struct RunContext;
struct RunServices;
struct Settings;

// Throws std::runtime_error when no second subsidiary (AltSbsNo) is known. Builds the
// documents from memTblImport (every row is visited; the cursor ends past the
// last row) and saves them with their archive copies ("SO", "SO0001" and "PO" with the
// timestamp; a name already taken gets " (2)"), then the run log ("Orders" with the
// timestamp). The back office is asked once per question for the whole table. When the
// existence question fails, the failure is shown (unattended: logged) and every order is
// built. An empty table shows "No Orders to Import" and writes nothing. Throws, and saves no
// document of this call (the run log is saved), when an order cannot be dated, a number is not
// a number, Qty is 0, an item has two stock rows in a subsidiary, or another lookup fails; a
// failing save throws too. The purchase order's vendor is the first line's; empty when the
// first line's item has no vendor row.
void CreateRetailDynamicInboundXML(const RunContext& ctx, const Settings& settings,
                                   RunServices& services, MemTable& memTblImport,
                                   EdiLookups& lookups);

}  // namespace quorb

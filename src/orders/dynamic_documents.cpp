/*
 * Splits each web order the back office does not hold yet between two subsidiaries. DecideLine
 * sends every line to the primary sales order, the secondary one, both or neither, based on the
 * item's primary source and its store stock in both subsidiaries. Each order with a secondary line
 * also gets one purchase order. DynamicBuilder asks the back office everything once up front,
 * walks the table order by order through AddOrder, and then closes and saves the three documents
 * together. The run log is saved whether the run succeeds or throws.
 */
#include "orders/dynamic_documents.h"

#include <exception>
#include <map>
#include <set>
#include <stdexcept>

#include "ecm/document.h"
#include "ecm/ecm_folders.h"
#include "ecm/edi_sales_order.h"
#include "ecm/purchase_order_element.h"
#include "ecm/sales_element.h"
#include "orders/edi_archive.h"
#include "orders/edi_lookups.h"
#include "orders/edi_order_values.h"
#include "orders/edi_order_walk.h"
#include "orders/line_decision.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "shell/settings.h"
#include "tables/mem_table.h"

namespace quorb {

namespace {

// Holds one run's state: the lookup results that AskBackOffice fills once and AddOrder reads, and
// three documents that gather the pieces of every order until Save writes them.
class DynamicBuilder {
 public:
  DynamicBuilder(const RunContext& ctx, const Settings& settings, RunServices& services,
                 MemTable& t, EdiLookups& lookups)
      : services_(services),
        settings_(settings),
        ctx_(ctx),
        t_(t),
        lookups_(lookups),
        primary_(std::to_string(ctx_.SbsNo)),
        secondary_(std::to_string(ctx_.AltSbsNo)) {}

  void Run();

 private:
  void Log(std::string_view line) { services_.AddLogLine(line); }
  std::string OrderNumber() const { return t_.FieldText("OrderNumber"); }
  void AskBackOffice();
  std::string FirstLineVendor();
  // False when no line of the order went to either subsidiary.
  bool AddOrder(const EdiOrderValues& order);
  // PrimaryQty and SecondaryQty of the current line's item.
  StoreStock GetPrimarySecondaryQty(const std::string& item_sid) const;
  void Save();

  RunServices& services_;
  const Settings& settings_;
  const RunContext& ctx_;
  MemTable& t_;
  EdiLookups& lookups_;
  // The subsidiary numbers as text, put into the sales-order heads and the purchase-order head.
  std::string primary_;
  std::string secondary_;
  // DocSids of sales orders the back office holds in either subsidiary; left empty under NoLookup
  // or when that lookup fails.
  std::set<std::string> existing_;
  std::set<std::string> examined_;  // order numbers, for the summary
  std::map<std::string, WebItem> web_items_;
  std::map<std::string, StoreStock> stock_;
  Document primary_orders_{DocumentKind::kSalesOrders};
  Document secondary_orders_{DocumentKind::kSalesOrders};
  Document purchase_orders_{DocumentKind::kPurchaseOrders};
};

void DynamicBuilder::Run() {
  // This check comes before the empty-table test, so a missing second subsidiary throws even when
  // there are no orders.
  if (ctx_.AltSbsNo < 0) {
    throw std::runtime_error("The dynamic mode needs the second subsidiary (/ALTSBSNO)");
  }
  if (t_.IsEmpty()) {
    services_.ui.ShowMessage("No Orders to Import");
    return;
  }
  // The stamp is taken once so the log gets the same name on failure and on success; Save takes
  // its own stamp for the archive names.
  const std::string stamp = services_.FileTimestamp();
  try {
    AskBackOffice();
    t_.First();
    Log("Checking EDI Orders - ");
    while (!t_.Eof()) {
      const EdiOrderValues order = StartEdiOrder(ctx_, settings_, services_.ui, t_);
      Log("Checking to see if Sales Order " + order.DocNo + "exists in Primary or Secondary SBS");
      // A found order is passed over row by row, as the drop-ship documents do; the summary
      // counts it once.
      const bool first_look = examined_.insert(order.OrderNumber).second;
      if (existing_.count(order.DocSid) > 0 && !ctx_.NoLookup) {
        Log("Order " + order.DocNo + " was found in Retail Pro. Continuing.");
        if (first_look) services_.Summary().Add("dynamic orders already in the back office");
        t_.Next();
        continue;
      }
      Log("  Order " + order.DocNo + " does not exist in Retail Pro.");
      // AddOrder leaves the cursor on the next order's first row or at the end, which is what
      // moves this loop forward.
      services_.Summary().Add(AddOrder(order) ? "dynamic orders new"
                                              : "dynamic orders with no line to write");
    }
    Save();
  } catch (...) {
    services_.SaveLog("Orders" + stamp + ".txt");
    throw;
  }
  services_.SaveLog("Orders" + stamp + ".txt");
  Log("Finished.");
}

// Every question of the run at once: the existing sales orders of all orders, the catalogue
// rows and the stock of all lines.
void DynamicBuilder::AskBackOffice() {
  const auto [doc_sids, item_sids] = SidsOfOrdersFile(t_, ctx_.SbsNo);
  if (!ctx_.NoLookup) {
    try {
      // A failed lookup is shown and swallowed, leaving existing_ empty so every order counts as
      // new. Failures of the two lookups below are not caught here and reach Run's handler.
      existing_ = lookups_.ExistingSalesOrders(ctx_.SbsNo, ctx_.AltSbsNo, doc_sids);
    } catch (const std::exception& e) {
      // Unattended, the notice goes to the run log and the orders are built.
      services_.ui.ShowMessage(std::string(e.what()) + " for Query: \r\n" +
                               kExistingSalesOrdersQuery);
    }
  }
  web_items_ = lookups_.WebItems(ctx_.SbsNo, item_sids);
  stock_ = lookups_.Store250Stock(ctx_.SbsNo, ctx_.AltSbsNo, item_sids);
}

// The vendor code of the order's first line (its EDIVC column is set to it); empty when the
// item has no catalogue row with a vendor row, never an earlier order's.
std::string DynamicBuilder::FirstLineVendor() {
  // Reads only the current row, so it must be called while the cursor is on the order's first row.
  // The code found here is the vendor of this order's one purchase order.
  const auto item = web_items_.find(t_.FieldText("ItemSid"));
  if (item == web_items_.end() || !item->second.vend_code) return "";
  const std::string& code = *item->second.vend_code;
  t_.Edit();
  t_.SetFieldText("EDIVC", code);
  t_.Post();
  Log("Vendor Code: " + code);
  return code;
}

StoreStock DynamicBuilder::GetPrimarySecondaryQty(const std::string& item_sid) const {
  const auto found = stock_.find(item_sid);
  // An item with no stock row gets a default-constructed StoreStock.
  if (found == stock_.end()) return StoreStock{};
  // Duplicate stock rows throw rather than pick one; the throw ends the run through Run's handler,
  // which saves the log.
  if (found->second.ambiguous) {
    throw std::runtime_error("Item " + item_sid +
                             " has more than one stock row of store 250 in a subsidiary");
  }
  return found->second;
}

bool DynamicBuilder::AddOrder(const EdiOrderValues& order) {
  Log("  Checking for Items that exist on LastTID: " + order.OrderNumber);
  // Called before the loop moves the cursor, while it is still on the order's first row.
  const std::string vendor = FirstLineVendor();
  Log("  Looping items to add to PO and So documents.");
  std::string primary_text;
  std::string secondary_text;
  std::string po_text;
  int line_pos = 0;
  while (true) {
    services_.ui.StepProgress();
    const EdiLineValues line = ReadEdiLineValues(t_, ++line_pos, order.OrderNumber);
    const std::string item_sid = t_.FieldText("ItemSid");
    const auto item = web_items_.find(item_sid);
    Log("    Checking Item Sid " + line.ItemSid);
    // "None" is what DecideLine gets for an item with no catalogue row.
    std::string source = "None";
    if (item == web_items_.end()) {
      Log("    Items EDI Source is undefined and will not be added to any order");
    } else {
      source = item->second.primary_source;
      Log("    Items EDI Source is: " + source);
    }
    const StoreStock stock = GetPrimarySecondaryQty(item_sid);
    const LineDecisionResult result = DecideLine(stock.primary, stock.secondary, source, line.Qty);
    if (!result.log_line.empty()) Log(result.log_line);
    const LineDecision decision = result.decision;

    if (decision == LineDecision::kPrimary || decision == LineDecision::kBoth) {
      // A head is written only when the first line is routed to it, so an order with no primary
      // line adds no primary sales order; empty text means not started.
      if (primary_text.empty()) {
        Log("Creating Primary sbs (" + primary_ + ") So header");
        primary_text = EdiSalesOrderHead(order, primary_);
      }
      Log("    Creating 1 Primary SBS Item element");
      primary_text += EdiSalesOrderItem(order, line, primary_);
    }
    if (decision == LineDecision::kSecondary || decision == LineDecision::kBoth) {
      if (secondary_text.empty()) {
        Log("Order contains at least one secondary sbs item, Creating Secondary sbs (" +
            secondary_ + ") SO Header");
        Log("  Adding So header");
        secondary_text = EdiSalesOrderHead(order, secondary_);
        Log("  Adding Po Header for vendor " + t_.FieldText("EDIVC"));
        // Numbered 0 because an order has at most one purchase order here; its vendor is the first
        // line's, whatever this line's item is.
        po_text = PurchaseOrderHeadText(order, {0, secondary_, primary_, vendor});
      }
      Log("    Creating Secondary SBS Item element for SO and PO...");
      Log("    Adding Po and So Item level info for " + line.ItemSid);
      po_text += PurchaseOrderItem(order, line);
      secondary_text += EdiSalesOrderItem(order, line, secondary_);
    }
    t_.Next();
    // Stops at Eof or a new order number, leaving the cursor on the next order's first row for
    // Run.
    if (t_.Eof() || OrderNumber() != order.OrderNumber) break;
  }
  // A purchase order is added only together with a secondary sales order, so the two always come
  // as a pair.
  const bool wrote = !primary_text.empty() || !secondary_text.empty();
  if (!primary_text.empty()) {
    Log("Writing Primary Sbs No Footer.");
    AddSales(primary_orders_, SalesKind::kSalesOrder, std::move(primary_text));
  }
  if (!secondary_text.empty()) {
    Log("Writing Secondary SBS Footer.. (PO & SO Pair)");
    AddSales(secondary_orders_, SalesKind::kSalesOrder, std::move(secondary_text));
    purchase_orders_.Add(std::move(po_text));
    for (std::string& piece : PurchaseOrderClosingPieces()) purchase_orders_.Add(std::move(piece));
  }
  return wrote;
}

void DynamicBuilder::Save() {
  primary_orders_.Close();
  secondary_orders_.Close();
  purchase_orders_.Close();
  const std::filesystem::path archive = services_.ArchiveFolder();
  const std::string stamp = services_.FileTimestamp();
  std::vector<std::filesystem::path> taken;
  Env& env = services_.env;
  const Settings& settings = settings_;
  // All three files go to the primary subsidiary's polling folder, and they are saved and counted
  // even when a document got no order. One taken list is shared across the three name choices so
  // they see each other.
  SaveDocuments(env, {{&primary_orders_, PollingInboundFile(settings, ctx_.SbsNo, "SO.xml"),
                       UnusedArchiveName(env, archive, "SO" + stamp, ".xml", taken)},
                      {&secondary_orders_, PollingInboundFile(settings, ctx_.SbsNo, "SO0001.xml"),
                       UnusedArchiveName(env, archive, "SO0001" + stamp, ".xml", taken)},
                      {&purchase_orders_, PollingInboundFile(settings, ctx_.SbsNo, "PO.xml"),
                       UnusedArchiveName(env, archive, "PO" + stamp, ".xml", taken)}});
  services_.Summary().Add("documents written", 3);
}

}  // namespace

void CreateRetailDynamicInboundXML(const RunContext& ctx, const Settings& settings,
                                   RunServices& services, MemTable& memTblImport,
                                   EdiLookups& lookups) {
  // The builder is a temporary, so its lookup results and documents live only for this call.
  DynamicBuilder(ctx, settings, services, memTblImport, lookups).Run();
}

}  // namespace quorb

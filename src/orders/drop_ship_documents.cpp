#include "orders/drop_ship_documents.h"

#include <algorithm>
#include <map>
#include <set>

#include "ecm/document.h"
#include "ecm/ecm_folders.h"
#include "ecm/edi_sales_order.h"
#include "ecm/purchase_order_element.h"
#include "ecm/sales_element.h"
#include "orders/edi_archive.h"
#include "orders/edi_lookups.h"
#include "orders/edi_order_values.h"
#include "orders/edi_order_walk.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "shell/settings.h"
#include "tables/mem_table.h"

namespace quorb {

namespace {

// The subsidiary that ships through vendors: its sales and purchase orders carry it.
constexpr int kDropShipSbsNo = 2;

// One vendor's purchase order while its web order is being built.
struct VendorDoc {
  std::string VendCode;
  std::vector<std::string> Doc;
};

class DropShipBuilder {
 public:
  DropShipBuilder(const RunContext& ctx, const Settings& settings, RunServices& services,
                  MemTable& t, EdiLookups& lookups)
      : services_(services), settings_(settings), ctx_(ctx), t_(t), lookups_(lookups) {}

  void Run();

 private:
  void Log(std::string_view line) { services_.AddLogLine(line); }
  std::string OrderNumber() const { return t_.FieldText("OrderNumber"); }
  void AskBackOffice();
  bool ScanDropShipItems(const EdiOrderValues& order);
  void AddOrder(const EdiOrderValues& order);
  // Moves to the order's next row; false (the cursor past it) after its last row.
  bool NextLineOf(const std::string& order_number);
  void Save();

  RunServices& services_;
  const Settings& settings_;
  const RunContext& ctx_;
  MemTable& t_;
  EdiLookups& lookups_;
  std::set<std::string> existing_;  // DocSids of purchase orders the back office holds
  std::set<std::string> examined_;  // order numbers, for the summary
  std::map<std::string, DropShipItem> drop_ship_;
  Document purchase_orders_{DocumentKind::kPurchaseOrders};
  Document sales_orders_{DocumentKind::kSalesOrders};
};

void DropShipBuilder::Run() {
  if (t_.IsEmpty()) {
    services_.ui.ShowMessage("No Orders to Import");
    return;
  }
  AskBackOffice();
  t_.First();
  Log("Checking EDI Orders - ");
  while (!t_.Eof()) {
    const EdiOrderValues order = StartEdiOrder(ctx_, settings_, services_.ui, t_);
    Log("Checking to see if order " + order.DocNo + "exists in Retail Pro");
    // A found order is passed over row by row: each further row of it is checked again as if
    // it began an order. The summary counts it once.
    const bool first_look = examined_.insert(order.OrderNumber).second;
    if (existing_.count(order.DocSid) > 0 && !ctx_.NoLookup) {
      Log("Order " + order.DocNo + " was found in Retail Pro. Continuing.");
      if (first_look) services_.Summary().Add("drop-ship orders already in the back office");
      t_.Next();
      continue;
    }
    Log("  Order " + order.DocNo + " does not exist in Retail Pro.");
    if (ScanDropShipItems(order)) {
      AddOrder(order);
      services_.Summary().Add("drop-ship orders new");
    } else {
      Log("  No DS Items found, continuing to next order.");
      services_.Summary().Add("orders without drop-ship items");
      while (NextLineOf(order.OrderNumber)) {
      }
    }
  }
  Save();
}

// Every question of the run at once: the existing purchase orders of all orders, the
// drop-ship items of all lines.
void DropShipBuilder::AskBackOffice() {
  const auto [doc_sids, item_sids] = SidsOfOrdersFile(t_, ctx_.SbsNo);
  // The purchase orders are looked for where this builder writes them, in the drop-ship
  // subsidiary, so a second run finds the orders of the first.
  if (!ctx_.NoLookup) existing_ = lookups_.ExistingPurchaseOrders(kDropShipSbsNo, doc_sids);
  drop_ship_ = lookups_.DropShipItems(ctx_.SbsNo, item_sids);
}

// Writes the vendor code of each drop-ship line into its EDIVC column; true when the order
// has one. The cursor ends on the order's first row.
bool DropShipBuilder::ScanDropShipItems(const EdiOrderValues& order) {
  Log("  Checking for DS Items. LastTID: " + order.OrderNumber);
  const size_t first_row = t_.RecNo();
  bool found = false;
  while (true) {
    const auto item = drop_ship_.find(t_.FieldText("ItemSid"));
    if (item != drop_ship_.end() && item->second.vend_code) {
      t_.Edit();
      t_.SetFieldText("EDIVC", *item->second.vend_code);
      t_.Post();
      Log("  Drop ship item was found on this order. Vendor Code: " + *item->second.vend_code);
      found = true;
    }
    if (t_.RecNo() + 1 >= t_.RowCount()) break;
    t_.Next();
    if (OrderNumber() != order.OrderNumber) break;
  }
  Log("ThisTID: " + OrderNumber() + " LastTID: " + order.OrderNumber);
  t_.MoveTo(first_row);
  return found;
}

void DropShipBuilder::AddOrder(const EdiOrderValues& order) {
  const std::string sbs_no = std::to_string(ctx_.SbsNo);
  Log("  Adding So header");
  const std::string drop_ship_sbs = std::to_string(kDropShipSbsNo);
  std::string so_text = EdiSalesOrderHead(order, drop_ship_sbs);
  Log("  Looping items to add to PO and So documents.");
  std::vector<VendorDoc> vendors;
  int line_pos = 0;
  do {
    services_.ui.StepProgress();
    const EdiLineValues line = ReadEdiLineValues(t_, ++line_pos, order.OrderNumber);
    const bool drop_ship = drop_ship_.count(t_.FieldText("ItemSid")) > 0;
    Log("    Checking Item Sid " + line.ItemSid);
    if (!drop_ship) {
      Log("    Item is not Dropship");
      continue;
    }
    Log("    Item is Dropship");
    // Vendors match only when their codes are equal, letter case included.
    const std::string code = t_.FieldText("EDIVC");
    auto vendor = std::find_if(vendors.begin(), vendors.end(),
                               [&](const VendorDoc& v) { return v.VendCode == code; });
    const bool new_vendor = vendor == vendors.end();
    if (new_vendor) vendor = vendors.insert(vendors.end(), VendorDoc{code, {}});
    const int index = static_cast<int>(vendor - vendors.begin());
    Log("      Doc Array Index : " + std::to_string(index));
    std::string piece;
    if (new_vendor) {
      Log("  Adding Po Header for vendor " + code);
      piece = PurchaseOrderHeadText(order, {index, drop_ship_sbs, sbs_no, code});
    } else {
      Log("  Adding item to existing Doc" + code);
    }
    Log("    Adding Po and So Item level info for " + line.ItemSid);
    piece += PurchaseOrderItem(order, line);
    vendor->Doc.push_back(std::move(piece));
    so_text += EdiSalesOrderItem(order, line, sbs_no);
  } while (NextLineOf(order.OrderNumber));

  AddSales(sales_orders_, SalesKind::kSalesOrder, std::move(so_text));
  for (VendorDoc& vendor : vendors) {
    for (std::string& piece : vendor.Doc) purchase_orders_.Add(std::move(piece));
    for (std::string& piece : PurchaseOrderClosingPieces()) purchase_orders_.Add(std::move(piece));
  }
}

bool DropShipBuilder::NextLineOf(const std::string& order_number) {
  t_.Next();
  return !t_.Eof() && OrderNumber() == order_number;
}

void DropShipBuilder::Save() {
  purchase_orders_.Close();
  sales_orders_.Close();
  const std::filesystem::path archive = services_.ArchiveFolder();
  const std::string stamp = services_.FileTimestamp();
  std::vector<std::filesystem::path> taken;
  SaveDocuments(services_.env,
                {{&purchase_orders_, PollingInboundFile(settings_, ctx_.SbsNo, "PO.xml"),
                  UnusedArchiveName(services_.env, archive, "PO" + stamp, ".xml", taken)},
                 {&sales_orders_, PollingInboundFile(settings_, ctx_.SbsNo, "SO.xml"),
                  UnusedArchiveName(services_.env, archive, "SO" + stamp, ".xml", taken)}});
  services_.Summary().Add("documents written", 2);
  services_.SaveLog("SO - Log - " + stamp + ".txt");
}

}  // namespace

void CreateRetailDropShipInboundXML(const RunContext& ctx, const Settings& settings,
                                    RunServices& services, MemTable& memTblImport,
                                    EdiLookups& lookups) {
  DropShipBuilder(ctx, settings, services, memTblImport, lookups).Run();
}

}  // namespace quorb

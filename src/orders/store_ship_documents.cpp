/*
 * Builds the inbound sales documents for the orders in the orders table. StoreShipBuilder walks
 * the table one order at a time and skips orders that are already in the back office or whose
 * customer is not mapped, unless NoLookup is set. When EdiStoreShip is set it keeps only store
 * items. Each order's element goes to the sales orders or to the invoices, and a gift voucher on a
 * sales order adds a deposit invoice. The table cursor is shared state: each helper leaves it on a
 * known row, so that Run's Next lands on the following row. Save closes the documents, writes them
 * and the log, and fills in the step's file path.
 */
#include "orders/store_ship_documents.h"

#include <exception>
#include <set>

#include "ecm/deposit_invoice.h"
#include "ecm/document.h"
#include "ecm/ecm_folders.h"
#include "ecm/escape_xml_text.h"
#include "ecm/sales_element.h"
#include "formats/value_formats.h"
#include "orders/order_fees.h"
#include "orders/order_ids.h"
#include "orders/order_lookups.h"
#include "orders/order_values.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "shell/settings.h"
#include "tables/mem_table.h"

namespace quorb {

namespace {

class StoreShipBuilder {
 public:
  StoreShipBuilder(const RunContext& ctx, const Settings& settings, RunServices& services,
                   MemTable& t, OrderLookups& lookups, std::string_view deposit_template)
      : services_(services),
        ctx_(ctx),
        settings_(settings),
        t_(t),
        lookups_(lookups),
        deposit_template_(deposit_template),
        kind_(ctx_.AsInvoice ? SalesKind::kInvoice : SalesKind::kSalesOrder) {}

  DocumentStep Run();

 private:
  void Log(std::string_view line) { services_.AddLogLine(line); }
  OrderKeys KeysOfFile();
  std::string OrderNumber() const { return t_.FieldText("OrderNumber"); }
  bool FoundInBackOffice(const OrderValues& order);
  bool FindMappedCustomer(OrderValues& order);
  bool SeekStoreItems(const OrderValues& order, size_t first_row);
  void AddOrder(const OrderValues& order);
  std::string Items(const OrderValues& order);
  Deposit AddDepositInvoice(const OrderValues& order);
  void Save();

  RunServices& services_;
  const RunContext& ctx_;
  const Settings& settings_;
  MemTable& t_;
  OrderLookups& lookups_;
  std::string_view deposit_template_;
  SalesKind kind_;
  // All three documents are built on every run, but Save writes only those that belong to the
  // run's kind.
  Document sales_orders_{DocumentKind::kSalesOrders};
  Document invoices_{DocumentKind::kInvoices};
  Document deposits_{DocumentKind::kDepositInvoices};
  std::set<std::string> examined_;  // order numbers, for the summary
  DocumentStep step_;
};

DocumentStep StoreShipBuilder::Run() {
  Log("function CreateRetailSalesOrderInboundXML");
  Log(ctx_.EdiStoreShip ? "Creating order file for items in orders.csv that are store ship "
                          "items (non-drop ship items)"
                        : "Creating orders file");
  // An empty table still saves a log, returns an empty step and writes no documents.
  if (t_.IsEmpty()) {
    services_.ui.ShowMessage("No Orders to Import");
    Log("No orders to import.");
    services_.SaveLog("SO - Log - " + services_.FileTimestamp() + ".txt");
    return {};
  }
  // What was read ahead holds only until ECM has run.
  const ExpectedKeys expected(lookups_, ctx_.SbsNo, KeysOfFile());
  // KeysOfFile leaves the cursor past the last row, so it must be moved back to the start before
  // the walk.
  t_.First();
  while (true) {
    // SeekStoreItems uses this row to return to the order's start after looking ahead.
    const size_t first_row = t_.RecNo();
    Log("Checking order number: " + OrderNumber());
    services_.ui.StepProgress();
    // A read error propagates out of Run before Save is reached, so no document of this run is
    // written.
    OrderValues order = ReadOrderValues(t_, ctx_.SbsNo, settings_);
    services_.ui.SetStatus("Order ID: " + order.order_number);
    Log("Order ID: " + order.order_number);
    services_.ui.ProcessMessages();

    const bool in_back_office = FoundInBackOffice(order);
    // The mapping lookup runs even for an order that is already in the back office, and it may
    // replace the order's bill-to SID.
    const bool unmapped = FindMappedCustomer(order);
    const bool skipped = in_back_office || unmapped;
    // A skipped order stays on its first row, so each further row of it is examined again
    // below as if it began an order of the same number, and is skipped again; the summary
    // counts each order once.
    const bool first_look = examined_.insert(order.order_number).second;
    if (first_look) services_.Summary().Add("orders in the file");
    // NoLookup adds an order even when it was marked to be skipped, including one refused for an
    // unmapped customer.
    if (!skipped || ctx_.NoLookup) {
      if (!ctx_.EdiStoreShip || SeekStoreItems(order, first_row)) {
        AddOrder(order);
        services_.Summary().Add("orders new");
      } else if (first_look) {
        services_.Summary().Add("orders without store-ship items");
      }
    } else if (first_look) {
      services_.Summary().Add(in_back_office ? "orders already in the back office"
                                             : "orders refused, customer not in the mapping table");
    }

    Log("Moving from: " + OrderNumber());
    // After AddOrder, Items leaves the cursor on the order's last row; a store-ship order without
    // store items also ends there. A skipped order is still on its first row.
    t_.Next();
    Log("Moved To: " + OrderNumber());
    if (t_.Eof()) break;
  }
  Save();
  return std::move(step_);
}

// Every document, customer and item the file's rows will ask about.
OrderKeys StoreShipBuilder::KeysOfFile() {
  OrderKeys keys;
  keys.invoices = ctx_.AsInvoice;
  // One key is added per row, so an order of several lines adds its document SID and customer id
  // several times.
  for (t_.First(); !t_.Eof(); t_.Next()) {
    keys.doc_sids.push_back(DocumentSid(ctx_.SbsNo, OrderNumber()));
    keys.cust_ids.push_back(t_.FieldText("CustID"));
    keys.item_sids.push_back(t_.FieldText("ItemSid"));
  }
  return keys;
}

bool StoreShipBuilder::FoundInBackOffice(const OrderValues& order) {
  const bool invoice = ctx_.AsInvoice;
  if (!invoice) Log("Checking Retail Pro for SO...");
  const bool found = invoice ? lookups_.InvoiceExists(ctx_.SbsNo, order.doc_sid)
                             : lookups_.SalesOrderExists(ctx_.SbsNo, order.doc_sid);
  const std::string document = invoice ? "Invoice" : "Sales order";
  if (!found) {
    Log(document + " doesn't exist in Retail Pro. Processing Order. " + order.order_number);
    return false;
  }
  // The order is listed as in the back office even when NoLookup goes on to process it.
  step_.in_back_office.push_back(order.order_number);
  if (ctx_.NoLookup) {
    Log(document + " already exists in Retail pro, but nolookup flag is set. Processing Order.");
    return false;
  }
  Log(document + " found in Retail Pro, skipping.");
  step_.skipped.push_back({order.order_number, "already in the back office"});
  return true;
}

// Replaces the bill-to SID by the mapped one; true when the order is to be skipped.
bool StoreShipBuilder::FindMappedCustomer(OrderValues& order) {
  Log("Checking mapping table for customer SID");
  // An empty CustID is a guest: no lookup is made and the order is never skipped for it.
  if (order.cust_id.empty()) return false;
  std::optional<std::string> mapped;
  try {
    mapped = lookups_.MappedCustomerSid(ctx_.SbsNo, order.cust_id);
  } catch (const std::exception& e) {
    Log(std::string("!! Exception looking up customer in TOV_WEB_MAGE_CUST ") + e.what());
  }
  if (mapped) {
    order.bill_to.cust_sid = *mapped;
    return false;
  }
  Log("Customer not found in mapping table, skipping order");
  // Without AllCustomers, an unmapped order goes on with the bill-to SID of the customer rule;
  // only with AllCustomers is it skipped.
  if (ctx_.AllCustomers) step_.skipped.push_back({order.order_number, "web customer not mapped"});
  return ctx_.AllCustomers;
}

// Looks through the order's rows for a store item. With one, the cursor goes back to the
// order's first row; without, it stays on the order's last row.
bool StoreShipBuilder::SeekStoreItems(const OrderValues& order, size_t first_row) {
  const std::string& number = order.order_number;
  Log("EDIStoreShip parameter set, only adding non DS items from this SO to the output XML. " +
      number);
  bool found = false;
  // The current row is tested first. When a Next runs past the order, the cursor stops at the end
  // of the table, or steps back from another order's row. For example, with order A on rows 5 to 7
  // and no store item, row 8 of B sends the cursor back to 7.
  while (!(found = lookups_.IsStoreItem(ctx_.SbsNo, t_.FieldText("ItemSid")))) {
    t_.Next();
    if (t_.Eof()) break;
    if (OrderNumber() != number) {
      t_.Prior();
      break;
    }
  }
  if (!found) {
    Log("This order does not have store items. Skipping. " + number);
    step_.skipped.push_back({number, "no store-ship items"});
    return false;
  }
  // Items must start on the order's first row, so the cursor returns there.
  t_.MoveTo(first_row);
  Log("This order has store ship items present. Adding So Body to XML. " + number);
  return true;
}

void StoreShipBuilder::AddOrder(const OrderValues& order) {
  const bool invoice = kind_ == SalesKind::kInvoice;
  Log(std::string(invoice ? "Creating body of Invoice.." : "Creating body of SO..") +
      order.order_number);
  SalesElement element;
  element.kind = kind_;
  SalesHeader& h = element.header;
  h.doc_sid = order.doc_sid;
  h.sbs_no = std::to_string(ctx_.SbsNo);
  h.store_no = order.store_no;
  h.doc_no = order.doc_no;
  h.cust_sid = order.bill_to.cust_sid;
  h.shipto_cust_sid = order.ship_to.cust_sid;
  // The order date is used for creation, modification and posting alike.
  h.created_date = h.modified_date = h.cms_post_date = order.order_date;
  h.empl_sbs_no = h.modifiedby_sbs_no = h.createdby_sbs_no = h.clerk_sbs_no = h.sbs_no;
  element.bill_to = order.bill_to;
  element.ship_to = order.ship_to;
  // The shipping fee always comes first; other fees follow, read from the Fee text of the order's
  // first row.
  element.fees.push_back(
      ShippingFee(FormatMoney(order.shipping_tax_perc), FormatMoney(order.shipping_amount)));
  for (Fee& fee :
       OtherFeesOf(EscapeXMLText(t_.FieldText("Fee")), ctx_.SbsNo, lookups_, services_.log)) {
    element.fees.push_back(std::move(fee));
  }
  // An invoice carries the order total as its tender and never gets a deposit. Only a sales order
  // with a positive gift voucher gets one.
  if (invoice) {
    element.tender_amount = FormatMoney(order.order_total);
  } else if (order.gift_voucher > 0) {
    element.deposit = AddDepositInvoice(order);
  }
  std::string body = SalesHead(element) + Items(order);
  AddSales(invoice ? invoices_ : sales_orders_, kind_, std::move(body));
  // The file path stays empty here and is set by Save once the destination is known.
  step_.dropped.push_back({order.order_number,
                           invoice ? HandOffDocument::kInvoice : HandOffDocument::kSalesOrder,
                           order.doc_sid,
                           {}});
}

// The items of the order from its first row on; the cursor ends on the order's last row.
std::string StoreShipBuilder::Items(const OrderValues& order) {
  std::string items;
  // The position rises only for items that are written, so written items are numbered 1, 2, 3
  // without gaps even when drop-ship items are left out.
  int item_pos = 0;
  while (true) {
    services_.ui.StepProgress();
    Log("Checking Item: " + EscapeXMLText(t_.FieldText("ItemSid")));
    const LineValues line = ReadLineValues(t_, order.order_number);
    // An item without a cost in the back office gets a cost of 0.
    const double cost = lookups_.ItemCost(ctx_.SbsNo, line.item_sid).value_or(0.0);
    Log("Checking EDIStoreship status of item");
    bool write = true;
    if (ctx_.EdiStoreShip) {
      write = lookups_.IsStoreItem(ctx_.SbsNo, line.item_sid);
      Log(write ? "IsStoreItem (record found)" : "IsStoreItem false (record NOT found)");
      Log(write ? "This item is not flagged as dropship, so it is a store item an657794d is "
                  "being added to XML output."
                : "This item is flagged as dropship, so it is NOT carried in the store and will "
                  "be skipped.");
    } else {
      Log("Non Edi order being processed, current item added to XML.");
    }
    if (write) {
      items += SalesItemText(
          kind_, SalesItemOf(line, ++item_pos, cost, ctx_.SbsNo, order.shipping_method));
    }
    t_.Next();
    if (t_.Eof()) break;
    // Stepping back keeps the cursor on this order's last row, so Run's Next reaches the next
    // order's first row.
    if (OrderNumber() != order.order_number) {
      t_.Prior();
      break;
    }
  }
  return items;
}

Deposit StoreShipBuilder::AddDepositInvoice(const OrderValues& order) {
  const std::string amount = FormatMoney(order.gift_voucher);
  // A fresh SID is taken for each deposit; it names both the deposit invoice and the Deposit that
  // the sales order refers to.
  const std::string sid = lookups_.NewSid();
  DepositInvoiceValues v;
  v.InvcSID = sid;
  v.SbsNo = std::to_string(ctx_.SbsNo);
  v.StoreNo = "0";
  // AddOrder calls this before Items, so the cursor is still on the order's first row.
  v.InvcNo = DocumentId(OrderNumber());
  v.CustSid = order.bill_to.cust_sid;
  v.sCustSid = order.ship_to.cust_sid;
  v.SoNo = order.doc_no;
  v.SoSid = order.doc_sid;
  v.CNow = v.MNow = order.order_date;
  v.FeeAmt = v.GCAmount = amount;
  v.GCNo = "12345";
  v.FName = order.bill_to.first_name;
  v.LName = order.bill_to.last_name;
  v.sFName = order.ship_to.first_name;
  v.sLName = order.ship_to.last_name;
  v.CustId = order.bill_to.cust_id;
  v.sCustID = order.ship_to.cust_id;
  deposits_.Add(FillDepositInvoice(deposit_template_, v));
  return Deposit{sid, order.order_date};
}

void StoreShipBuilder::Save() {
  // Every document is closed, including those this run's kind does not write.
  sales_orders_.Close();
  invoices_.Close();
  deposits_.Close();
  Log("function CreateRetailSalesOrderInboundXML - saving logs and exiting function");
  const std::string stamp = services_.FileTimestamp();
  const std::filesystem::path destination =
      InboundFile(settings_, ctx_.AsInvoice ? "Invoice.xml" : "SO.xml");
  // Each order added in this run is recorded against the single destination file.
  for (DroppedOrder& dropped : step_.dropped) dropped.file = destination;
  // An invoice run writes only the invoices and counts one document; the sales order and deposit
  // documents are dropped.
  if (ctx_.AsInvoice) {
    SaveDocuments(services_.env, {{&invoices_, destination,
                                   services_.ArchivePath("Invoice - " + stamp + ".xml")}});
    services_.Summary().Add("documents written");
    services_.SaveLog("Invoice - Log - " + stamp + ".txt");
    return;
  }
  // A sales-order run writes SO.xml and the deposits to Invoice.xml and counts two documents, even
  // when no order had a deposit.
  SaveDocuments(services_.env,
                {{&sales_orders_, destination, services_.ArchivePath("SO - " + stamp + ".xml")},
                 {&deposits_, InboundFile(settings_, "Invoice.xml"),
                  services_.ArchivePath("Invoice - " + stamp + ".xml")}});
  services_.Summary().Add("documents written", 2);
  services_.SaveLog("SO - Log - " + stamp + ".txt");
}

}  // namespace

DocumentStep CreateRetailSalesOrderInboundXML(const RunContext& ctx, const Settings& settings,
                                              RunServices& services, MemTable& memTblImport,
                                              OrderLookups& lookups,
                                              std::string_view deposit_template) {
  // A new builder serves a single call, so its documents and step start empty on each run.
  return StoreShipBuilder(ctx, settings, services, memTblImport, lookups, deposit_template).Run();
}

}  // namespace quorb

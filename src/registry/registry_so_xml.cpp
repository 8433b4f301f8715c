// CreateRegistrySOInboundXML: the registries of the store's file as sales orders in SO.xml.
#include <map>
#include <string>
#include <vector>

#include "ecm/document.h"
#include "ecm/ecm_folders.h"
#include "ecm/escape_xml_text.h"
#include "ecm/sales_element.h"
#include "formats/number_text.h"
#include "formats/value_formats.h"
#include "registry/registry_import.h"
#include "registry/registry_lookups.h"
#include "registry/registry_tables.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "shell/settings.h"
#include "tables/mem_table.h"

namespace quorb {

namespace {

// The document goes to InboundFile(settings, kDocumentName). A copy is kept as kArchiveName in the
// archive folder.
constexpr const char* kDocumentName = "SO.xml";
constexpr const char* kArchiveName = "SO-Registry.xml";

// The rows of one registry, in file order.
struct Registry {
  // The Mage_Registry_ID text exactly as in the file. It is the grouping key and is not checked
  // here.
  std::string web_id;
  // Table row indices, ascending, since GroupRows appends them in file order.
  std::vector<std::size_t> rows;
};

// Every row in the registry of its web id, registries in the order of their first row. A
// row that joins a registry whose rows it does not follow is logged: the file should keep a
// registry's rows together, and the entry is the whole registry all the same.
std::vector<Registry> GroupRows(RunServices& services, const MemTable& table) {
  // Looked up once; Field in SoBuilder looks names up on each call instead.
  const std::size_t id_field = table.FieldIndex("Mage_Registry_ID");
  std::vector<Registry> registries;
  std::map<std::string, std::size_t> index;
  for (std::size_t row = 0; row < table.RowCount(); ++row) {
    const std::string id = table.Text(row, id_field);
    // try_emplace stores the index the registry would get if new. When the id is already known, at
    // points to its existing index. Example: ids A, B, A give A rows {0,2} and B rows {1}. At row
    // 2, A's last row is 0, not 1, so it is logged. Row 0 is always added, so row - 1 is never
    // taken at 0.
    const auto [at, added] = index.try_emplace(id, registries.size());
    if (added) {
      registries.push_back({id, {}});
    } else if (registries[at->second].rows.back() != row - 1) {
      services.AddLogLine("Registry " + id + ": row " + std::to_string(row + 1) +
                          " of the file is apart from the registry's earlier rows; it goes into "
                          "the same entry.");
    }
    registries[at->second].rows.push_back(row);
  }
  return registries;
}

// Turns one registry at a time into a sales order. customers_ lives as long as the builder, so one
// web customer is looked up, or given a new SID, once per run.
class SoBuilder {
 public:
  // sbs_no_ and now_ are computed once, so every order of the document carries the same subsidiary
  // text and timestamp.
  SoBuilder(const RunContext& ctx, const Settings& settings, RunServices& services,
            RegistryLookups& lookups, const MemTable& table)
      : ctx_(ctx),
        settings_(settings),
        services_(services),
        lookups_(lookups),
        table_(table),
        sbs_no_(std::to_string(ctx.SbsNo)),
        now_(FormatDateTime(services.env.Now())) {}

  // The reason a registry cannot be sent, or "" when it can.
  std::string Refusal(const Registry& registry) const {
    // Only the registry id and the customer id of the registry's first row are checked. Customer
    // ids on later rows are never read.
    if (!IsRegistryWebId(registry.web_id)) {
      return "registry '" + registry.web_id + "': its web id is not a positive integer";
    }
    const std::string customer = Field(registry.rows.front(), "Mage_Customer_Id");
    if (!IsRegistryWebId(customer)) {
      return "registry " + registry.web_id + ": its customer's web id '" + customer +
             "' is not a positive integer";
    }
    return "";
  }

  void Add(Document& document, const Registry& registry) {
    const std::string& id = registry.web_id;
    const std::size_t first = registry.rows.front();
    services_.AddLogLine("Checking order number: " + id);
    // The customer comes from the first row alone.
    const RegistryCustomer customer = Customer(Field(first, "Mage_Customer_Id"));
    // Found before any header field is set. An existing SID makes this entry an update of that
    // order.
    const std::string so_sid = SoSid(id);

    services_.ui.SetStatus("Order ID: " + id);
    services_.ui.ProcessMessages();
    services_.AddLogLine("Creating body of Registry SO" + id);

    SalesElement element;
    SalesHeader& h = element.header;
    h.doc_sid = so_sid;
    h.sbs_no = sbs_no_;
    h.store_no = EscapeXMLText(settings_.SellFromStore);
    h.doc_no = id;
    h.cust_sid = customer.cust_sid;
    h.shipto_cust_sid = customer.cust_sid;
    h.cust_po_no = EscapeXMLText(Field(first, "registry_Type"));
    // One timestamp for the created, modified and post dates.
    h.created_date = h.modified_date = h.cms_post_date = now_;
    h.note = EscapeXMLText(Field(first, "registry_Name"));
    // pkg_no holds the web id, the column RegistrySoSid searches, so a later import of the same
    // registry finds this order.
    h.pkg_no = id;
    h.empl_sbs_no = h.modifiedby_sbs_no = h.createdby_sbs_no = h.clerk_sbs_no = sbs_no_;
    DocumentCustomer c;
    c.cust_sid = customer.cust_sid;
    c.cust_id = EscapeXMLText(Field(first, "Mage_Customer_Id"));
    c.first_name = EscapeXMLText(customer.first_name);
    c.last_name = EscapeXMLText(customer.last_name);
    c.modified_date = now_;
    c.sbs_no = sbs_no_;
    // Bill-to and ship-to are the same customer record.
    element.bill_to = c;
    element.ship_to = c;

    std::string body = SalesHead(element);
    int position = 0;
    // Positions count 1, 2, … in the registry's own row order. Rows 0 and 2 of the file become
    // positions 1 and 2.
    for (const std::size_t row : registry.rows) {
      services_.ui.StepProgress();
      SalesItem item;
      item.item_pos = std::to_string(++position);
      item.item_sid = EscapeXMLText(Field(row, "Item_Sid"));
      services_.AddLogLine("Checking Item: " + item.item_sid);
      // An Item_Qty that ParseDecimal cannot read becomes quantity 0 instead of refusing the row.
      item.qty = FormatQuantity(ParseDecimal(Field(row, "Item_Qty")).value_or(0));
      item.empl_sbs_no = sbs_no_;
      body += SalesItemText(SalesKind::kSalesOrder, item);
    }
    AddSales(document, SalesKind::kSalesOrder, std::move(body));
  }

 private:
  std::string Field(std::size_t row, std::string_view name) const {
    return table_.Text(row, table_.FieldIndex(name));
  }

  // The back-office customer of a web customer; one new SID per unknown web customer.
  RegistryCustomer Customer(const std::string& web_id) {
    // A cached web customer returns without another query.
    if (const auto known = customers_.find(web_id); known != customers_.end()) return known->second;
    std::optional<RegistryCustomer> found = lookups_.CustomerByWebId(ctx_.SbsNo, web_id);
    if (!found) {
      // With no back-office customer, a new SID with empty names is used. It is cached below, so
      // later registries of the same web customer share it.
      found = RegistryCustomer{lookups_.NewSid(), "", ""};
      services_.AddLogLine(
          "Registry Customer not found --possible erorr when importing the customer?? This "
          "should not happen.");
    }
    // emplace inserts, since the cache missed, and returns the stored copy.
    return customers_.emplace(web_id, *found).first->second;
  }

  // Not cached: each registry queries for its own order.
  std::string SoSid(const std::string& web_id) {
    if (const auto found = lookups_.RegistrySoSid(ctx_.SbsNo, web_id)) {
      services_.AddLogLine("Registry found in Retail Pro, sending it as an update of sales order " +
                           *found + ".");
      return *found;
    }
    services_.AddLogLine("Registry doesn't exist in Retail Pro. Processing Order. " + web_id);
    return lookups_.NewSid();
  }

  const RunContext& ctx_;
  const Settings& settings_;
  RunServices& services_;
  RegistryLookups& lookups_;
  const MemTable& table_;
  const std::string sbs_no_;
  const std::string now_;
  std::map<std::string, RegistryCustomer> customers_;
};

}  // namespace

// Builds SO.xml from the loaded gifts table. Registries are grouped, refused ones are skipped and
// counted, and the rest become sales orders.
void CreateRegistrySOInboundXML(const RunContext& ctx, const Settings& settings,
                                RunServices& services, RegistryLookups& lookups,
                                const MemTable& memTblRegImport) {
  // With an empty table no document is written and no summary figure changes.
  if (memTblRegImport.IsEmpty()) {
    services.ui.ShowMessage("No Orders to Import");
    services.AddLogLine("No orders to import.");
    return;
  }
  const auto destination = InboundFile(settings, kDocumentName);
  Document document(DocumentKind::kSalesOrders);
  // The maximum is the row count, and Add steps once per row of each written registry.
  services.ui.SetProgressMax(static_cast<int>(memTblRegImport.RowCount()));
  services.ui.SetProgressPosition(0);

  SoBuilder builder(ctx, settings, services, lookups, memTblRegImport);
  std::vector<std::string> refused;
  for (const Registry& registry : GroupRows(services, memTblRegImport)) {
    services.Summary().Add("registries in the file");
    // A refused registry still counts among "registries in the file", so in equals written plus
    // refused.
    if (const std::string refusal = builder.Refusal(registry); !refusal.empty()) {
      services.Summary().Add("registries refused");
      services.AddLogLine("!! Registry refused, " + refusal + "; its " +
                          std::to_string(registry.rows.size()) + " row(s) are not imported.");
      refused.push_back(refusal);
      continue;
    }
    builder.Add(document, registry);
    services.Summary().Add("registries written");
  }
  // The document is closed and saved even when every registry was refused.
  document.Close();
  SaveDocument(services.env, document, destination, services.ArchiveFolder() / kArchiveName);
  services.Summary().Add("documents written");
  // Refusals are reported once, after the save. Two refusals give "2 registries not imported:
  // first; second".
  if (!refused.empty()) {
    std::string list;
    for (const std::string& r : refused) list += (list.empty() ? "" : "; ") + r;
    services.ReportError("Registry Import: " + std::to_string(refused.size()) + " registr" +
                         (refused.size() == 1 ? "y" : "ies") + " not imported: " + list);
  }
}

}  // namespace quorb

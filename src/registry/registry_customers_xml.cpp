// CreateRegistryCustomersInboundXML: the store's registry customers as Customer.xml.
#include <set>
#include <string>
#include <vector>

#include "ecm/customer_element.h"
#include "ecm/document.h"
#include "ecm/ecm_folders.h"
#include "ecm/escape_xml_text.h"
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

constexpr const char* kDocumentName = "Customer.xml";
constexpr const char* kArchiveName = "Customer-Registry.xml";

}  // namespace

void CreateRegistryCustomersInboundXML(const RunContext& ctx, const Settings& settings,
                                       RunServices& services, RegistryLookups& lookups,
                                       const MemTable& memtblRegCustImport) {
  // Returns before the destination is resolved, so an empty table produces neither a document nor
  // an archive copy.
  if (memtblRegCustImport.IsEmpty()) {
    services.ui.ShowMessage("No Customers to Import");
    return;
  }
  const auto destination = InboundFile(settings, kDocumentName);
  const MemTable& table = memtblRegCustImport;
  const auto field = [&](std::size_t row, std::string_view name) {
    return table.Text(row, table.FieldIndex(name));
  };
  // The subsidiary number and the timestamp are taken once. Every customer in the document
  // therefore carries the same created, modified and post date.
  const std::string sbs_no = std::to_string(ctx.SbsNo);
  const std::string now = FormatDateTime(services.env.Now());

  Document document(DocumentKind::kCustomers);
  services.ui.SetProgressMax(static_cast<int>(table.RowCount()));
  services.ui.SetProgressPosition(0);
  // Two separate guards. web_ids_written stops a repeated web id. sids_written stops two different
  // web ids that resolve to the same back-office customer from writing that customer twice.
  std::set<std::string> web_ids_written;
  std::set<std::string> sids_written;
  std::vector<std::string> refused;
  for (std::size_t row = 0; row < table.RowCount(); ++row) {
    services.ui.StepProgress();
    services.ui.ProcessMessages();
    const std::string web_id = field(row, "mage_customer_id");
    // Counted before any check, so this figure includes refused and repeated rows.
    services.Summary().Add("customers in the file");
    if (!IsRegistryWebId(web_id)) {
      services.Summary().Add("customers refused, web id not a positive integer");
      services.AddLogLine("!! Customer refused, web id '" + web_id +
                          "' is not a positive integer (row " + std::to_string(row + 1) + ").");
      // Kept quoted, so an empty web id still shows in the final report as ''.
      refused.push_back("'" + web_id + "'");
      continue;
    }
    // A web customer listed twice would otherwise become two new back-office customers
    // carrying the same web id, and its registries could name either.
    if (!web_ids_written.insert(web_id).second) {
      services.AddLogLine("Customer " + web_id + " comes again in row " + std::to_string(row + 1) +
                          "; its first row is imported.");
      continue;
    }
    std::string sid;
    if (const auto found = lookups.CustomerByWebId(ctx.SbsNo, web_id)) {
      sid = found->cust_sid;
    } else {
      // Repeated web ids are already skipped, so each unknown web customer in this file gets
      // exactly one new SID.
      sid = lookups.NewSid();
      services.AddLogLine("Customer " + web_id + " not found in rpro, creating as new.");
      services.Summary().Add("customers new");
    }
    // A SID that was already written is skipped silently, with no log line or count. Only the
    // first web id mapped to that customer goes into the document.
    if (!sids_written.insert(sid).second) continue;
    services.Summary().Add("customers written");

    CustomerValues values;
    values.cust_sid = sid;
    values.sbs_no = sbs_no;
    values.cust_id = web_id;
    values.first_name = EscapeXMLText(field(row, "Customer_First_Name"));
    values.last_name = EscapeXMLText(field(row, "Customer_Last_Name"));
    values.email_addr = EscapeXMLText(field(row, "Email"));
    // All three dates share the single timestamp taken before the loop.
    values.created_date = values.modified_date = values.cms_post_date = now;
    // The web id goes into notes as well as cust_id, because later imports look registry customers
    // up by their notes.
    values.notes = web_id;
    AddCustomer(document, values, std::nullopt, EmptyCustomerSupplPieces());
  }
  document.Close();
  // Saved even when every row was refused; in that case the document holds no customers.
  SaveDocument(services.env, document, destination, services.ArchiveFolder() / kArchiveName);
  services.Summary().Add("documents written");
  // Refusals are reported only after the save, so bad rows never stop the good ones from being
  // imported.
  if (!refused.empty()) {
    std::string list;
    // Joins the quoted ids with commas: refused 'x' and '-3' give 'x', '-3'.
    for (const std::string& r : refused) list += (list.empty() ? "" : ", ") + r;
    services.ReportError("Registry Customer Import: " + std::to_string(refused.size()) +
                         " customer(s) not imported, web id not a positive integer: " + list);
  }
}

}  // namespace quorb

// CreateRetailCustomersInboundXMLFromCustomerCSV: the web customers, matched, as the customer
// document Customer.xml; and the "Customer Import" button that runs the whole import.
#include <string>

#include "customers/customer_import.h"
#include "customers/customer_lookups.h"
#include "customers/match_web_customer.h"
#include "customers/web_customer.h"
#include "ecm/customer_element.h"
#include "ecm/document.h"
#include "ecm/ecm_folders.h"
#include "formats/value_formats.h"
#include "formats/web_id.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "shell/settings.h"
#include "tables/mem_table.h"

namespace quorb {

namespace {

// The same name is used for the inbound destination and for the copy in the archive folder.
constexpr const char* kDocumentName = "Customer.xml";

// The customer element takes its text from the escaped values and its SID and address number from
// the match. Created date comes from the web customer, while modified and post dates are the
// single run time `now`, shared by every customer of the run.
void AddWebCustomer(Document& document, const RunContext& ctx, const Settings& settings,
                    const WebCustomer& customer, const CustomerMatch& match,
                    const std::string& now) {
  const WebCustomerValues& e = customer.escaped;
  CustomerValues values;
  values.cust_sid = match.cust_sid;
  values.sbs_no = std::to_string(ctx.SbsNo);
  values.cust_id = customer.web_id;
  values.first_name = e.first_name;
  values.last_name = e.last_name;
  values.email_addr = e.email;
  values.created_date = FormatDateTime(customer.created);
  values.modified_date = now;
  values.cms_post_date = now;
  // Only address1, address3 and the zip carry the billing address; address2 and phone2 stay empty.
  CustomerAddress address;
  address.addr_no = match.addr_no;
  address.phone1 = e.telephone;
  address.address1 = e.street;
  address.address3 = e.city_line;
  address.zip = e.postcode;
  AddCustomer(document, values, CustomerAddressPiece(address), CustomerSupplPieces(settings));
}

}  // namespace

// Refused rows are logged and counted but skipped, so the document is saved even when every row
// was refused, and then it holds no customer.
void CreateRetailCustomersInboundXMLFromCustomerCSV(const RunContext& ctx, const Settings& settings,
                                                    RunServices& services, Database& database,
                                                    const MemTable& memTblCustImport) {
  services.AddLogLine("function CreateRetailCustomersInboundXMLFromCustomerCSV started");
  // An empty table ends the run with a message before any lookup, document or summary entry.
  if (memTblCustImport.IsEmpty()) {
    services.ui.ShowMessage("No Customers to Import");
    return;
  }
  // Known before the first lookup: without a destination no customer may be tied to a SID
  // that never reaches the back office.
  const auto destination = InboundFile(settings, kDocumentName);
  const int sbs_no = ctx.SbsNo;
  CustomerLookups lookups(database, services.log, sbs_no);
  const std::string now = FormatDateTime(services.env.Now());
  // The column is found once and read for each row.
  const size_t web_id_field = memTblCustImport.FieldIndex("entity_id");

  Document document(DocumentKind::kCustomers);
  // Keeps only the first refusal's text, for the closing error report.
  std::string first_refusal;
  int refused = 0;
  services.ui.SetProgressPosition(0);
  services.ui.SetProgressMax(static_cast<int>(memTblCustImport.RowCount()));
  for (std::size_t row = 0; row < memTblCustImport.RowCount(); ++row) {
    services.ui.StepProgress();
    // Lets the interface handle pending events between rows during a long import.
    services.ui.ProcessMessages();
    // The web id becomes the SID of a new customer and is the key of the mapping table.
    const std::string web_id = memTblCustImport.Text(row, web_id_field);
    if (!IsWebId(web_id)) {
      const std::string error =
          "row " + std::to_string(row + 1) + ": " + NotAWebIdMessage("entity_id", web_id);
      services.AddLogLine("Customer Import: " + error + "; customer refused.");
      // Refused rows still count as customers in the file, so the summary totals add up.
      services.Summary().Add("customers in the file");
      services.Summary().Add("customers refused, not a web id");
      // Post-increment makes only the first refusal store its text: three refusals report the
      // first and "(and 2 more, see the log)".
      if (refused++ == 0) first_refusal = error;
      continue;
    }
    // Read first: a customer whose creation time cannot be read ends the build before any
    // row is added for it.
    const WebCustomer customer = ReadWebCustomer(memTblCustImport, row);
    const CustomerMatch match = MatchWebCustomer(lookups, database, services.log, sbs_no, customer);
    // A parked customer has `write` false and gets no element, but is still counted by its
    // deciding step.
    if (match.write) AddWebCustomer(document, ctx, settings, customer, match, now);
    services.Summary().Add("customers in the file");
    services.Summary().Add(match.decided_by);
  }
  // The document is closed before it is saved.
  document.Close();
  SaveDocument(services.env, document, destination, services.ArchiveFolder() / kDocumentName);
  services.Summary().Add("documents written");
  if (refused > 0) {
    services.ReportError(
        "Customer Import: " + std::to_string(refused) +
        " customer(s) refused for ids that are not web ids; " + first_refusal +
        (refused > 1 ? " (and " + std::to_string(refused - 1) + " more, see the log)" : ""));
  }
}

// Opens the "Customers" summary, downloads and builds; any exception closes the error run with
// true and is thrown on, while success closes it with no argument.
void BitBtn1Click(const RunContext& ctx, const Settings& settings, RunServices& services,
                  Database& database, WebStore& store, MemTable& memTblCustImport) {
  services.Summary().Begin("Customers");
  try {
    DownloadCustomerCSV(settings, services, store, memTblCustImport);
    CreateRetailCustomersInboundXMLFromCustomerCSV(ctx, settings, services, database,
                                                   memTblCustImport);
  } catch (...) {
    services.errors.EndRun(true);
    throw;
  }
  services.errors.EndRun();
}

}  // namespace quorb

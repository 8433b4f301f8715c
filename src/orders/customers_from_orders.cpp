/*
 * Builds one customer document from the orders table and saves it to the inbound folder and the
 * archive. For each row it adds the bill-to and then the ship-to customer, skipping any SID
 * already added in this call. Each row's CreatedDate must parse before that row adds anything, so
 * a bad date throws before the document is saved. Every customer's created, modified and post
 * dates are the Env clock time read for its row.
 */
#include "orders/customers_from_orders.h"

#include <set>
#include <stdexcept>

#include "ecm/customer_element.h"
#include "ecm/document.h"
#include "ecm/ecm_folders.h"
#include "ecm/escape_xml_text.h"
#include "formats/value_formats.h"
#include "orders/order_ids.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "shell/settings.h"
#include "tables/mem_table.h"

namespace quorb {

namespace {

constexpr std::string_view kCustomerDocument = "Customer.xml";

}  // namespace

void CreateRetailCustomersInboundXMLFromOrderCSV(const RunContext& ctx, const Settings& settings,
                                                 RunServices& services, MemTable& memTblImport) {
  // With AllCustomers set, the function returns before logging or looking at the table.
  if (ctx.AllCustomers) return;
  services.AddLogLine("function CreateRetailCustomersInboundXMLFromOrderCSV started");
  MemTable& t = memTblImport;
  if (t.IsEmpty()) {
    services.ui.ShowMessage("No Customers to Import");
    return;
  }

  Document document(DocumentKind::kCustomers);
  const std::vector<std::string> suppl = CustomerSupplPieces(settings);
  const std::string sbs = std::to_string(ctx.SbsNo);
  std::set<std::string> written;
  // The loop moves the table's cursor and leaves it past the last row.
  for (t.First(); !t.Eof(); t.Next()) {
    services.ui.StepProgress();
    services.ui.ProcessMessages();
    const OrderCustomers ids = OrderCustomersOf(ctx.SbsNo, t);
    // The date is only checked: an order that cannot be dated must not come in.
    const std::string created = t.FieldText("CreatedDate");
    // The parsed value is discarded; only the exception matters, and it is rethrown with the order
    // number so the failing row can be found.
    try {
      ParseWebDateTime(created);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error("Order " + t.FieldText("OrderNumber") + ": CreatedDate " + e.what());
    }
    const std::string now = FormatDateTime(services.env.Now());

    CustomerValues customer;
    customer.sbs_no = sbs;
    customer.created_date = customer.modified_date = customer.cms_post_date = now;
    // written holds SIDs of both kinds, so a ship-to SID equal to a bill-to SID already written,
    // or to one from an earlier row, is skipped.
    if (written.insert(ids.bill_to_sid).second) {
      CustomerValues bill_to = customer;
      bill_to.cust_sid = ids.bill_to_sid;
      bill_to.cust_id = ids.bill_to_id;
      bill_to.first_name = EscapeXMLText(t.FieldText("BTFirstName"));
      bill_to.last_name = EscapeXMLText(t.FieldText("BTLastName"));
      bill_to.email_addr = EscapeXMLText(t.FieldText("CustomerEmail"));
      AddCustomer(document, bill_to, CustomerAddressPiece(EscapeXMLText(t.FieldText("BTPhone"))),
                  suppl);
    }
    if (written.insert(ids.ship_to_sid).second) {
      CustomerValues ship_to = customer;
      ship_to.cust_sid = ids.ship_to_sid;
      ship_to.cust_id = ids.ship_to_id;
      ship_to.first_name = EscapeXMLText(t.FieldText("STFirstName"));
      ship_to.last_name = EscapeXMLText(t.FieldText("STLastName"));
      AddCustomer(document, ship_to, CustomerAddressPiece(EscapeXMLText(t.FieldText("STPhone"))),
                  suppl);
    }
  }
  // The document is closed before SaveDocument writes it to the inbound file and its archive copy.
  document.Close();
  SaveDocument(services.env, document, InboundFile(settings, kCustomerDocument),
               services.ArchiveFolder() / std::string(kCustomerDocument));
  services.Summary().Add("documents written");
  services.AddLogLine("function CreateRetailCustomersInboundXMLFromOrderCSV exit");
}

}  // namespace quorb

/*
 * Forwards each run to the customer import or order status export with the references held since
 * construction.
 */
#include "orders/order_import_runs.h"

#include "customers/customer_import.h"
#include "orders/order_status_export.h"

namespace quorb {

void BackOfficeOrderImportRuns::ImportWebCustomers() {
  // The download fills memTblCustImport, which the next call reads.
  DownloadCustomerCSV(settings_, services_, web_store_, memTblCustImport_);
  CreateRetailCustomersInboundXMLFromCustomerCSV(ctx_, settings_, services_, database_,
                                                 memTblCustImport_);
}

std::vector<std::string> BackOfficeOrderImportRuns::ExportOrderStatus() {
  return quorb::ExportOrderStatus(ctx_, services_, database_, web_store_);
}

}  // namespace quorb

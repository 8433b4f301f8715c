#include "orders/order_import_runs.h"

#include "customers/customer_import.h"
#include "orders/order_status_export.h"

namespace quorb {

void BackOfficeOrderImportRuns::ImportWebCustomers() {
  DownloadCustomerCSV(shell_, web_store_, memTblCustImport_);
  CreateRetailCustomersInboundXMLFromCustomerCSV(shell_, database_, memTblCustImport_);
}

void BackOfficeOrderImportRuns::ExportOrderStatus() {
  quorb::ExportOrderStatus(shell_, database_, web_store_);
}

}  // namespace quorb

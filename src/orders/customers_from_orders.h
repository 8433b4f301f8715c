// The customers of the web orders as one customer document (Customer.xml): for each order
// line its bill-to and its ship-to customer, each written once per call, with SIDs made by
// the fixed rules the sales documents use too.
#pragma once

namespace quorb {

class MemTable;
struct RunContext;
struct RunServices;
struct Settings;

// Writes Customer.xml into the inbound folder (InRcvdFolder) and its copy "Customer.xml" into
// the archive, replacing the previous ones. Does nothing with AllCustomers on (the web
// customer import brings the customers then). An empty orders table shows "No Customers to
// Import" (unattended: a log line) and writes nothing. Throws when an order date cannot be
// read or a save fails; nothing is written when the date fails.
void CreateRetailCustomersInboundXMLFromOrderCSV(const RunContext& ctx, const Settings& settings,
                                                 RunServices& services, MemTable& memTblImport);

}  // namespace quorb

// What the two EDI builders share while they walk the orders table: the SIDs of the whole
// file, so the back office is asked once per question, and the start of each web order.
#pragma once

#include <string>
#include <vector>

#include "ecm/edi_values.h"

namespace quorb {

class MemTable;
struct RunContext;
struct Settings;
class Ui;

// The document SIDs of every order (rows without OrderNumber left out) and the item SIDs of
// every line, in table order.
struct OrdersFileSids {
  std::vector<std::string> doc_sids;
  std::vector<std::string> item_sids;
};
OrdersFileSids SidsOfOrdersFile(const MemTable& memTblImport, int sbs_no);

// The values of the order whose first row is current: the progress bar steps, the status shows
// "Order ID: " and the order number, and pending window messages go through.
EdiOrderValues StartEdiOrder(const RunContext& ctx, const Settings& settings, Ui& ui,
                             const MemTable& memTblImport);

}  // namespace quorb

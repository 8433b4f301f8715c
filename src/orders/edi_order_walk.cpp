/*
 * Gathers the SIDs the EDI lookups are asked about in one pass over the whole table, and starts
 * each order by reading its values and updating the progress display.
 */
#include "orders/edi_order_walk.h"

#include "orders/edi_order_values.h"
#include "orders/order_ids.h"
#include "shell/run_context.h"
#include "shell/settings.h"
#include "shell/ui.h"
#include "tables/mem_table.h"

namespace quorb {

OrdersFileSids SidsOfOrdersFile(const MemTable& t, int sbs_no) {
  OrdersFileSids sids;
  const size_t order_number = t.FieldIndex("OrderNumber");
  const size_t item_sid = t.FieldIndex("ItemSid");
  // Reads by index and leaves the cursor alone; an order of several rows adds its doc SID once per
  // row.
  for (size_t row = 0; row < t.RowCount(); ++row) {
    const std::string number = t.Text(row, order_number);
    if (!number.empty()) sids.doc_sids.push_back(DocumentSid(sbs_no, number));
    sids.item_sids.push_back(t.Text(row, item_sid));
  }
  return sids;
}

EdiOrderValues StartEdiOrder(const RunContext& ctx, const Settings& settings, Ui& ui,
                             const MemTable& t) {
  ui.StepProgress();
  EdiOrderValues order = ReadEdiOrderValues(t, ctx.SbsNo, settings);
  ui.SetStatus("Order ID: " + order.OrderNumber);
  ui.ProcessMessages();
  return order;
}

}  // namespace quorb

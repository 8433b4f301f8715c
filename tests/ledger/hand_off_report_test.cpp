// Where each order stands and the /RECONCILE report, as literal text.
#include "ledger/hand_off_report.h"

#include <gtest/gtest.h>

namespace quorb {
namespace {

// Every entry is received at 14:00:09, forty minutes before this time.
const LocalTime kNow = {2024, 3, 15, 14, 40, 9, 0};

// Builds an entry received at 14:00:09. Only a non-empty drop time gives it a sales order
// document, whose doc sid is the order number with a 1 in front, such as 1100000904.
LedgerEntry Entry(const char* order, const char* dropped, const char* taken,
                  const char* in_back_office = "", const char* completed = "") {
  LedgerEntry e;
  e.order_number = order;
  e.received_at = "2024-03-15 14:00:09";
  e.orders_file = "Orders - 03-15-2024-14-00-09.csv";
  if (*dropped != '\0') {
    e.document = HandOffDocument::kSalesOrder;
    e.doc_sid = "1" + std::string(order);
    e.document_file = "/srv/ecm/inbound/SO.xml";
  }
  e.dropped_at = dropped;
  e.taken_at = taken;
  e.in_back_office_at = in_back_office;
  e.completed_at = completed;
  return e;
}

// Completed outranks back office, which outranks taken and dropped. A taken order is stuck once
// its take is more than the limit in minutes old, a dropped but untaken order once its drop is,
// and an entry with no times is only received.
TEST(HandOffReport, StandingFollowsTheLastStepAndTheClock) {
  const struct {
    LedgerEntry entry;
    Standing expected;
  } cases[] = {
      {Entry("1", "2024-03-15 14:00:09", "2024-03-15 14:00:09", "2024-03-15 14:00:09",
             "2024-03-15 14:20:09"),
       Standing::kCompleted},
      {Entry("2", "2024-03-15 14:00:09", "2024-03-15 14:00:09", "2024-03-15 14:00:09"),
       Standing::kInBackOffice},
      // Taken exactly 30 minutes ago: not yet; a second more: stuck.
      {Entry("3", "2024-03-15 14:00:09", "2024-03-15 14:10:09"), Standing::kWithEcm},
      {Entry("4", "2024-03-15 14:00:09", "2024-03-15 14:10:08"), Standing::kStuck},
      {Entry("5", "2024-03-15 14:10:08", ""), Standing::kStuck},  // dropped, never taken
      {Entry("6", "2024-03-15 14:30:09", ""), Standing::kWithEcm},
      {Entry("7", "", ""), Standing::kReceived},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.order_number);
    // IsStuck must agree with StandingOf in each case.
    EXPECT_EQ(StandingOf(c.entry, kNow, 30), c.expected);
    EXPECT_EQ(IsStuck(c.entry, kNow, 30), c.expected == Standing::kStuck);
  }
  LedgerEntry skipped = Entry("8", "", "");
  skipped.skipped = "web customer not mapped";
  // A skip reason with no drop gives kSkipped instead of kReceived.
  EXPECT_EQ(StandingOf(skipped, kNow, 30), Standing::kSkipped);
}

TEST(HandOffReport, TableCountsAndStuckOrders) {
  LedgerEntry skipped = Entry("100000903", "", "");
  skipped.skipped = "web customer not mapped";
  LedgerEntry invoice = Entry("100000904", "2024-03-15 14:00:09", "");
  invoice.document = HandOffDocument::kInvoice;
  invoice.document_file = "/srv/ecm/inbound/Invoice.xml";
  const std::vector<LedgerEntry> entries = {
      Entry("100000900", "2024-03-15 14:00:09", "2024-03-15 14:00:09", "2024-03-15 14:00:09",
            "2024-03-15 14:20:09"),
      Entry("100000901", "2024-03-15 14:00:09", "2024-03-15 14:05:09"),
      Entry("100000902", "2024-03-15 14:30:09", "2024-03-15 14:30:09"),
      skipped,
      invoice,
      Entry("7", "", ""),
  };
  // The options are subsidiary, days looked back, stuck minutes and now, so 14:40:09 minus 7 days
  // gives 03/08/2024 14:40:09. The rows here come in the order of the entries, times show as MM/DD
  // HH:MM, and a missing step shows as a dash. Each stuck order gets a line with its document
  // kind, sid, file name without folder and age: 14:40 minus 14:05 is 35 minutes.
  EXPECT_EQ(
      ReconcileReport(entries, {1, 7, 30, kNow}),
      "Hand-offs of subsidiary 1: the orders received since 03/08/2024 14:40:09 (the last 7 "
      "days).\n"
      "Stuck: handed to ECM more than 30 minutes ago and not in the back office.\n"
      "\n"
      "Order      Received     Dropped      Taken        Back office  Completed    Where it "
      "stands\n"
      "100000900  03/15 14:00  03/15 14:00  03/15 14:00  03/15 14:00  03/15 14:20  completed on "
      "the store\n"
      "100000901  03/15 14:00  03/15 14:00  03/15 14:05  -            -            STUCK: taken "
      "by ECM, not in the back office\n"
      "100000902  03/15 14:00  03/15 14:30  03/15 14:30  -            -            taken by ECM\n"
      "100000903  03/15 14:00  -            -            -            -            skipped: web "
      "customer not mapped\n"
      "100000904  03/15 14:00  03/15 14:00  -            -            -            STUCK: "
      "dropped, not taken by ECM\n"
      "7          03/15 14:00  -            -            -            -            received\n"
      "\n"
      "6 orders: 1 completed on the store, 2 stuck, 1 with ECM, 1 skipped, 1 received only.\n"
      "Stuck orders:\n"
      "  Order 100000901: sales order 1100000901 (SO.xml) was taken by ECM at 03/15/2024 "
      "14:05:09, 35 minutes ago, and is not in the back office.\n"
      "  Order 100000904: invoice 1100000904 (Invoice.xml) was dropped for ECM at 03/15/2024 "
      "14:00:09, 40 minutes ago, and ECM has not taken it.\n");
}

TEST(HandOffReport, NothingReceived) {
  // One day back gives 03/14 and the singular "day"; with no entries, a single sentence replaces
  // the table and the counts.
  EXPECT_EQ(ReconcileReport({}, {2, 1, 45, kNow}),
            "Hand-offs of subsidiary 2: the orders received since 03/14/2024 14:40:09 (the last 1 "
            "day).\n"
            "Stuck: handed to ECM more than 45 minutes ago and not in the back office.\n"
            "\n"
            "No order was received in that time.\n");
}

}  // namespace
}  // namespace quorb

// Where the orders of the hand-off ledger stand, as the import's end-of-run check and
// /RECONCILE show it: each order's standing, the line naming a stuck order, and the table of
// the orders of the last days. An order is stuck when ECM took its document (or, while ECM has
// not taken it, when it was dropped) more than the set number of minutes ago and the back
// office does not hold it yet.
#pragma once

#include <string>
#include <vector>

#include "formats/local_time.h"
#include "ledger/hand_off_ledger.h"

namespace quorb {

enum class Standing {
  kCompleted,     // the store confirmed its completion
  kInBackOffice,  // the back office holds its document
  kStuck,
  kWithEcm,   // dropped or taken, not stuck yet
  kSkipped,   // left out, with the reason
  kReceived,  // only received
};

bool IsStuck(const LedgerEntry& entry, const LocalTime& now, int stuck_minutes);
Standing StandingOf(const LedgerEntry& entry, const LocalTime& now, int stuck_minutes);

// "Order 100000901: sales order 1100000901 (SO.xml) was taken by ECM at 03/15/2024 14:05:09,
// 40 minutes ago, and is not in the back office."
std::string StuckLine(const LedgerEntry& entry, const LocalTime& now);

struct ReconcileView {
  int sbs_no = 0;
  int days = 7;
  int stuck_minutes = 30;
  LocalTime now;
};

// The report of /RECONCILE for `entries` (the orders received in the last `days`, in the
// order they came): a heading, a table with one line per order, the count of each standing
// and the stuck orders.
std::string ReconcileReport(const std::vector<LedgerEntry>& entries, const ReconcileView& view);

}  // namespace quorb

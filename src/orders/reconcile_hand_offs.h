// /RECONCILE: where each web order of the last days stands on its way to the back office,
// read from the subsidiary's hand-off ledger. The orders still on their way are looked up in
// the back office with the import's own existence check; nothing is written anywhere, nothing
// is asked of the store, ECM is not run.
#pragma once

#include <string>

namespace quorb {

class OrderLookups;
struct RunServices;
struct Settings;

struct Reconciliation {
  std::string report;  // the heading, the table, the counts and the stuck orders
  int stuck = 0;
};

// The report of the orders of subsidiary `sbs_no` received in the last `days` days, stuck
// after ReconcileMinutes. A subsidiary without a ledger yet has no orders. Throws LedgerError
// when the ledger cannot be read, and what the lookups throw.
Reconciliation ReconcileHandOffs(int sbs_no, const Settings& settings, RunServices& services,
                                 OrderLookups& lookups, int days);

}  // namespace quorb

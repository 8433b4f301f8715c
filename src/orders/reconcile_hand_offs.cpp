/*
 * Builds the reconcile report of one subsidiary from its hand-off ledger. Entries received in the
 * last `days` days are read, those still pending are looked up in the back office, and any found
 * there are stamped as held at the current time before the stuck ones are counted. The stamps
 * change only the entries in memory.
 */
#include "orders/reconcile_hand_offs.h"

#include <algorithm>
#include <set>

#include "ledger/hand_off_ledger.h"
#include "ledger/hand_off_report.h"
#include "ledger/ledger_time.h"
#include "orders/hand_off_steps.h"
#include "shell/run_services.h"
#include "shell/settings.h"

namespace quorb {

Reconciliation ReconcileHandOffs(int sbs_no, const Settings& settings, RunServices& services,
                                 OrderLookups& lookups, int days) {
  ReconcileView view;
  view.sbs_no = sbs_no;
  view.days = days;
  // A negative setting is clamped to 0 minutes.
  view.stuck_minutes = std::max(0, settings.ReconcileMinutes);
  view.now = services.env.Now();

  std::vector<LedgerEntry> entries;
  const auto ledger =
      HandOffLedger::OpenForReading(services.WorkingFolder() / std::string(kLedgerFileName));
  // The product is taken in long long, e.g. 30 days give 43200 minutes. When there is no ledger,
  // `entries` stays empty.
  if (ledger) entries = ledger->ReceivedSince(MinutesBefore(view.now, days * 24LL * 60));

  // What the back office holds by now counts, though only the next import records it.
  std::vector<LedgerEntry> pending;
  std::copy_if(entries.begin(), entries.end(), std::back_inserter(pending),
               [](const LedgerEntry& e) { return e.Pending(); });
  const std::vector<std::string> held = InBackOfficeNow(pending, sbs_no, lookups);
  const std::set<std::string> now_held(held.begin(), held.end());
  Reconciliation result;
  for (LedgerEntry& e : entries) {
    // Stamping comes before IsStuck, so an order the back office now holds is not counted as
    // stuck.
    if (now_held.contains(e.order_number)) e.in_back_office_at = LedgerTime(view.now);
    if (IsStuck(e, view.now, view.stuck_minutes)) ++result.stuck;
  }
  result.report = ReconcileReport(entries, view);
  return result;
}

}  // namespace quorb

/*
 * Writes each stage of the order import into the hand-off ledger through Record, which runs a step
 * only while a ledger is open and drops the ledger after the first failing step. The constructor
 * opens the ledger, and the import then calls Received, Documents, Taken, CheckBackOffice and
 * Completed as the run goes. Each of these stamps its entries with the environment's current time.
 * CheckBackOffice compares the ledger's pending orders with the back office through
 * InBackOfficeNow.
 */
#include "orders/hand_off_steps.h"

#include <exception>
#include <set>

#include "ledger/hand_off_report.h"
#include "orders/order_lookups.h"
#include "shell/run_services.h"

namespace quorb {

std::vector<std::string> InBackOfficeNow(const std::vector<LedgerEntry>& pending, int sbs_no,
                                         OrderLookups& lookups) {
  // Asked for all at once: the documents of the kind most of them have.
  OrderKeys keys;
  std::size_t invoices = 0;
  for (const LedgerEntry& e : pending) invoices += e.document == HandOffDocument::kInvoice;
  // The majority kind picks the bulk keys: 3 invoices of 5 gives 6 > 5, so invoices; 2 of 4 gives
  // 4 > 4, false, so sales orders.
  keys.invoices = invoices * 2 > pending.size();
  for (const LedgerEntry& e : pending) keys.doc_sids.push_back(e.doc_sid);
  const ExpectedKeys expected(lookups, sbs_no, keys);
  std::vector<std::string> held;
  for (const LedgerEntry& e : pending) {
    // Each entry is still checked by its own kind, whichever kind the keys were built for.
    const bool found = e.document == HandOffDocument::kInvoice
                           ? lookups.InvoiceExists(sbs_no, e.doc_sid)
                           : lookups.SalesOrderExists(sbs_no, e.doc_sid);
    if (found) held.push_back(e.order_number);
  }
  return held;
}

HandOffSteps::HandOffSteps(RunServices& services, const std::filesystem::path& file)
    : services_(services) {
  // With no path, ledger_ stays null and Record skips every step.
  if (file.empty()) return;
  try {
    ledger_ = HandOffLedger::OpenForWriting(file);
  } catch (const std::exception& e) {
    services_.ReportError(std::string("Hand-off ledger: ") + e.what() +
                          "; the orders go on without it.");
  }
}

HandOffSteps::~HandOffSteps() = default;

template <typename Step>
void HandOffSteps::Record(Step step) {
  if (!ledger_) return;
  try {
    step(*ledger_);
  } catch (const std::exception& e) {
    // With the ledger gone, every later Record returns at once, so a failure is reported only once
    // per run.
    ledger_.reset();
    services_.ReportError(std::string("Hand-off ledger: ") + e.what() +
                          "; the orders go on without it.");
  }
}

void HandOffSteps::Received(const std::vector<std::string>& received,
                            const std::vector<std::string>& kept, const std::string& orders_file) {
  Record([&](HandOffLedger& ledger) {
    // One timestamp serves both records of this file.
    const LocalTime now = services_.env.Now();
    ledger.RecordReceived(received, orders_file, now);
    const std::set<std::string> still(kept.begin(), kept.end());
    std::vector<SkippedOrder> refused;
    // The set drops repeated numbers: received {A, B, B} with kept {A} gives one refusal, for B.
    for (const std::string& order : std::set<std::string>(received.begin(), received.end())) {
      if (!still.contains(order)) refused.push_back({order, "refused: an id is not a web id"});
    }
    ledger.RecordSkipped(refused, now);
  });
}

void HandOffSteps::Documents(const DocumentStep& step) {
  Record([&](HandOffLedger& ledger) { ledger.RecordDocuments(step, services_.env.Now()); });
}

void HandOffSteps::Taken(const DocumentStep& step) {
  Record([&](HandOffLedger& ledger) {
    std::vector<std::string> taken;
    for (const DroppedOrder& order : step.dropped) {
      // A dropped file still in its folder has not been taken by ECM and is left out.
      if (!services_.env.FileExists(order.file)) taken.push_back(order.order_number);
    }
    ledger.RecordTaken(taken, services_.env.Now());
  });
}

int HandOffSteps::CheckBackOffice(OrderLookups& lookups, int sbs_no, int stuck_minutes) {
  int stuck = 0;
  Record([&](HandOffLedger& ledger) {
    const std::vector<LedgerEntry> pending = ledger.Pending();
    std::vector<std::string> held;
    try {
      held = InBackOfficeNow(pending, sbs_no, lookups);
    } catch (const std::exception& e) {
      services_.ReportError(std::string("Hand-off check: the back office could not be asked: ") +
                            e.what());
      // Caught here, not in Record, so a failed back-office query skips this check but leaves the
      // ledger open.
      return;
    }
    const LocalTime now = services_.env.Now();
    ledger.RecordInBackOffice(held, now);
    const std::set<std::string> in_back_office(held.begin(), held.end());
    std::vector<std::string> newly_stuck;
    for (const LedgerEntry& e : pending) {
      if (in_back_office.contains(e.order_number)) {
        // An alerted order that has since arrived gets a log line and is not counted as stuck.
        if (!e.alerted_at.empty()) {
          services_.AddLogLine("Order " + e.order_number +
                               ", reported stuck, is in the back office now.");
        }
        continue;
      }
      if (!IsStuck(e, now, stuck_minutes)) continue;
      ++stuck;
      services_.AddLogLine("!! Stuck: " + StuckLine(e, now));
      // Every stuck order is logged each run, but only one with no alerted_at is alerted.
      if (e.alerted_at.empty()) newly_stuck.push_back(e.order_number);
    }
    services_.AddLogLine("Hand-offs: " + std::to_string(pending.size()) +
                         " web orders were on their way to the back office, " +
                         std::to_string(held.size()) + " of them are there now, " +
                         std::to_string(stuck) + " stuck.");
    if (newly_stuck.empty()) return;
    std::string orders;
    for (const std::string& order : newly_stuck) orders += (orders.empty() ? "" : ", ") + order;
    services_.ReportError(std::to_string(newly_stuck.size()) +
                          " web order(s) handed to ECM more than " + std::to_string(stuck_minutes) +
                          " minutes ago are not in the back office: " + orders +
                          " (quorbsynch /RECONCILE lists where each order stands).");
    // Marked after the report, so the next run leaves these orders out of the alert.
    ledger.RecordAlerted(newly_stuck, now);
  });
  // Stays 0 without a ledger or when the back-office query fails.
  return stuck;
}

void HandOffSteps::Completed(const std::vector<std::string>& order_numbers) {
  Record(
      [&](HandOffLedger& ledger) { ledger.RecordCompleted(order_numbers, services_.env.Now()); });
}

}  // namespace quorb

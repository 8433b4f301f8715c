// The order import's entries in the hand-off ledger, step by step as the run goes: the orders
// of the file that came in (and those refused at loading), what the builder dropped and left
// out, which documents ECM took, and at the end of the run which handed-off orders the back
// office holds by now. Orders that ECM took more than ReconcileMinutes ago and the back office
// still lacks are stuck: each is logged at every run, and alerted once. The ledger helps
// people follow the orders; it never stops the import: a ledger that fails is reported once
// and left alone for the rest of the run.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ledger/hand_off_ledger.h"

namespace quorb {

class OrderLookups;
struct RunServices;

// Of the pending orders given, those whose document the back office holds now, asked with
// the import's own existence check, for all of them at once. Throws what the lookups throw.
std::vector<std::string> InBackOfficeNow(const std::vector<LedgerEntry>& pending, int sbs_no,
                                         OrderLookups& lookups);

class HandOffSteps {
 public:
  // Opens the ledger `file` (an empty path: no ledger, every step does nothing).
  HandOffSteps(RunServices& services, const std::filesystem::path& file);
  ~HandOffSteps();

  // The orders of rows `received` of the orders file just loaded (archived as
  // `orders_file`); those of them no longer in `kept` were refused at loading.
  void Received(const std::vector<std::string>& received, const std::vector<std::string>& kept,
                const std::string& orders_file);
  void Documents(const DocumentStep& step);
  // After ECM: the dropped orders whose file has left its folder were taken.
  void Taken(const DocumentStep& step);
  // The end-of-run check of every pending order; returns how many are stuck.
  int CheckBackOffice(OrderLookups& lookups, int sbs_no, int stuck_minutes);
  void Completed(const std::vector<std::string>& order_numbers);

 private:
  // Runs one step; a failure is reported and ends the ledger's part in this run.
  template <typename Step>
  void Record(Step step);

  RunServices& services_;
  std::unique_ptr<HandOffLedger> ledger_;
};

}  // namespace quorb

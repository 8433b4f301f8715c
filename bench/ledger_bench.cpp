// The hand-off ledger's own share of an order import: the steps one import records for N new
// orders (received, documents, taken, the end-of-run pending read and back-office times,
// completed), each one transaction, on a fresh ledger file; then the same with the ledger
// already holding 10 runs' worth of orders. The times should grow in step with N.
//   build/ci/bench/ledger_bench [N]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ledger/hand_off_ledger.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// One import's steps for orders first..first+n; returns the milliseconds of each step.
std::vector<double> OneImport(quorb::HandOffLedger& ledger, long long first, int n, int run) {
  std::vector<std::string> orders;
  quorb::DocumentStep step;
  for (int i = 0; i < n; ++i) {
    orders.push_back(std::to_string(first + i));
    step.dropped.push_back({orders.back(), quorb::HandOffDocument::kSalesOrder, "1" + orders.back(),
                            "/srv/ecm/inbound/SO.xml"});
  }
  const quorb::LocalTime at = {2024, 3, 15, 8 + run / 60, run % 60, 9, 0};
  std::vector<double> ms;
  auto t = Clock::now();
  ledger.RecordReceived(orders, "Orders - 03-15-2024-14-05-09.csv", at);
  ms.push_back(Ms(t));
  t = Clock::now();
  ledger.RecordDocuments(step, at);
  ms.push_back(Ms(t));
  t = Clock::now();
  ledger.RecordTaken(orders, at);
  ms.push_back(Ms(t));
  t = Clock::now();
  const std::vector<quorb::LedgerEntry> pending = ledger.Pending();
  ledger.RecordInBackOffice(orders, at);
  ms.push_back(Ms(t));
  t = Clock::now();
  ledger.RecordCompleted(orders, at);
  ms.push_back(Ms(t));
  if (pending.size() != orders.size()) std::fprintf(stderr, "pending: %zu\n", pending.size());
  return ms;
}

void Print(const char* prefix, const std::vector<double>& ms, int n) {
  const char* names[] = {"received", "documents", "taken", "check", "completed"};
  double total = 0;
  for (size_t i = 0; i < ms.size(); ++i) {
    std::printf("%s_%s_ms: %.1f\n", prefix, names[i], ms[i]);
    total += ms[i];
  }
  std::printf("%s_total_ms: %.1f\n%s_us_per_order: %.1f\n", prefix, total, prefix,
              1000 * total / n);
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 5000;
  const fs::path folder = fs::temp_directory_path() / ("ledger-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  {
    const auto ledger = quorb::HandOffLedger::OpenForWriting(folder / "ledger.sqlite");
    Print("fresh", OneImport(*ledger, 100000000, n, 0), n);
    for (int run = 1; run <= 10; ++run) OneImport(*ledger, 100000000 + run * n, n, run);
    Print("after_10_runs", OneImport(*ledger, 100000000 + 11 * n, n, 11), n);
  }
  fs::remove_all(folder);
  return 0;
}

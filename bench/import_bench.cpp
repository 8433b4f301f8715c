// The whole unattended order import (/SBSNO 3 /IMPORT) of an orders file of N lines against
// the store simulator, on the back end named by QUORB_TEST_BACKEND (as the tests), in a
// process of its own: the store's order export and download, the customer and store-ship
// documents (orders of one to four lines of a catalogue of N/4 items, half of the customers
// mapped, fees on one order in five, a gift voucher on one in fifty), ECM (a stand-in that
// only takes the documents), then the order status export of N shipped lines of web sales
// orders, which the store confirms and the run marks WEB_COMPLETED. With --delay-ms D
// (PostgreSQL only) the import runs once more through a proxy that waits D ms on every round
// trip.
//   build/ci/bench/import_bench N [--delay-ms D]
// The figures come last, one per line as "name: value".
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench_catalogue.h"
#include "bench_support.h"
#include "order_lines.h"
#include "support/demo_back_office.h"
#include "support/web_store_sim.h"

namespace {

namespace fs = std::filesystem;
using namespace quorb;
using namespace quorb::bench;

constexpr int kSbs = 3;

std::string Sid(long long base, long long i) {
  return std::to_string(base + i);
}

// The store's new orders: `lines` lines of orders of one to four lines each.
std::string OrdersFile(int lines, int items) {
  std::vector<quorb::testing::OrderLine> file;
  int order = 0;
  while (static_cast<int>(file.size()) < lines) {
    const int size = 1 + order % 4;
    const std::string number = Sid(300000000, order);
    for (int k = 0; k < size && static_cast<int>(file.size()) < lines; ++k) {
      quorb::testing::OrderLine line;
      line.Set("OrderNumber", number)
          .Set("ItemSid", Sid(1000000000, (order * 7 + k * 13) % items))
          .Set("item_id", std::to_string(file.size() + 1))
          .Set("CustID", std::to_string(5000 + order % (lines / 8 + 1)))
          .Set("BTAddrNo", std::to_string(70000 + order))
          .Set("STAddrNo", std::to_string(80000 + order));
      if (order % 5 == 0) line.Set("Fee", "giftwrap:2.50;;rush:15.00");
      if (order % 50 == 0) line.Set("giftvoucher_discount_total", "10.00");
      if (order % 3 == 0) line.Guest();
      file.push_back(std::move(line));
    }
    ++order;
  }
  return quorb::testing::OrdersCsv(file);
}

// Web sales orders shipped whole, `lines` lines of orders of one to four lines, for the status
// export; and the mappings of half of the web customers.
void AddBackOfficeRows(Connection& owner, int lines, int items) {
  const std::string sbs = std::to_string(kSbs);
  owner.Run("BEGIN");
  int written = 0;
  std::string so;
  std::string so_items;
  for (int order = 0; written < lines; ++order) {
    const std::string sid = Sid(3400000000, order);
    so += std::string(so.empty() ? "" : ", ") + "(" + sid + ", " + sbs + ", 'WEB" +
          Sid(400000000, order) + "', 1)";
    for (int k = 0; k < 1 + order % 4 && written < lines; ++k, ++written) {
      so_items += std::string(so_items.empty() ? "" : ", ") + "(" + sid + ", " + sbs + ", " +
                  std::to_string(k + 1) + ", " + Sid(1000000000, (order + k) % items) +
                  ", 1, 1, '" + std::to_string(written) + "', '1Z" + std::to_string(order) +
                  "', 'UPS')";
    }
    if (order % 200 == 199 || written >= lines) {
      owner.Run("insert into so (so_sid, sbs_no, so_no, active) values " + so);
      owner.Run(
          "insert into so_item (so_sid, sbs_no, item_pos, item_sid, ord_qty, sent_qty, "
          "item_note5, item_note8, item_note9) values " +
          so_items);
      so.clear();
      so_items.clear();
    }
  }
  std::string mappings;
  for (int c = 0; c <= lines / 8; c += 2) {
    mappings += std::string(mappings.empty() ? "" : ", ") + "(" + sbs + ", " + Sid(8800000000, c) +
                ", '" + std::to_string(5000 + c) + "')";
  }
  owner.Run("insert into tov_web_mage_cust (sbsno, rpcustSid, magecustID) values " + mappings);
  owner.Run("insert into pos_fee_type (sbs_no, fee_type, fee_name) values (" + sbs +
            ", 1, 'Gift Wrap'), (" + sbs + ", 2, 'Rush Delivery')");
  owner.Run("COMMIT");
  if (owner.dialect().flavour() == SqlFlavour::kPostgresql) owner.Run("ANALYZE");
}

ProgramRun Import(const fs::path& home, const char* what) {
  return RunProgramOrThrow({"/SBSNO", std::to_string(kSbs), "/IMPORT"}, home, what);
}

void PrintRun(const char* prefix, const ProgramRun& run, int lines) {
  const std::string p(prefix);
  const double started = run.At("Order Import Started");
  const double status = run.At("Creating Order Update Status CSV Document");
  PrintFigure((p + "_import_s").c_str(), run.seconds);
  PrintFigure((p + "_documents_s").c_str(), status - started);
  PrintFigure((p + "_status_export_s").c_str(), run.seconds - status);
  PrintFigure((p + "_reads_per_line").c_str(), static_cast<double>(run.reads) / lines);
  PrintFigure((p + "_writes_per_line").c_str(), static_cast<double>(run.writes) / lines);
  PrintFigure((p + "_peak_mib").c_str(), run.peak_mib);
}

int Main(int lines, double delay_ms) {
  const fs::path home =
      fs::temp_directory_path() / ("quorb-import-bench-" + std::to_string(::getpid()));
  fs::create_directories(home);
  quorb::testing::DemoBackOffice demo(home);
  if (!demo.Available()) throw std::runtime_error(demo.SkipReason());
  if (delay_ms > 0 && !demo.OnPostgresql())
    throw std::runtime_error("--delay-ms needs QUORB_TEST_BACKEND=postgresql");
  quorb::testing::WebStoreSim sim;
  const fs::path working = home / "TovWeb" / std::to_string(kSbs);
  const fs::path inbound = home / "Inbound";
  const fs::path ecm = home / "ECM";
  fs::create_directories(working / "Archive");
  fs::create_directories(inbound);
  fs::create_directories(ecm);
  fs::copy_file(fs::path(QUORB_BENCH_FOLDER) / ".." / "tools" / "ecmproc.exe", ecm / "ecmproc.exe");
  std::ofstream(ecm / "ecmproc.ini") << "inbound=" << inbound.string() << "\n";
  std::ofstream(working / "Web.ini", std::ios::binary)
      << "[General]\r\nSoPrefix=WEB\r\n[ECM]\r\nPathToECM=" << (ecm / "ecmproc.exe").string()
      << "\r\nInRcvdFolder=" << inbound.string() << "\r\n"
      << sim.WebIniDatabaseSection();
  ::chmod((working / "Web.ini").c_str(), 0600);

  const int items = std::max(1000, lines / 4);
  const auto start = Clock::now();
  MakeCatalogue(demo.Owner(), items, kSbs);
  AddBackOfficeRows(demo.Owner(), lines, items);
  sim.PutScenario("orders.csv", OrdersFile(lines, items));
  std::printf("back office of %d items and %d shipped lines made in %.1f s on %s\n", items, lines,
              Since(start), demo.OnPostgresql() ? "postgresql" : "sqlite");

  const ProgramRun run = Import(home, "the import");
  std::printf("import done\n");
  PrintFigure("lines", static_cast<double>(lines));
  PrintFigure("backend", demo.OnPostgresql() ? "postgresql" : "sqlite");
  PrintRun("first", run, lines);
  PrintFigure(
      "completed_orders",
      std::stod(
          demo.Owner().Fetch("select count(*) from so where note = 'WEB_COMPLETED'").At(0, 0)));

  if (delay_ms > 0) {
    demo.Owner().Run("update so set note = null");
    DelayProxy proxy(std::stoi(demo.Location().port), delay_ms);
    WriteDatabaseIni(home, demo.Location(), std::to_string(proxy.port()));
    const ProgramRun delayed = Import(home, "the delayed import");
    const std::uint64_t round_trips = proxy.Stop();
    WriteDatabaseIni(home, demo.Location(), demo.Location().port);
    PrintRun("delayed", delayed, lines);
    PrintFigure("round_trips_per_line", static_cast<double>(round_trips) / lines);
    PrintFigure("delay_ratio", delayed.seconds / run.seconds);
  }
  if (std::getenv("QUORB_BENCH_KEEP") == nullptr) fs::remove_all(home);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return quorb::bench::RunBenchmark(argc, argv, "import_bench", Main);
}

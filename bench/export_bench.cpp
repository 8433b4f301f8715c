// The whole unattended export (/SBSNO 3 /EXPORT) of an N-item catalogue with pictures against
// the store simulator, on the back end named by QUORB_TEST_BACKEND (as the tests): a first
// export (every item changed) and a second one (nothing changed), each in a process of its
// own; beside them the floor: the item query's rows written as CSV plus one pass over the same
// picture blobs into a tar. With --delay-ms D (PostgreSQL only) the first export runs once more
// through a proxy that waits D ms on every round trip.
//   build/ci/bench/export_bench N [--delay-ms D]
// The figures come last, one per line as "name: value". The digests of Items.csv and of the
// images.tar member list are compared with bench/reference/export-N.txt (written when missing).
#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "backoffice/database.h"
#include "backoffice/item_query.h"
#include "bench_catalogue.h"
#include "bench_support.h"
#include "catalogue/pictures.h"
#include "support/demo_back_office.h"
#include "support/web_store_sim.h"

namespace {

namespace fs = std::filesystem;
using namespace quorb;
using namespace quorb::bench;

constexpr int kSbs = 3;

void AddToTar(archive* tar, const std::string& name, const std::string& bytes) {
  archive_entry* entry = archive_entry_new();
  archive_entry_set_pathname(entry, name.c_str());
  archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
  archive_entry_set_filetype(entry, AE_IFREG);
  archive_entry_set_perm(entry, 0644);
  archive_write_header(tar, entry);
  archive_write_data(tar, bytes.data(), bytes.size());
  archive_entry_free(entry);
}

// The floor: what any export must at least do with the same rows and pictures, in two parts.
struct FloorTimes {
  double csv = 0;  // the item query's rows written as CSV
  double tar = 0;  // the pictures read and packed
  double Whole() const { return csv + tar; }
};
FloorTimes Floor(const DatabaseLocation& location, const fs::path& folder) {
  FloorTimes times;
  auto start = Clock::now();
  const auto database = Database::Open(location);
  RunContext ctx;
  ctx.SbsNo = kSbs;
  Settings settings;
  std::vector<std::string> memQry;
  Query items(database->ors(), "ItemsQry");
  PrepareItemQuery(items, ctx, settings, memQry);
  {
    std::string text;
    const Rows& rows = items.Result();
    for (std::size_t i = 0; i < rows.Count(); ++i) {
      std::string line;
      for (const std::string& value : rows.Row(i))
        line += (line.empty() ? "\"" : ",\"") + value + "\"";
      text += line + "\r\n";
    }
    std::ofstream(folder / "floor.csv", std::ios::binary) << text;
  }
  items.Close();
  times.csv = Since(start);
  start = Clock::now();

  archive* tar = archive_write_new();
  archive_write_set_format_pax_restricted(tar);
  archive_write_open_filename(tar, (folder / "floor.tar").c_str());
  const std::string sbs = std::to_string(kSbs);
  const std::string columns =
      "image, image2, image3, image4, image5, image6, image7, image8, image9, image10";
  for (const std::string& query :
       {"select inventory.item_sid, " + columns +
            " from inventory, tov_web where tov_web.item_sid = inventory.item_sid and "
            "tov_web.sbs_no = :sbs_no and tov_web.sendtoweb = 1 order by inventory.item_sid",
        "select style_sid, " + columns +
            " from tov_web_style_image where sbs_no = :sbs_no order by style_sid"}) {
    const Rows rows = database->ors().Fetch(query, {{"sbs_no", sbs}});
    for (std::size_t i = 0; i < rows.Count(); ++i) {
      for (int k = 1; k <= 10; ++k) {
        const std::string bytes = database->dialect().DecodeBlob(rows.At(i, k));
        if (!bytes.empty()) AddToTar(tar, PictureFileName(rows.At(i, 0), k), bytes);
      }
    }
  }
  archive_write_close(tar);
  archive_write_free(tar);
  times.tar = Since(start);
  return times;
}

ProgramRun Export(const fs::path& home, const char* what) {
  return RunProgramOrThrow({"/SBSNO", std::to_string(kSbs), "/EXPORT"}, home, what);
}

void PrintPhases(const char* prefix, const ProgramRun& run, int items) {
  const double started = run.At("function CreateRetailInventoryOutboundCSV Started");
  const double walked = run.LastBefore("Calling Import Routine...");
  const double called = run.At("Calling Import Routine...");
  const std::string p(prefix);
  PrintFigure((p + "_start_s").c_str(), started);
  PrintFigure((p + "_walk_s").c_str(), walked - started);
  PrintFigure((p + "_pictures_and_transfer_s").c_str(), called - walked);
  PrintFigure((p + "_import_call_s").c_str(), run.At("Server Response") - called);
  PrintFigure((p + "_confirmation_s").c_str(),
              run.At(" Done.") - run.At("Checking Exported items"));
  PrintFigure((p + "_reads_per_item").c_str(), static_cast<double>(run.reads) / items);
  PrintFigure((p + "_writes_per_item").c_str(), static_cast<double>(run.writes) / items);
  PrintFigure((p + "_peak_mib").c_str(), run.peak_mib);
}

void SaveTimedLines(const ProgramRun& run, const fs::path& file) {
  std::ofstream out(file);
  for (const TimedLine& line : run.lines) out << std::fixed << line.at << " " << line.text << "\n";
}

// Puts the web state back as it was before the first export.
void SaveState(Connection& owner) {
  for (const char* table : {"tov_web", "invn_sbs_suppl", "udf_val"})
    owner.Run(std::string("create table bench_") + table + " as select * from " + table);
}
void RestoreState(Connection& owner) {
  for (const char* table : {"tov_web", "invn_sbs_suppl", "udf_val"}) {
    owner.Run(std::string("delete from ") + table);
    owner.Run(std::string("insert into ") + table + " select * from bench_" + table);
  }
}

int Main(int items, double delay_ms) {
  const fs::path home =
      fs::temp_directory_path() / ("quorb-export-bench-" + std::to_string(::getpid()));
  fs::create_directories(home);
  quorb::testing::DemoBackOffice demo(home);
  if (!demo.Available()) throw std::runtime_error(demo.SkipReason());
  if (delay_ms > 0 && !demo.OnPostgresql())
    throw std::runtime_error("--delay-ms needs QUORB_TEST_BACKEND=postgresql");
  quorb::testing::WebStoreSim sim;
  const fs::path working = home / "TovWeb" / std::to_string(kSbs);
  fs::create_directories(working / "Archive");
  std::ofstream(working / "Web.ini", std::ios::binary)
      << "[General]\r\nThreshold=1\r\nSynchWebStatusField=UDF5\r\n"
      << sim.WebIniDatabaseSection();
  ::chmod((working / "Web.ini").c_str(), 0600);
  std::ofstream(working / "import_access_word") << sim.options().access_word << "\n";
  ::chmod((working / "import_access_word").c_str(), 0600);

  auto start = Clock::now();
  MakeCatalogue(demo.Owner(), items, kSbs);
  if (delay_ms > 0) SaveState(demo.Owner());
  std::printf("catalogue of %d items made in %.1f s on %s\n", items, Since(start),
              demo.OnPostgresql() ? "postgresql" : "sqlite");
  const FloorTimes floor_times = Floor(demo.Location(), home);
  const double floor = floor_times.Whole();
  std::printf("floor done\n");

  const ProgramRun first = Export(home, "the first export");
  const std::string digests = "Items.csv " + Sha256OfFile(working / "Items.csv") +
                              "\nimages.tar members:\n" +
                              TarMembers(working / "Images" / "images.tar");
  std::printf("first export done\n");
  const ProgramRun second = Export(home, "the second export");
  std::printf("second export done\n");

  PrintFigure("items", static_cast<double>(items));
  PrintFigure("backend", demo.OnPostgresql() ? "postgresql" : "sqlite");
  PrintFigure("first_export_s", first.seconds);
  PrintPhases("first", first, items);
  PrintFigure("second_export_s", second.seconds);
  PrintPhases("second", second, items);
  PrintFigure("floor_s", floor);
  PrintFigure("floor_csv_s", floor_times.csv);
  PrintFigure("floor_tar_s", floor_times.tar);
  PrintFigure("walk_ratio_to_csv", (first.LastBefore("Calling Import Routine...") -
                                    first.At("function CreateRetailInventoryOutboundCSV Started")) /
                                       floor_times.csv);
  PrintFigure("ratio_to_floor", first.seconds / floor);
  PrintFigure("second_ratio_to_floor", second.seconds / floor);
  PrintFigure("reads_per_item", static_cast<double>(first.reads) / items);
  PrintFigure("writes_per_item", static_cast<double>(first.writes) / items);
  PrintFigure("peak_mib", first.peak_mib);
  PrintFigure("output_identical",
              CompareWithReference(fs::path(QUORB_BENCH_FOLDER) / "reference" /
                                       ("export-" + std::to_string(items) + ".txt"),
                                   digests));

  if (delay_ms > 0) {
    RestoreState(demo.Owner());
    fs::remove_all(working / "Images");
    DelayProxy proxy(std::stoi(demo.Location().port), delay_ms);
    WriteDatabaseIni(home, demo.Location(), std::to_string(proxy.port()));
    const ProgramRun delayed = Export(home, "the delayed export");
    const std::uint64_t round_trips = proxy.Stop();
    WriteDatabaseIni(home, demo.Location(), demo.Location().port);
    PrintFigure("delayed_first_export_s", delayed.seconds);
    PrintPhases("delayed", delayed, items);
    PrintFigure("round_trips_per_item", static_cast<double>(round_trips) / items);
    PrintFigure("delay_ratio", delayed.seconds / first.seconds);
  }
  if (std::getenv("QUORB_BENCH_KEEP") == nullptr) {
    fs::remove_all(home);
  } else {
    // The timed lines of both runs stay with the catalogue, to see where a run spends its time.
    SaveTimedLines(first, home / "first-export.log");
    SaveTimedLines(second, home / "second-export.log");
    std::printf("kept in %s\n", home.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return quorb::bench::RunBenchmark(argc, argv, "export_bench", Main);
}

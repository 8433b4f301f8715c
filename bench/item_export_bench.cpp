// The item export over synthetic catalogues of 10,000 and 100,000 items in the embedded back
// office, up to writing Items.csv (no transfer): items per second, database statements per
// item and peak memory, for a first export (every item new) and a second one (nothing
// changed); beside them the floor: one query whose rows are written to a file of the same
// size. The time per item should stay flat as the catalogue grows.
//   build/ci/bench/item_export_bench [N...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "backoffice/custom_queries.h"
#include "backoffice/database.h"
#include "backoffice/item_query.h"
#include "backoffice/sql_script.h"
#include "catalogue/item_export.h"
#include "shell/env.h"
#include "shell/error_reporter.h"
#include "shell/run_services.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace quorb;

// A Ui that never waits for a person: it reports itself unattended, drops status and progress,
// answers every Ask with the default passed in and every InputBox with no value, and sends only
// messages to standard error, so standard output stays the benchmark's table.
class QuietUi final : public Ui {
 public:
  bool Unattended() const override { return true; }
  void SetStatus(std::string_view) override {}
  void SetProgressMax(int) override {}
  void SetProgressPosition(int) override {}
  void StepProgress() override {}
  void ShowMessage(std::string_view text) override {
    std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
  }
  bool Ask(std::string_view, bool answer) override { return answer; }
  std::optional<std::string> InputBox(std::string_view, std::string_view,
                                      std::string_view) override {
    return std::nullopt;
  }
  void ShowSwitches(const std::vector<std::string>&) override {}
  void ProcessMessages() override {}
};

// Alerts are not mailed from a benchmark.
class NoMail final : public MailSender {
 public:
  std::string Send(const MailSettings&, std::string_view, std::string_view) override { return ""; }
};

// Reads the file as bytes with its line endings unchanged; here it supplies the schema script that
// RunSqlScript applies to the empty database.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `row(i)` for i in [0, count) as multi-row inserts of 500 rows each.
template <typename Row>
void InsertRows(Connection& db, const std::string& head, int count, Row row) {
  // Rows are gathered into one values list, joined by commas, and sent when the 500th row of a
  // batch or the last row is added. For count 1200 that is three statements, of 500, 500 and 200
  // rows; count 0 sends none.
  std::string values;
  for (int i = 0; i < count; ++i) {
    if (!values.empty()) values += ",";
    values += "(" + row(i) + ")";
    if ((i + 1) % 500 == 0 || i + 1 == count) {
      db.Run(head + " values " + values);
      values.clear();
    }
  }
}

// A catalogue of `items` items of subsidiary 1: styles of 1 to 8 items (a few items
// without a style), 20 DCS codes with two categories and an attribute set each, one set
// chosen by name, two custom attributes (a UDF and a column), pictures on one item in ten
// and one style in three, a few removals and inactive items.
void MakeCatalogue(Connection& db, int items) {
  // A fixed seed gives every run the same style sizes, so timings of the same size stay
  // comparable.
  std::mt19937 random(4711);
  std::vector<long long> style_of(static_cast<std::size_t>(items));
  long long style = 500000000;
  // The outer loop starts a new style of 1 to 8 items, and the inner loop fills it until the size
  // or the catalogue runs out. Style numbers start at 500000001, because ++style comes before the
  // first use. Item i with i % 50 == 7 gets 0, which becomes a null style_sid below.
  for (int i = 0; i < items;) {
    const int size = std::uniform_int_distribution<int>(1, 8)(random);
    ++style;
    for (int k = 0; k < size && i < items; ++k, ++i) {
      style_of[static_cast<std::size_t>(i)] = i % 50 == 7 ? 0 : style;
    }
  }
  // Item i has the sid 1000000000 + i, so the sid can be rebuilt from i in every table.
  const auto sid = [](int i) { return std::to_string(1000000000LL + i); };
  // Each DCS code is a quoted SQL literal from 'DCS0' to 'DCS19', taken from i % 20.
  const auto dcs = [](int i) { return "'DCS" + std::to_string(i % 20) + "'"; };
  // A single transaction around every insert, committed at the end.
  db.Run("BEGIN");
  InsertRows(db, "insert into inventory (item_sid, upc, alu, image, image2)", items, [&](int i) {
    // Pictures go on items with i % 10 == 3, one in ten; the others get null images.
    const bool pictures = i % 10 == 3;
    return sid(i) + ", 'U" + std::to_string(i) + "', 'A" + std::to_string(i) + "', " +
           (pictures ? "randomblob(2000), randomblob(3000)" : "null, null");
  });
  // Items with i % 100 == 42 are inactive, and costs run from 5.25 to 44.25 by i % 40.
  InsertRows(db,
             "insert into invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, "
             "ship_weight1, gift_flag, attr, item_size)",
             items, [&](int i) {
               const long long s = style_of[static_cast<std::size_t>(i)];
               return sid(i) + ", 1, " + (s == 0 ? "null" : std::to_string(s)) + ", " +
                      std::to_string(5 + i % 40) + ".25, " + dcs(i) + ", " +
                      (i % 100 == 42 ? "0" : "1") + ", 1.5, 0, 'Colour" + std::to_string(i % 6) +
                      "', 'S" + std::to_string(i % 5) + "'";
             });
  // Two price rows per item: j / 2 picks the item, an even j gives level 1 and an odd j gives
  // level 2, so the row count is items * 2.
  InsertRows(db, "insert into invn_sbs_price (item_sid, sbs_no, price_lvl, price)", items * 2,
             [&](int j) { return sid(j / 2) + ", 1, " + (j % 2 == 0 ? "1, 19.99" : "2, 24.99"); });
  // Every item gets a quantity row for store 250, with qty = i % 30.
  InsertRows(db,
             "insert into invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, "
             "so_sent_qty)",
             items,
             [&](int i) { return sid(i) + ", 1, 250, " + std::to_string(i % 30) + ", 1, 0"; });
  // Every item starts with changed = 1, so the first export treats all of them as new. i % 200 ==
  // 5 marks a removal, i % 5 == 0 picks the 'Named' attribute set by name, i % 3 == 0 adds a
  // custom option and i % 4 == 0 adds Custom5Data. The long description holds a comma and a line
  // break.
  InsertRows(db,
             "insert into tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, "
             "short_description, long_description, product_name, manufacturer, web_sku, tags, "
             "drop_ship, attr_set_name, Channel, manage_stock, Custom1Name, Custom1MaxChars, "
             "Custom5Data)",
             items, [&](int i) {
               const std::string n = std::to_string(i);
               return sid(i) + ", 1, 1, " + (i % 200 == 5 ? "1" : "0") + ", 1, 'Short text " + n +
                      "', 'A longer text for item " + n + ",\nwith a second line.', 'Product " + n +
                      "', 'Maker', 'SKU-" + n + "', 'tag', 0, " +
                      (i % 5 == 0 ? "'Named'" : "null") + ", 'RW', 1, " +
                      (i % 3 == 0 ? "'Monogram', 10" : "null, null") + ", " +
                      (i % 4 == 0 ? "'Colour/Red,Blue'" : "null");
             });
  // One row per style made: style - 500000000 is the count of styles, and row j gets sid 500000001
  // + j, the same sids given to items above. Pictures go on the styles with j % 3 == 0.
  InsertRows(db, "insert into tov_web_style_image (style_sid, sbs_no, image, image2)",
             static_cast<int>(style - 500000000), [&](int j) {
               const bool pictures = j % 3 == 0;
               return std::to_string(500000001 + j) + ", 1, " +
                      (pictures ? "randomblob(2500), randomblob(2500)" : "null, null");
             });
  // 40 rows: j / 2 picks the DCS code and j % 2 the category suffix, giving two categories per
  // code.
  InsertRows(db, "insert into category_dcs (sbs_no, dcs, category)", 40, [&](int j) {
    return "1, " + dcs(j / 2) + ", 'Category " + std::to_string(j / 2) + "/" +
           std::to_string(j % 2) + "'";
  });
  // A category override on items 1, 51, 101 and so on, one per 50 items.
  InsertRows(db, "insert into tov_web_category_override (sbs_no, item_sid, category)", items / 50,
             [&](int j) { return "1, " + sid(j * 50 + 1) + ", 'Sale'"; });
  // All 20 DCS codes map to attribute set 1, 'Shoes'.
  InsertRows(db, "insert into tov_web_dcsattr (dcs, attr_set_id, sbs_no)", 20,
             [&](int j) { return dcs(j) + ", 1, 1"; });
  db.Run(
      "insert into tov_web_attr (attr_id, attr_name, sbs_no) values (1, 'color', 1), "
      "(2, 'size', 1)");
  db.Run(
      "insert into tov_web_attr_set (attr_set_id, attr_set_name, sbs_no) values "
      "(1, 'Shoes', 1), (2, 'Named', 1)");
  // Set 1 names its back-office fields as bare columns, and set 2 names one with its table prefix.
  db.Run(
      "insert into tov_web_attr_set_content (attr_set_id, attr_id, rprofield, sbs_no) "
      "values (1, 1, 'attr', 1), (1, 2, 'item_size', 1), (2, 1, 'invn_sbs.attr', 1)");
  // Two custom attributes: one comes from UDF number 3 and one from the column inventory.upc.
  db.Run(
      "insert into tov_web_custom (sbs_no, fieldname, type, rprofield) values "
      "(1, 'material', 'text', 'UDF3'), (1, 'upc', 'text', 'inventory.upc')");
  db.Run(
      "insert into udf (udf_id, udf_type, udf_no, sbs_no, udf_name) values "
      "(1, 3, 3, 1, 'Material')");
  // Five values, with ids 1 to 5, for UDF 1.
  InsertRows(db, "insert into udf_val (udf_val_id, udf_id, udf_value)", 5, [](int j) {
    return std::to_string(j + 1) + ", 1, 'Material " + std::to_string(j) + "'";
  });
  // Every even item (sid of j * 2) gets one of the five material values, j % 5 + 1.
  InsertRows(db, "insert into invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id)", items / 2,
             [&](int j) { return sid(j * 2) + ", 1, 1, " + std::to_string(j % 5 + 1); });
  db.Run("COMMIT");
}

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// ru_maxrss of this process; it runs in a child process of its own, so the figure covers one
// catalogue size only.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Items per second and statements per item are both derived from the totals. For example, 10000
// items in 2 s with 30000 statements print 5000 items/s and 3.000 statements/item.
void Report(const char* run, int items, double seconds, std::uint64_t statements, long lines) {
  std::printf("%8d  %-22s %9.2f s %11.0f items/s %8.3f statements/item %8ld lines\n", items, run,
              seconds, items / seconds, static_cast<double>(statements) / items, lines);
  std::fflush(stdout);
}

// One catalogue size, in a process of its own so its peak memory is its own.
int RunOne(int items) {
  // The folder name carries the pid, and each size runs in its own forked child, so no two runs
  // share a database or working folder.
  const fs::path home = fs::temp_directory_path() / ("quorb-bench-" + std::to_string(getpid()));
  // The working folder and archive of subsidiary 1 exist before the export writes into them.
  fs::create_directories(home / "TovWeb" / "1" / "Archive");
  DatabaseLocation location;
  location.file = home / "rproods.db";
  std::ofstream(location.file).close();
  {
    // The schema and catalogue are written through their own connection, which is released at the
    // end of this block, before Database::Open opens the same file for the export.
    std::uint64_t count = 0;
    const auto owner = Connection::Open(location, "", "", &count);
    RunSqlScript(*owner, ReadWhole(fs::path(QUORB_DB_FOLDER) / "schema.sql"));
    const auto start = Clock::now();
    MakeCatalogue(*owner, items);
    std::printf("%8d  catalogue made in %.1f s\n", items, Seconds(Clock::now() - start));
  }

  // Subsidiary 1 with AutoRun set, matching the catalogue and an unattended run.
  RunContext ctx;
  ctx.SbsNo = 1;
  ctx.AutoRun = true;
  Settings settings;
  const Folders folders(home, ctx);
  RunLog log(DefaultEnv());
  QuietUi ui;
  NoMail mail;
  ErrorReporter errors(ctx, settings, folders, log, ui, DefaultEnv(), mail);
  RunServices services{log, errors, ui, DefaultEnv(), folders};
  const ExportCancel never;
  const auto database = Database::Open(location);
  // The queries and sources are set up the way start-up sets them up, so both timed exports read
  // the same custom attributes and option titles.
  Query ItemsQry(database->ors(), "ItemsQry");
  Query qryCustom(database->ors(), "qryCustom");
  Query qryCustomHeader(database->ors(), "qryCustomHeader");
  OpenCustomQuery(qryCustom, 1);
  OpenCustomHeader(qryCustomHeader, 1);
  std::vector<std::string> memQry;
  ItemExportSources sources{*database, ItemsQry, memQry, CustomAttributesOf(qryCustom.Result()),
                            CustomOptionTitles(qryCustomHeader.Result())};

  {
    // The item query alone, as every export prepares it.
    Query alone(database->ors(), "ItemsQry");
    const auto start = Clock::now();
    // Times only the preparation of the item query, which each export also does, to show its share
    // of an export.
    PrepareItemQuery(alone, ctx, settings, memQry);
    std::printf("%8d  %-22s %9.2f s\n", items, "item query alone", Seconds(Clock::now() - start));
  }
  std::size_t file_size = 0;
  for (const char* run : {"first export (all new)", "second (none changed)"}) {
    // Statements are counted as a difference before and after each export, so setup work outside
    // the loop is excluded.
    const std::uint64_t statements = database->StatementCount();
    const auto start = Clock::now();
    const ItemsFileLines file = WalkItemQuery(ctx, settings, services, sources, never);
    const std::string text = ItemsFileText(file.lines);
    DefaultEnv().WriteFileAtomic(folders.WorkingFolder() / "Items.csv", text);
    Report(run, items, Seconds(Clock::now() - start), database->StatementCount() - statements,
           static_cast<long>(file.lines.size()));
    // Only the first export's size is kept; it is the target size for the floor file below.
    if (file_size == 0) file_size = text.size();
    // As if the store had confirmed everything.
    database->ors().Run("update tov_web set changed = 0");
  }

  // The floor: one query, its rows written as quoted fields until the file is as large.
  const auto start = Clock::now();
  // A single join over the same tables and order, fetched at once, as the least work that yields
  // comparable rows.
  const Rows rows = database->ors().Fetch(
      "select tovweb.item_sid, invn_sbs.style_sid, tovweb.short_description, "
      "tovweb.long_description, tovweb.product_name, tovweb.manufacturer, tovweb.web_sku, "
      "invn_sbs.cost, invn_sbs.dcs_code, tovweb.tags from tov_web tovweb join invn_sbs on "
      "invn_sbs.item_sid = tovweb.item_sid and invn_sbs.sbs_no = tovweb.sbs_no where "
      "tovweb.sbs_no = 1 order by invn_sbs.style_sid, tovweb.item_sid");
  std::string text;
  text.reserve(file_size);
  // Rows are reused in a cycle (i wraps to 0 through the modulo) until the text reaches the size
  // of Items.csv. A file_size of 0 writes an empty file.
  for (std::size_t i = 0; text.size() < file_size; i = (i + 1) % rows.Count()) {
    std::string line;
    // Each value is wrapped in double quotes without escaping, and each line ends in CRLF.
    for (const std::string& value : rows.Row(i))
      line += (line.empty() ? "\"" : ",\"") + value + "\"";
    text += line + "\r\n";
  }
  DefaultEnv().WriteFileAtomic(folders.WorkingFolder() / "floor.csv", text);
  const double floor = Seconds(Clock::now() - start);
  std::printf("%8d  %-22s %9.2f s %11.0f items/s   (one query, %zu bytes as Items.csv)\n", items,
              "floor", floor, items / floor, file_size);
  std::printf("%8d  peak memory %.1f MiB\n", items, static_cast<double>(PeakKilobytes()) / 1024);
  // Setting QUORB_BENCH_KEEP leaves the database and files in place for inspection.
  if (std::getenv("QUORB_BENCH_KEEP") == nullptr) fs::remove_all(home);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Line buffering empties the stdout buffer at each newline, so a fork does not copy unprinted
  // lines into the child, and lines appear as each run reports them.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::vector<int> sizes;
  // Arguments go through atoi, so a non-number gives a size of 0.
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000};
  for (const int items : sizes) {
    const pid_t child = fork();
    if (child == 0) {
      try {
        // The child leaves through std::exit, both on success and on an exception, so it never
        // returns to the loop to fork sizes of its own.
        std::exit(RunOne(items));
      } catch (const std::exception& error) {
        std::fprintf(stderr, "item_export_bench: %s\n", error.what());
        std::exit(1);
      }
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Stops at the first size whose child failed, either by a non-zero status or by not exiting
    // normally, and skips the remaining sizes.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
  }
  return 0;
}

// The order status export on a real back office (SQLite and PostgreSQL): the status file as
// the store reads it, the marking of confirmed complete orders, and the exchange with the
// store through the simulator (live and development accounts) or a scripted fake.
#include "orders/order_status_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "backoffice/database.h"
#include "support/crlf_lines.h"
#include "support/demo_back_office.h"
#include "support/fake_web_store.h"
#include "support/log_messages.h"
#include "support/run_fixture.h"
#include "support/web_store_sim.h"
#include "webstore/curl_web_store.h"
#include "webstore/remote_paths.h"
#include "webstore/reply_checks.h"

namespace quorb::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Header of the status file: eight quoted column names in the order of every expected row below.
constexpr const char* kHeader =
    "\"order_id\",\"item_sid\",\"qty\",\"tracking_number\",\"carrier_code\",\"order_status\","
    "\"item_id\",\"suppress_shipment_email\"";

// Orders are inserted directly into the demo database, and the export is run and its file, store
// calls, notes, log and statuses are checked.
class OrderStatusExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    database = demo.Open();
  }

  // A sales order of subsidiary 2 (the demo holds none there).
  void AddOrder(const std::string& so_sid, const std::string& so_no,
                const std::string& note = "NULL", int active = 1, int sbs_no = 2) {
    // The note goes into the SQL as a literal, so callers pass NULL or a quoted string such as
    // 'WEB_COMPLETED'. The sid and numbers are unquoted.
    demo.Owner().Run("insert into so (so_sid, sbs_no, store_no, so_no, note, active) values (" +
                     so_sid + ", " + std::to_string(sbs_no) + ", 1, '" + so_no + "', " + note +
                     ", " + std::to_string(active) + ")");
  }
  void AddItem(const std::string& so_sid, int pos, const std::string& item_sid,
               const std::string& ord_qty, const std::string& sent_qty, const std::string& line_id,
               const std::string& tracking = "", const std::string& carrier = "") {
    // The line id, tracking number and carrier go into item_note5, item_note8 and item_note9. The
    // expected rows show them as item_id, tracking_number and carrier_code.
    demo.Owner().Run(
        "insert into so_item (so_sid, item_pos, item_sid, ord_qty, sent_qty, item_note5, "
        "item_note8, item_note9) values (" +
            so_sid + ", " + std::to_string(pos) + ", " + item_sid + ", " + ord_qty + ", " +
            sent_qty + ", '" + line_id + "', '" + tracking + "', '" + carrier + "')",
        {});
  }
  // no_email becomes suppress_shipment_email: item 9900000000001 gives 1, item 9900000000002 gives
  // 0, and item 9900000000003, having no tov_web row, gives 0.
  void AddWebItem(const std::string& item_sid, int no_email) {
    demo.Owner().Run("insert into tov_web (item_sid, sbs_no, no_email) values (" + item_sid +
                     ", 2, " + std::to_string(no_email) + ")");
  }
  // The notes of the given sales orders, "sid=note" each.
  std::string Notes(const std::vector<std::string>& so_sids) {
    // A NULL note shows as nothing after the equals sign, and a sid without a sales order shows as
    // a question mark.
    std::string notes;
    for (const std::string& sid : so_sids) {
      const Rows rows = demo.Owner().Fetch("select note from so where so_sid = " + sid);
      notes += sid + "=" + (rows.Empty() ? "?" : rows.At(0, 0)) + " ";
    }
    return notes;
  }

  // One order fully sent in three items, one partly sent, one over-sent, one without items
  // whose number holds "WEB" twice; and orders the export must pass over.
  void AddScenarioOrders() {
    AddWebItem("9900000000001", 1);
    AddWebItem("9900000000002", 0);
    // Order 2012 sends all three lines, so it is complete. 2013 sends 1 of 3, and 2014 sends 2 of
    // 1, and both stay processing. 2015 has no items and is complete with quantity 0. The others
    // are passed over: 2016 is already marked, 2017 is inactive, web18 and S-3019 are not
    // upper-case WEB, and 1020 is in subsidiary 1.
    AddOrder("2012", "WEB12");
    AddItem("2012", 1, "9900000000001", "1", "1", "701", "1Z001", "UPS");
    AddItem("2012", 2, "9900000000002", "2", "2", "702", "1Z001", "UPS");
    AddItem("2012", 3, "9900000000003", "0.5", "0.5", "703", "1Z002", "Fed\"Ex");
    AddOrder("2013", "WEB13");
    AddItem("2013", 1, "9900000000001", "3", "1", "711");
    AddOrder("2014", "WEB14");
    AddItem("2014", 1, "9900000000002", "1", "2", "721", "1Z003", "DHL");
    // Every WEB is removed for the order id, so WEB1WEB5 is written as order 15.
    AddOrder("2015", "WEB1WEB5");
    AddOrder("2016", "WEB16", "'WEB_COMPLETED'");
    AddItem("2016", 1, "9900000000001", "1", "1", "731");
    AddOrder("2017", "WEB17", "NULL", 0);
    AddOrder("2018", "web18");
    AddOrder("2019", "S-3019");
    AddOrder("1020", "WEB20", "NULL", 1, 1);
  }

  RunFixture f{2};
  DemoBackOffice demo{f.program_folder.path()};
  // Declared after f and demo, so it is destroyed before them.
  std::unique_ptr<Database> database;
};

TEST_F(OrderStatusExportTest, WritesTheStatusFileAndMarksTheOrdersTheStoreCompleted) {
  AddScenarioOrders();
  WebStoreSim sim({.client_dir = "/srv/shop"});
  sim.FillSettings(f.settings);
  CurlWebStore store(f.ctx, f.settings, f.env, sim.StoreOptions(f.program_folder / "KnownHosts"));

  // Counted from here so that only the export's own statements are measured.
  const std::uint64_t before = database->StatementCount();
  ExportOrderStatus(f.ctx, f.services, *database, store);
  // One query, and one statement marking both completed orders, 2012 once for its three lines.
  EXPECT_EQ(database->StatementCount(), before + 2);

  // The qty column holds the sent quantity, so order 13 shows 1 although 3 were ordered. The
  // carrier's quote is doubled.
  const std::string expected = CrLfLines({
      kHeader,
      R"("12","9900000000001","1","1Z001","UPS","complete","701","1")",
      R"("12","9900000000002","2","1Z001","UPS","complete","702","0")",
      R"("12","9900000000003","0.5","1Z002","Fed""Ex","complete","703","0")",
      R"("13","9900000000001","1","","","processing","711","1")",
      R"("14","9900000000002","2","1Z003","DHL","processing","721","0")",
      R"("15","","0","","","complete","","0")",
  });
  // The local working copy and the file uploaded to the live account are identical.
  EXPECT_EQ(ReadText(f.folders.WorkingFolder() / "orderupdate.csv"), expected);
  EXPECT_EQ(ReadText(sim.LiveFile(remote::kOrderUpdateFile)), expected);
  EXPECT_THAT(sim.Requests(), ElementsAre(std::string(remote::kOrderUpdateScript)));
  // Only 2012 and 2015, the complete orders the simulated store confirmed, gain WEB_COMPLETED.
  // 2016 keeps the note it already had.
  EXPECT_EQ(Notes({"2012", "2013", "2014", "2015", "2016", "2017", "1020"}),
            "2012=WEB_COMPLETED 2013= 2014= 2015=WEB_COMPLETED 2016=WEB_COMPLETED 2017= 1020= ");
  EXPECT_THAT(f.ui.statuses, ElementsAre("Connecting to FTP..", "Sending Order Update File..",
                                         "Calling Order Status Import Routine...", "Done."));
  const auto log = LogMessages(f.log);
  // Order 12 is checked once for each of its three file lines, although the marking statement runs
  // once.
  EXPECT_EQ(
      std::count(log.begin(), log.end(), "Order 12 is complete. Checking output from server:"), 3);
  EXPECT_THAT(log, ::testing::Contains("Order 14 is not complete, will not mark note field"));
  // The store's reply is logged as one line, its line breaks written out.
  EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr("Order #15 status set to completed")));

  // A second export in the same process asks the back office again: the orders marked by
  // the first are gone, a new one is there.
  AddOrder("2021", "WEB21");
  // Sent quantity 0 of 1, so order 21 appears as processing with qty 0.
  AddItem("2021", 1, "9900000000002", "1", "0", "741");
  ExportOrderStatus(f.ctx, f.services, *database, store);
  // 2012 and 2015, now marked, are left out. The unfinished 13 and 14 are sent again, and 21 is
  // added.
  EXPECT_EQ(ReadText(sim.LiveFile(remote::kOrderUpdateFile)),
            CrLfLines({
                kHeader,
                R"("13","9900000000001","1","","","processing","711","1")",
                R"("14","9900000000002","2","1Z003","DHL","processing","721","0")",
                R"("21","9900000000002","0","","","processing","741","0")",
            }));
}

TEST_F(OrderStatusExportTest, MarksOnlyTheOrdersTheReplyConfirmsByTheirWholeNumber) {
  // The order numbers 1, 12 and 123 are prefixes of one another, so a substring match would
  // confirm the wrong orders.
  for (const std::string number : {"1", "12", "123"}) {
    AddOrder("20" + number, "WEB" + number);
    AddItem("20" + number, 1, "9900000000001", "1", "1", "8" + number);
  }
  FakeWebStore store;
  // Only order 12 gets the confirmation phrase. The line for order 1 uses other words, and the
  // reply has no end marker.
  store.replies[std::string(remote::kOrderUpdateScript)] =
      "Order #12 status set to completed\nOrder #1 updated\n";

  ExportOrderStatus(f.ctx, f.services, *database, store);

  EXPECT_EQ(Notes({"201", "2012", "20123"}), "201= 2012=WEB_COMPLETED 20123= ");
  // The upload is closed before the script is called, so the script reads a finished file.
  EXPECT_THAT(store.calls, ElementsAre("connect", "put /var/import/orders/orderupdate.csv", "close",
                                       "call " + std::string(remote::kOrderUpdateScript)));
  EXPECT_EQ(LogMessages(f.log),
            std::vector<std::string>({
                "Creating Order Update Status CSV Document",
                "Checking SoNo WEB1 for string \"WEB\"",
                "Adding Order 1 to file. - Order status is complete",
                "Checking SoNo WEB12 for string \"WEB\"",
                "Adding Order 12 to file. - Order status is complete",
                "Checking SoNo WEB123 for string \"WEB\"",
                "Adding Order 123 to file. - Order status is complete",
                "Saving File...",
                "Done. Copying File to website...",
                "Done. Calling Import Routine on server...",
                "Done. Result-------->",
                // The store's reply is one log line: its line breaks are written out.
                "Order #12 status set to completed\\nOrder #1 updated\\n",
                "Marking SO's complete",
                "Order 1 is complete. Checking output from server:",
                "Cannot find confirmation from server output that this order has been updated "
                "online. NOT marking WEB_COMPLETED",
                "Order 12 is complete. Checking output from server:",
                "Output from server shows that this web order has been updated. Setting Note "
                "field to WEB_COMPLETED",
                "Order 123 is complete. Checking output from server:",
                "Cannot find confirmation from server output that this order has been updated "
                "online. NOT marking WEB_COMPLETED",
                "Order Status: the store's order update answered without its end marker; it may "
                "not have finished. Orders it did not confirm are sent again at the next run.",
            }));
  // The reply lacked the end marker: the caption says so and the run reports an error; the
  // confirmed order is marked all the same.
  EXPECT_EQ(f.ui.statuses.back(), "Done with errors. (Check web scripts)");
  // The missing end marker counts as an error even though order 12 was marked.
  EXPECT_TRUE(f.errors.ErrorReported());
}

// Order 32 ordered 0.3 and sent 0.1 plus 0.2. In doubles these differ in the last bit, yet the
// test expects it to be complete. Order 31 still lacks half a unit.
TEST_F(OrderStatusExportTest, OnlyAnOrderWithNothingLeftToSendIsComplete) {
  // Half a unit left unsent; and a whole order sent in other portions than ordered, whose
  // floating-point sums differ in the last bit.
  AddOrder("2031", "WEB31");
  AddItem("2031", 1, "9900000000001", "1.5", "1", "751");
  AddOrder("2032", "WEB32");
  AddItem("2032", 1, "9900000000001", "0.3", "0.1", "761");
  AddItem("2032", 2, "9900000000002", "0", "0.2", "762");
  FakeWebStore store;
  ExportOrderStatus(f.ctx, f.services, *database, store);
  EXPECT_EQ(store.files[std::string(remote::kOrderUpdateFile)],
            CrLfLines({
                kHeader,
                R"("31","9900000000001","1","","","processing","751","0")",
                R"("32","9900000000001","0.1","","","complete","761","0")",
                R"("32","9900000000002","0.2","","","complete","762","0")",
            }));
}

TEST_F(OrderStatusExportTest, DevModeUploadsWithTheDevelopmentAccountAndCallsTheLiveHost) {
  AddOrder("2012", "WEB12");
  AddItem("2012", 1, "9900000000001", "1", "1", "701");
  WebStoreSim sim({.client_dir = "/srv/shop"});
  sim.FillSettings(f.settings);
  // Set before the store is built, so the CurlWebStore is created in development mode.
  f.ctx.DevMode = true;
  CurlWebStore store(f.ctx, f.settings, f.env, sim.StoreOptions(f.program_folder / "KnownHosts"));

  ExportOrderStatus(f.ctx, f.services, *database, store);

  // The file lands in the development account only, yet the order is still confirmed and marked.
  EXPECT_TRUE(std::filesystem::exists(sim.DevFile(remote::kOrderUpdateFile)));
  EXPECT_FALSE(std::filesystem::exists(sim.LiveFile(remote::kOrderUpdateFile)));
  // The script was reached on Host (the only HTTP server) and read the development upload.
  EXPECT_THAT(sim.Requests(), ElementsAre(std::string(remote::kOrderUpdateScript)));
  EXPECT_EQ(Notes({"2012"}), "2012=WEB_COMPLETED ");
  EXPECT_EQ(f.ui.statuses.back(), "Done.");
}

TEST_F(OrderStatusExportTest, WithoutOpenOrdersTheHeaderAloneIsSentAndNothingIsMarked) {
  FakeWebStore store;
  // This reply ends with the end marker, so the run ends with a plain Done.
  store.replies[std::string(remote::kOrderUpdateScript)] = "No orders to update\n######END######";
  ExportOrderStatus(f.ctx, f.services, *database, store);
  // With no open orders, the file holds the header alone, and it is still uploaded and the script
  // still called.
  EXPECT_EQ(store.files[std::string(remote::kOrderUpdateFile)], CrLfLines({kHeader}));
  EXPECT_EQ(store.calls.back(), "call " + std::string(remote::kOrderUpdateScript));
  EXPECT_EQ(f.ui.statuses.back(), "Done.");
}

TEST_F(OrderStatusExportTest, AFailedUploadEndsTheExportBeforeTheCallAndMarksNothing) {
  AddOrder("2012", "WEB12");
  FakeWebStore store;
  store.put_error = "transfer broken";
  // The upload error leaves the export as a runtime_error carrying the store's message.
  EXPECT_THAT([&] { ExportOrderStatus(f.ctx, f.services, *database, store); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("transfer broken")));
  EXPECT_THAT(store.calls,
              ElementsAre("connect", "put /var/import/orders/orderupdate.csv", "close"));
  // With no call to the script there is no reply to confirm anything, so the note stays NULL.
  EXPECT_EQ(Notes({"2012"}), "2012= ");
  // The local file stays as the last one written.
  EXPECT_EQ(ReadText(f.folders.WorkingFolder() / "orderupdate.csv"),
            CrLfLines({kHeader, R"("12","","0","","","complete","","0")"}));
}

TEST(ReplyConfirmsOrder, MatchesTheWholeOrderNumber) {
  struct Case {
    const char* reply;
    const char* order_id;
    bool confirmed;
  };
  // An id must match the whole number after the hash sign: 1, 123 and the suffix 2 do not match
  // 12. Only the phrase "status set to completed" confirms. CRLF replies are read line by line,
  // and an empty id never matches.
  const Case cases[] = {
      {"Order #12 status set to completed\n", "12", true},
      {"Order #12 status set to completed\n", "1", false},
      {"Order #12 status set to completed\n", "123", false},
      {"Order #12 status set to completed\n", "2", false},
      {"Order #123 status set to completed\n", "12", false},
      {"Order #12 updated\n", "12", false},
      {"x\r\nOrder #7 status set to completed\r\n######END######", "7", true},
      {"Order # status set to completed", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplyConfirmsOrder(c.reply, c.order_id), c.confirmed)
        << c.order_id << " in " << c.reply;
  }
  // Every occurrence of WEB is removed, and a number without WEB is kept as it is.
  EXPECT_EQ(WebOrderId("WEB12WEB"), "12");
  EXPECT_EQ(WebOrderId("12"), "12");
}

}  // namespace
}  // namespace quorb::testing

// The order import as a scheduler starts it (/SBSNO 1 /IMPORT) against the web store
// simulator, the ECM stand-in and the demo back office: the store exports its orders, the
// file comes down and into the archive, the documents go to ECM, and ECM imports them, so the
// next run finds the orders of this one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "app/program.h"
#include "order_lines.h"
#include "support/demo_back_office.h"
#include "support/ecm_stand_in.h"
#include "support/failing_write_env.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A registered customer's order of two lines with a gift wrap fee, and a guest's order paid in
// part by gift voucher.
std::string Orders() {
  return OrdersCsv({
      OrderLine().Set("OrderNumber", "100000900").Set("CustID", "301").Set("Fee", "giftwrap:2.50"),
      OrderLine()
          .Set("OrderNumber", "100000900")
          .Set("CustID", "301")
          .Set("ItemSid", "7200000000021")
          .Set("item_id", "78")
          .Set("Fee", "giftwrap:2.50"),
      OrderLine()
          .Set("OrderNumber", "100000901")
          .Guest()
          .Set("ItemSid", "7200000000051")
          .Set("item_id", "79")
          .Set("giftvoucher_discount_total", "15"),
  });
}

class ImportSalesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    fs::create_directories(archive);
    fs::create_directories(inbound);
    WriteText(home / "TovWeb" / "1" / "Web.ini",
              "[General]\r\nSoPrefix=WEB\r\n[ECM]\r\nPathToECM=" + ecm.PathToECM().string() +
                  "\r\nInRcvdFolder=" + inbound.string() + "\r\n" + store.WebIniDatabaseSection());
    store.PutScenario("orders.csv", Orders());
  }

  // Runs the program at the given minute past 14:00 (through `through`, a wrapper of env, when
  // given); returns its exit status.
  int Run(std::vector<std::string> arguments, int minute, Env* through = nullptr) {
    env.Set({2024, 3, 15, 14, minute, 9, 42});
    std::FILE* out = std::tmpfile();
    const int status = RunProgram(arguments, {home.path(), through ? through : &env, out});
    output.clear();
    std::rewind(out);
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) output.append(buffer, n);
    std::fclose(out);
    return status;
  }
  std::string Count(const std::string& query) { return demo.Owner().Fetch(query).At(0, 0); }
  std::string Taken(int call, const std::string& name) {
    return ReadText(ecm_folder / "Taken" / std::to_string(call) / "inbound" / name);
  }

  TempDir home;
  DemoBackOffice demo{home.path()};
  WebStoreSim store;
  NoSleepEnv env;  // the run's pause for the store's file is recorded
  fs::path archive = home / "TovWeb" / "1" / "Archive";
  fs::path inbound = home / "ECM" / "Inbound";
  fs::path ecm_folder = home / "ECM";
  EcmStandIn ecm{ecm_folder, inbound, demo};
  std::string output;
};

TEST_F(ImportSalesEndToEnd, ImportsTheOrdersAndTheNextRunSkipsThem) {
  ASSERT_EQ(Run({"/SBSNO", "1", "/IMPORT"}, 5), 0) << output;

  EXPECT_THAT(store.Requests(),
              ElementsAre("/magmi/tarnwick/export/orders/order_list.php?APIKey=api-key-2024",
                          "/magmi/tarnwick/import/orders/updateorders.php"));
  EXPECT_EQ(env.Slept(), std::chrono::seconds(2));
  EXPECT_EQ(ReadText(home / "TovWeb" / "1" / "orders.csv"), Orders());
  EXPECT_EQ(ReadText(archive / "Orders - 03-15-2024-14-05-09.csv"), Orders());
  for (const char* line :
       {"Order Import Started", "Got orders.csv file.",
        "Creating customers file for primary sub SO's", "Creating sales orders for store..",
        "Sales order doesn't exist in Retail Pro. Processing Order. 100000900"}) {
    EXPECT_THAT(output, HasSubstr(line));
  }
  EXPECT_THAT(output, Not(HasSubstr("api-key-2024")));

  // ECM ran once in its folder and took the three documents; they equal their archive copies.
  ASSERT_EQ(ecm.Calls().size(), 1u);
  EXPECT_EQ(ecm.Calls()[0],
            "{\"cwd\": \"" + ecm_folder.string() +
                "\", \"args\": [\"-in\"], \"taken\": [\"inbound/Customer.xml\", "
                "\"inbound/Invoice.xml\", \"inbound/SO.xml\"], \"imported\": "
                "{\"inbound/Customer.xml\": [\"customer 1999999999301\"" +
                ", \"customer 191000009009313\", \"customer 1000000000312\", "
                "\"customer 191000009019313\"], \"inbound/Invoice.xml\": [" +
                "\"invoice 100000901 (" +
                Count("select invc_sid from invoice where invc_no = '100000901'") +
                ")\"], \"inbound/SO.xml\": [\"SO WEB100000900 (1100000900)\", \"SO WEB100000901 "
                "(1100000901)\"]}, \"errors\": {}}");
  EXPECT_TRUE(fs::is_empty(inbound));
  EXPECT_EQ(Taken(1, "Customer.xml"), ReadText(archive / "Customer.xml"));
  EXPECT_EQ(Taken(1, "SO.xml"), ReadText(archive / "SO - 03-15-2024-14-05-09.xml"));
  EXPECT_EQ(Taken(1, "Invoice.xml"), ReadText(archive / "Invoice - 03-15-2024-14-05-09.xml"));
  EXPECT_TRUE(fs::exists(archive / "SO - Log - 03-15-2024-14-05-09.txt"));
  // The archive keeps customers' data for this program's owner only; ECM's documents are
  // readable by ECM's own user.
  for (const char* name : {"SO - Log - 03-15-2024-14-05-09.txt", "SO - 03-15-2024-14-05-09.xml",
                           "Orders - 03-15-2024-14-05-09.csv", "Customer.xml"}) {
    EXPECT_EQ(fs::status(archive / name).permissions(),
              fs::perms::owner_read | fs::perms::owner_write)
        << name;
  }
  EXPECT_EQ(fs::status(home / "TovWeb" / "1" / "orders.csv").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NE(fs::status(ecm_folder / "Taken" / "1" / "inbound" / "SO.xml").permissions() &
                fs::perms::others_read,
            fs::perms::none);
  // The mapped customer's order names the back-office customer.
  EXPECT_THAT(Taken(1, "SO.xml"), HasSubstr(R"(cust_sid="8100000000001" addr_no="1")"));

  // What the order status export looks for: open web sales orders with the store's line ids.
  EXPECT_EQ(Count("select count(*) from so, so_item where so.so_sid = so_item.so_sid and "
                  "so.so_no like '%WEB%' and so.note is null and so.active = 1 and "
                  "so.so_sid in (1100000900, 1100000901)"),
            "3");
  EXPECT_EQ(Count("select item_note5 from so_item where so_sid = 1100000901"), "79");
  EXPECT_EQ(Count("select count(*) from customer where cust_sid = 1000000000312"), "1");

  // The order status export came last: the new orders are still being filled, the demo's
  // order 100001 is sent in full, confirmed by the store and marked.
  EXPECT_EQ(ReadText(home / "TovWeb" / "1" / "orderupdate.csv"),
            "\"order_id\",\"item_sid\",\"qty\",\"tracking_number\",\"carrier_code\","
            "\"order_status\",\"item_id\",\"suppress_shipment_email\"\r\n"
            "\"100000900\",\"7200000000011\",\"0\",\"\",\"\",\"processing\",\"77\",\"0\"\r\n"
            "\"100000900\",\"7200000000021\",\"0\",\"\",\"\",\"processing\",\"78\",\"0\"\r\n"
            "\"100000901\",\"7200000000051\",\"0\",\"\",\"\",\"processing\",\"79\",\"0\"\r\n"
            "\"100001\",\"7200000000011\",\"1\",\"1Z999AA10123456784\",\"UPS\",\"complete\","
            "\"55\",\"0\"\r\n"
            "\"100001\",\"7200000000051\",\"2\",\"1Z999AA10123456784\",\"UPS\",\"complete\","
            "\"56\",\"0\"\r\n"
            "\"100002\",\"7200000000021\",\"1\",\"1Z999AA10123456785\",\"UPS\",\"processing\","
            "\"57\",\"0\"\r\n");
  EXPECT_EQ(Count("select note from so where so_sid = 1100001"), "WEB_COMPLETED");
  EXPECT_EQ(Count("select count(*) from so where note = 'WEB_COMPLETED'"), "2");
  EXPECT_EQ(ReadText(archive / "SO - 03-15-2024-14-05-09 - summary.json"), R"({
  "run": "SO",
  "exit_status": 0,
  "figures": {
    "orders_in_the_file": 2,
    "orders_new": 2,
    "orders_already_in_the_back_office": 0,
    "orders_refused_customer_not_in_the_mapping_table": 0,
    "orders_stuck_not_in_the_back_office": 0,
    "documents_written": 3,
    "ecm_runs_ended_well": 1,
    "orders_sent_back_as_complete": 1
  }
}
)");

  // The second run finds the orders in the back office and writes no sales order.
  ASSERT_EQ(Run({"/SBSNO", "1", "/IMPORT"}, 6), 0) << output;
  EXPECT_THAT(output, HasSubstr("Sales order found in Retail Pro, skipping."));
  for (const char* line : {"   orders in the file: 2\n", "   orders new: 0\n",
                           "   orders already in the back office: 2\n"}) {
    EXPECT_THAT(output, HasSubstr(line));
  }
  EXPECT_THAT(Taken(2, "SO.xml"), Not(HasSubstr("<SO ")));
  EXPECT_EQ(Count("select count(*) from so_item where so_sid in (1100000900, 1100000901)"), "3");

  // With /NOLOOKUP (unattended: the file is fetched again) they are written again.
  ASSERT_EQ(Run({"/SBSNO", "1", "/IMPORT", "/NOLOOKUP"}, 7), 0) << output;
  EXPECT_THAT(output, HasSubstr("Download orders file? (if No, then orders file in current TovWeb "
                                "dir will be used.) - answered Yes (unattended)"));
  EXPECT_THAT(output, HasSubstr("Sales order already exists in Retail pro, but nolookup flag is "
                                "set. Processing Order."));
  EXPECT_THAT(Taken(3, "SO.xml"), HasSubstr(R"(<SO so_sid="1100000900")"));
  EXPECT_THAT(Taken(3, "SO.xml"), HasSubstr(R"(<SO so_sid="1100000901")"));
  EXPECT_EQ(store.Requests().size(), 6u);  // each run: the order export, the status update
  EXPECT_EQ(Count("select count(*) from so_item where so_sid in (1100000900, 1100000901)"), "3");
  EXPECT_EQ(Count("select count(*) from invoice where invc_no = '100000901'"), "2");
}

TEST_F(ImportSalesEndToEnd, AStoreThatCannotBeReachedEndsTheRunWithAnError) {
  store.AnswerScriptsWith(500);
  EXPECT_EQ(Run({"/SBSNO", "1", "/IMPORT"}, 5), 1);
  EXPECT_THAT(output, HasSubstr("500"));
  EXPECT_THAT(output, Not(HasSubstr("Got orders.csv file.")));
  EXPECT_TRUE(ecm.Calls().empty());
}

// A document or the status file that cannot be written whole ends the run with the error: its
// folder shows neither a part of it nor a temporary, and ECM takes no documents of that run.
TEST_F(ImportSalesEndToEnd, AWriteThatFailsHalfWayIsReportedAndLeavesNoPart) {
  const fs::path working = home / "TovWeb" / "1";
  const struct {
    const char* file;
    fs::path folder;
    std::size_t ecm_calls;
  } cases[] = {
      {"Customer.xml", inbound, 0},
      {"SO.xml", inbound, 0},
      {"Invoice.xml", inbound, 0},
      {"orderupdate.csv", working, 1},  // after ECM: the status export comes last
  };
  int minute = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    FailingWriteEnv failing(env, c.file, 100);
    EXPECT_EQ(Run({"/SBSNO", "1", "/IMPORT"}, minute++, &failing), 1);
    EXPECT_EQ(failing.failures(), 1);
    EXPECT_THAT(output, HasSubstr("Cannot write file \"" + (c.folder / c.file).string() +
                                  "\". No space left on device"));
    EXPECT_THAT(FolderEntries(c.folder), Each(Not(HasSubstr(c.file))));
    // A sales order document never reaches ECM without the deposit invoices it refers to.
    if (std::string(c.file) == "Invoice.xml") {
      EXPECT_THAT(FolderEntries(inbound), Each(Not(HasSubstr("SO.xml"))));
    }
    EXPECT_EQ(ecm.Calls().size(), c.ecm_calls);
    // Documents written whole before the failure wait for the next run.
    fs::remove_all(inbound);
    fs::create_directories(inbound);
  }
}

}  // namespace
}  // namespace quorb::testing

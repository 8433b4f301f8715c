// The EDI order imports as a scheduler starts them, against the web store simulator, the ECM
// stand-in and the demo back office: drop-ship pairs per vendor, the split over two
// subsidiaries by stock, and both in one run. Every document reaches ECM, the sales and
// purchase orders land in the back office, and the next run imports none of them again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "app/program.h"
#include "order_lines.h"
#include "support/demo_back_office.h"
#include "support/ecm_stand_in.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Order 400000001: drop-ship items of vendors PEAK and NORTH with an ordinary item between.
// Order 400000002: an item the primary subsidiary has (preferred there) and one the secondary
// has (preferred there; NORTH ships it). Order 400000003: an ordinary item only.
std::string Orders() {
  const auto line = [](const char* order, const char* item) {
    return OrderLine().Set("OrderNumber", order).Set("ItemSid", item).Set("Cost", "12.5");
  };
  return OrdersCsv({line("400000001", "7200000000031"), line("400000001", "7200000000011"),
                    line("400000001", "7200000000051"), line("400000002", "7200000000011"),
                    line("400000002", "7200000000051"), line("400000003", "7200000000012")});
}

class ImportEdiEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    fs::create_directories(archive);
    fs::create_directories(inbound);
    fs::create_directories(polling);
    WriteText(home / "TovWeb" / "1" / "Web.ini",
              "[General]\r\nSoPrefix=WEB\r\n[ECM]\r\nPathToECM=" + ecm.PathToECM().string() +
                  "\r\nInRcvdFolder=" + inbound.string() + "\r\n" + store.WebIniDatabaseSection());
    store.PutScenario("orders.csv", Orders());
    Connection& owner = demo.Owner();
    owner.Run("update tov_web set drop_ship = 1 where item_sid = 7200000000051 and sbs_no = 1");
    owner.Run("update invn_sbs set vend_code = 'NORTH' where item_sid = 7200000000051");
    owner.Run("update tov_web set EDIPrimarySource = 'Primary' where item_sid = 7200000000011");
    owner.Run("update tov_web set EDIPrimarySource = 'Secondary' where item_sid = 7200000000051");
    owner.Run(
        "insert into invn_sbs_qty (item_sid, sbs_no, store_no, qty) values (7200000000011, 2, "
        "250, 4)");
  }

  int Run(std::vector<std::string> arguments, int minute) {
    env.Set({2024, 3, 15, 14, minute, 9, 42});
    std::FILE* out = std::tmpfile();
    const int status = RunProgram(arguments, {home.path(), &env, out});
    output.clear();
    std::rewind(out);
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) output.append(buffer, n);
    std::fclose(out);
    return status;
  }
  std::string Query(const std::string& query) {
    const Rows rows = demo.Owner().Fetch(query);
    std::string text;
    for (size_t r = 0; r < rows.Count(); ++r) {
      for (const std::string& value : rows.Row(r)) text += value + " ";
      text += "| ";
    }
    return text;
  }
  std::string Taken(int call, const std::string& name) {
    return ReadText(ecm_folder / "Taken" / std::to_string(call) / "Polling/0010000/IN/RECVD" /
                    name);
  }
  std::string SalesOrders() {
    return Query(
        "select so.so_sid, so.sbs_no, so.so_no, so_item.item_pos, so_item.item_sid "
        "from so, so_item where so.so_sid = so_item.so_sid and so.sbs_no = "
        "so_item.sbs_no and so.so_no like 'WEB4%' order by so.so_sid, so.sbs_no, "
        "so_item.item_pos");
  }
  std::string PurchaseOrders() {
    return Query(
        "select po.po_sid, po.sbs_no, po.po_no, po.vend_code, po_item.item_pos, po_item.item_sid "
        "from po, po_item where po.po_sid = po_item.po_sid and po.sbs_no = po_item.sbs_no order "
        "by po.po_sid, po_item.item_pos");
  }

  TempDir home;
  DemoBackOffice demo{home.path()};
  WebStoreSim store;
  NoSleepEnv env;
  fs::path archive = home / "TovWeb" / "1" / "Archive";
  fs::path inbound = home / "ECM" / "Inbound";
  fs::path ecm_folder = home / "ECM";
  fs::path polling = ecm_folder / "Polling" / "0010000" / "IN" / "RECVD";
  EcmStandIn ecm{ecm_folder, inbound, demo};
  std::string output;
};

std::string TakenList(const std::vector<std::string>& names) {
  std::string text = "\"taken\": [";
  for (size_t i = 0; i < names.size(); ++i) {
    text += (i > 0 ? ", " : "") + std::string("\"Polling/0010000/IN/RECVD/") + names[i] + "\"";
  }
  return text + "]";
}

TEST_F(ImportEdiEndToEnd, DropShipPairsPerVendor) {
  ASSERT_EQ(Run({"/SBSNO", "1", "/IMPORT", "/EDI", "DROPSHIP"}, 5), 0) << output;
  EXPECT_THAT(output, HasSubstr("Creating Sales orders for DS Sub.."));
  EXPECT_THAT(output, Not(HasSubstr("Creating customers file")));
  ASSERT_EQ(ecm.Calls().size(), 1u);
  EXPECT_THAT(ecm.Calls()[0], HasSubstr(TakenList({"PO.xml", "SO.xml"})));
  EXPECT_THAT(ecm.Calls()[0], HasSubstr(R"("errors": {})"));
  EXPECT_EQ(Taken(1, "SO.xml"), ReadText(archive / "SO03-15-2024-14-05-09.xml"));
  EXPECT_EQ(Taken(1, "PO.xml"), ReadText(archive / "PO03-15-2024-14-05-09.xml"));
  // The drop-ship lines in subsidiary 2, the ordinary one left out; one purchase order per
  // vendor (01 + SID reads as 11400000001), order 400000003 nowhere.
  EXPECT_EQ(SalesOrders(),
            "1400000001 2 WEB400000001 1 7200000000031 | "
            "1400000001 2 WEB400000001 3 7200000000051 | "
            "1400000002 2 WEB400000002 2 7200000000051 | ");
  EXPECT_EQ(PurchaseOrders(),
            "1400000001 2 00WEB400000001 PEAK 1 7200000000031 | "
            "1400000002 2 00WEB400000002 NORTH 2 7200000000051 | "
            "11400000001 2 01WEB400000001 NORTH 3 7200000000051 | ");
  EXPECT_EQ(ReadText(archive / "SO - 03-15-2024-14-05-09 - summary.json"), R"({
  "run": "SO",
  "exit_status": 0,
  "figures": {
    "orders_in_the_file": 3,
    "drop_ship_orders_new": 2,
    "drop_ship_orders_already_in_the_back_office": 0,
    "orders_without_drop_ship_items": 1,
    "orders_stuck_not_in_the_back_office": 0,
    "documents_written": 2,
    "ecm_runs_ended_well": 1,
    "orders_sent_back_as_complete": 1
  }
}
)");

  ASSERT_EQ(Run({"/SBSNO", "1", "/IMPORT", "/EDI", "DROPSHIP"}, 6), 0) << output;
  EXPECT_THAT(output, HasSubstr("Order WEB400000001 was found in Retail Pro. Continuing."));
  // Each order counted once, though a found order is passed over row by row.
  for (const char* line : {"   orders in the file: 3\n", "   drop-ship orders new: 0\n",
                           "   drop-ship orders already in the back office: 2\n"}) {
    EXPECT_THAT(output, HasSubstr(line));
  }
  EXPECT_THAT(Taken(2, "SO.xml"), Not(HasSubstr("<SO ")));
  EXPECT_THAT(Taken(2, "PO.xml"), Not(HasSubstr("<PO ")));
}

TEST_F(ImportEdiEndToEnd, DynamicSplitOverTwoSubsidiaries) {
  ASSERT_EQ(Run({"/SBSNO", "1", "/ALTSBSNO", "2", "/IMPORT", "/EDI", "DYNAMIC"}, 5), 0) << output;
  ASSERT_EQ(ecm.Calls().size(), 1u);
  EXPECT_THAT(ecm.Calls()[0], HasSubstr(TakenList({"PO.xml", "SO.xml", "SO0001.xml"})));
  EXPECT_THAT(ecm.Calls()[0], HasSubstr(R"("errors": {})"));
  EXPECT_EQ(Taken(1, "SO0001.xml"), ReadText(archive / "SO000103-15-2024-14-05-09.xml"));
  EXPECT_TRUE(fs::exists(archive / "Orders03-15-2024-14-05-09.txt"));
  // 400000001: the jacket (no source, stock only in 1) and the shoe (preferred and enough in
  // 1) to subsidiary 1, item 51 (preferred in 2, enough there) to 2 with its purchase order.
  EXPECT_EQ(SalesOrders(),
            "1400000001 1 WEB400000001 1 7200000000031 | "
            "1400000001 1 WEB400000001 2 7200000000011 | "
            "1400000001 2 WEB400000001 3 7200000000051 | "
            "1400000002 1 WEB400000002 1 7200000000011 | "
            "1400000002 2 WEB400000002 2 7200000000051 | "
            "1400000003 1 WEB400000003 1 7200000000012 | ");
  EXPECT_EQ(PurchaseOrders(),
            "1400000001 2 00WEB400000001 PEAK 3 7200000000051 | "
            "1400000002 2 00WEB400000002 PEAK 2 7200000000051 | ");

  ASSERT_EQ(Run({"/SBSNO", "1", "/ALTSBSNO", "2", "/IMPORT", "/EDI", "DYNAMIC"}, 6), 0) << output;
  EXPECT_THAT(output, HasSubstr("Order WEB400000003 was found in Retail Pro. Continuing."));
  EXPECT_THAT(Taken(2, "SO.xml") + Taken(2, "SO0001.xml") + Taken(2, "PO.xml"),
              Not(HasSubstr("_ITEM ")));
}

TEST_F(ImportEdiEndToEnd, BothSwitchesBringEveryDocumentToEcm) {
  ASSERT_EQ(
      Run({"/SBSNO", "1", "/ALTSBSNO", "2", "/IMPORT", "/EDI", "DROPSHIP", "/EDI", "DYNAMIC"}, 5),
      0)
      << output;
  // ECM takes the drop-ship documents before the two-subsidiary builder writes its own.
  ASSERT_EQ(ecm.Calls().size(), 2u);
  EXPECT_THAT(ecm.Calls()[0], HasSubstr(TakenList({"PO.xml", "SO.xml"})));
  EXPECT_THAT(ecm.Calls()[1], HasSubstr(TakenList({"PO.xml", "SO.xml", "SO0001.xml"})));
  EXPECT_THAT(Taken(1, "PO.xml"), HasSubstr(R"(vend_code="PEAK")"));
  // No archive copy replaces another.
  EXPECT_EQ(Taken(1, "SO.xml"), ReadText(archive / "SO03-15-2024-14-05-09.xml"));
  EXPECT_EQ(Taken(2, "SO.xml"), ReadText(archive / "SO03-15-2024-14-05-09 (2).xml"));
  EXPECT_EQ(Taken(2, "PO.xml"), ReadText(archive / "PO03-15-2024-14-05-09 (2).xml"));
  // The drop-ship orders are in subsidiary 2 by then, so the split passes them over; the
  // ordinary order goes to subsidiary 1.
  EXPECT_EQ(SalesOrders(),
            "1400000001 2 WEB400000001 1 7200000000031 | "
            "1400000001 2 WEB400000001 3 7200000000051 | "
            "1400000002 2 WEB400000002 2 7200000000051 | "
            "1400000003 1 WEB400000003 1 7200000000012 | ");
  // Both kinds count into one summary, each under its own figures.
  for (const char* line : {"   orders in the file: 3\n", "   drop-ship orders new: 2\n",
                           "   orders without drop-ship items: 1\n", "   dynamic orders new: 1\n",
                           "   dynamic orders already in the back office: 2\n",
                           "   documents written: 5\n", "   ECM runs ended well: 2\n"}) {
    EXPECT_THAT(output, HasSubstr(line));
  }

  ASSERT_EQ(
      Run({"/SBSNO", "1", "/ALTSBSNO", "2", "/IMPORT", "/EDI", "DROPSHIP", "/EDI", "DYNAMIC"}, 6),
      0)
      << output;
  EXPECT_EQ(ecm.Calls().size(), 4u);
  for (int call : {3, 4}) {
    EXPECT_THAT(Taken(call, "SO.xml") + Taken(call, "PO.xml"), Not(HasSubstr("_ITEM ")));
  }
}

}  // namespace
}  // namespace quorb::testing

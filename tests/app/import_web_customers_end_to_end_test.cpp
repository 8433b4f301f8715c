// The order import with every web customer (/SBSNO 2 /IMPORT /ALLCUSTOMERS) against the web
// store simulator, the ECM stand-in and the demo back office: the customers come first and
// are matched, then the orders of mapped customers only, and last the order status export.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "app/program.h"
#include "captured_run.h"
#include "order_lines.h"
#include "program_home.h"
#include "support/demo_back_office.h"
#include "support/ecm_stand_in.h"
#include "support/failing_write_env.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Zed is new to the back office, Erin Walker is found by her e-mail, and the third shares a
// telephone with two back-office customers: a person must decide.
constexpr const char* kCustomers =
    "entity_id,email,firstname,lastname,billing_street,billing_city,billing_region,"
    "billing_postcode,billing_telephone,created_at\r\n"
    "57,zed@quist.example,Zed,Quist,9 Elm Row,Eugene,OR,97401,541-555-0157,2024-01-02 03:04:05\r\n"
    "58,erin@walker.example,Erin,Walker,12 Harbour Road,Portland,OR,97201,,2023-05-06 07:08:09\r\n"
    "59,sam@other.example,Sam,Other,1 Way,Salem,OR,97301,503-555-0101,2023-05-06 07:08:09\r\n";

std::string Orders() {
  return OrdersCsv({
      OrderLine().Set("OrderNumber", "200000057").Set("CustID", "57").Set("item_id", "91"),
      OrderLine().Set("OrderNumber", "200000058").Set("CustID", "58").Set("item_id", "92"),
      OrderLine().Set("OrderNumber", "200000059").Set("CustID", "59").Set("item_id", "93"),
  });
}

class ImportWebCustomersEndToEnd : public ::testing::Test, public ProgramHome {
 protected:
  ImportWebCustomersEndToEnd() : ProgramHome("2") {}
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    MakeFolders();
    WriteWebIni("[General]\r\nSoPrefix=WEB\r\n" + EcmSection());
    store.PutScenario("customers.csv", kCustomers);
    store.PutScenario("orders.csv", Orders());
    // An earlier web order of the subsidiary, sent in full: the status export closes it.
    demo.Owner().Run(
        "insert into so (so_sid, sbs_no, store_no, so_no, active) values (22000, 2, 1, "
        "'WEB2000', 1)");
    demo.Owner().Run(
        "insert into so_item (so_sid, item_pos, item_sid, ord_qty, sent_qty, item_note5, "
        "item_note8, item_note9) values (22000, 1, 7200000000011, 1, 1, '90', '1Z2000', 'UPS')");
  }

  NoSleepEnv env;
};

TEST_F(ImportWebCustomersEndToEnd, CustomersFirstThenTheOrdersOfMappedCustomersThenTheStatus) {
  const CapturedRun run =
      RunCapturing({"/SBSNO", "2", "/IMPORT", "/ALLCUSTOMERS"}, {home.path(), &env});
  const std::string& output = run.out;
  ASSERT_EQ(run.status, 0) << output;

  EXPECT_THAT(store.Requests(),
              ElementsAre("/magmi/tarnwick/export/customers/customers.php",
                          "/magmi/tarnwick/export/orders/order_list.php?APIKey=api-key-2024",
                          "/magmi/tarnwick/import/orders/updateorders.php"));
  const auto at = [&](const std::string& line) { return output.find(line); };
  EXPECT_LT(at("Customer Import Started"), at("Order Import Started"));
  EXPECT_LT(at("Order Import Started"), at("Creating Order Update Status CSV Document"));
  EXPECT_THAT(output, HasSubstr("59 has multiple phone matches found, adding to merge table"));
  EXPECT_THAT(output, HasSubstr("Customer not found in mapping table, skipping order"));
  EXPECT_EQ(ReadText(working / "Archive" / "Customers - 03-15-2024-14-05-09.csv"), kCustomers);

  // One ECM run took the customers and the sales orders of the mapped customers.
  ASSERT_EQ(ecm.Calls().size(), 1u);
  EXPECT_THAT(ecm.Calls()[0],
              HasSubstr("\"imported\": {\"inbound/Customer.xml\": [\"customer 299999999957\", "
                        "\"customer 8100000000005\"], \"inbound/Invoice.xml\": [], "
                        "\"inbound/SO.xml\": [\"SO WEB200000057 (2200000057)\", "
                        "\"SO WEB200000058 (2200000058)\"]}"));
  EXPECT_EQ(Rows("select sbsno, rpcustSid, magecustID from tov_web_mage_cust where sbsno = 2 "
                 "order by magecustID"),
            "2 299999999957 57 | 2 8100000000005 58 | ");
  EXPECT_EQ(Rows("select sbs_no, cust_id, phone1 from tov_web_cust_merge"), "2 59 503-555-0101 | ");
  EXPECT_EQ(Rows("select first_name, last_name, email_addr from customer where cust_sid = "
                 "299999999957"),
            "Zed Quist zed@quist.example | ");

  // Last, the status of the subsidiary's open web orders went to the store; the one sent in
  // full is closed.
  EXPECT_EQ(ReadText(store.LiveFile("/var/import/orders/orderupdate.csv")),
            "\"order_id\",\"item_sid\",\"qty\",\"tracking_number\",\"carrier_code\","
            "\"order_status\",\"item_id\",\"suppress_shipment_email\"\r\n"
            "\"2000\",\"7200000000011\",\"1\",\"1Z2000\",\"UPS\",\"complete\",\"90\",\"0\"\r\n"
            "\"200000057\",\"7200000000011\",\"0\",\"\",\"\",\"processing\",\"91\",\"0\"\r\n"
            "\"200000058\",\"7200000000011\",\"0\",\"\",\"\",\"processing\",\"92\",\"0\"\r\n");
  EXPECT_EQ(Rows("select so_sid from so where note = 'WEB_COMPLETED' and sbs_no = 2"), "22000 | ");
  EXPECT_THAT(output, Not(HasSubstr("api-key-2024")));

  // The summary counts each customer by the step that decided it, and each order once.
  EXPECT_THAT(output, HasSubstr(" Summary of SO:\n"));
  EXPECT_THAT(output, HasSubstr("   orders refused, customer not in the mapping table: 1\n"));
  EXPECT_EQ(ReadText(working / "Archive" / "SO - 03-15-2024-14-05-09 - summary.json"),
            R"({
  "run": "SO",
  "exit_status": 0,
  "figures": {
    "orders_in_the_file": 3,
    "orders_new": 2,
    "orders_already_in_the_back_office": 0,
    "orders_refused_customer_not_in_the_mapping_table": 1,
    "orders_stuck_not_in_the_back_office": 0,
    "documents_written": 3,
    "customers_in_the_file": 3,
    "customers_new": 1,
    "customers_matched_by_e_mail": 1,
    "customers_parked_several_telephone_matches": 1,
    "ecm_runs_ended_well": 1,
    "orders_sent_back_as_complete": 1
  }
}
)");
}

// The customer document that cannot be written whole ends the run before the orders: no part
// of it and no temporary in the inbound folder, and ECM is not started.
TEST_F(ImportWebCustomersEndToEnd, ACustomerDocumentThatFailsHalfWayIsReportedAndLeavesNoPart) {
  FailingWriteEnv failing(env, "Customer.xml", 100);
  const CapturedRun run =
      RunCapturing({"/SBSNO", "2", "/IMPORT", "/ALLCUSTOMERS"}, {home.path(), &failing});
  const std::string& output = run.out;
  EXPECT_EQ(run.status, 1) << output;
  EXPECT_EQ(failing.failures(), 1);
  EXPECT_THAT(output, HasSubstr("Cannot write file \"" + (inbound / "Customer.xml").string() +
                                "\". No space left on device"));
  EXPECT_THAT(output, Not(HasSubstr("Order Import Started")));
  EXPECT_TRUE(FolderEntries(inbound).empty());
  EXPECT_TRUE(ecm.Calls().empty());
}

}  // namespace
}  // namespace quorb::testing

// Hostile files from the store through the whole order import (/SBSNO 1 /IMPORT, with
// /ALLCUSTOMERS for the customer file) against the web store simulator, the ECM stand-in and
// the demo back office: for each case the documents ECM took, what the back office gained,
// the log line that says why, and the exit status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>

#include "app/program.h"
#include "captured_run.h"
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

// Header of customers.csv with entity_id first; the case that tests a missing entity_id writes its
// own header instead.
constexpr const char* kCustomerHeader =
    "entity_id,email,firstname,lastname,billing_telephone,created_at\r\n";
// created_at value used by every customer row the cases build.
constexpr const char* kWhen = "2024-01-02 03:04:05";

// A web customer new to the back office, for the files that also hold a refused one; the
// cases share one back office, so each uses its own id.
std::string NewCustomer(const std::string& id) {
  return id + ",zed" + id + "@quist.example,Zed,Quist" + id + ",," + kWhen + "\r\n";
}
std::string NewCustomerDocuments(const std::string& id) {
  // The ECM record expected for NewCustomer(id): Customer.xml brought in one customer whose sid is
  // "1999999999" followed by the id, e.g. 1999999999603 for "603".
  return "\"imported\": {\"inbound/Customer.xml\": [\"customer 1999999999" + id + "\"]}";
}
std::set<std::string> NewCustomerRows(const std::string& id) {
  // The snapshot rows that customer should add: its mapping in subsidiary 1 from web id to sid,
  // and the customer row itself.
  return {"mapping 1 " + id + " 1999999999" + id, "customer 1999999999" + id};
}

// A guest's order that goes through beside a refused one (order 10000096n, addresses 40n and
// 50n): its customers and its sales order.
OrderLine GoodOrder(int n) {
  // For n = 1 this builds order 100000961 with bill-to address 401 and ship-to address 501, so no
  // two cases share an order or address number.
  const std::string digit = std::to_string(n);
  return OrderLine()
      .Set("OrderNumber", "10000096" + digit)
      .Guest()
      .Set("BTAddrNo", "40" + digit)
      .Set("STAddrNo", "50" + digit);
}
std::string GoodOrderDocuments(int n) {
  const std::string d = std::to_string(n);
  // For n = 1 the expected customers are 1000000000401 and 191000009619501, and the sales order is
  // WEB100000961 with sid 1100000961; Invoice.xml is expected to import nothing.
  return "\"imported\": {\"inbound/Customer.xml\": [\"customer 100000000040" + d +
         "\", \"customer 1910000096" + d + "950" + d +
         "\"], \"inbound/Invoice.xml\": [], \"inbound/SO.xml\": [\"SO WEB10000096" + d +
         " (110000096" + d + ")\"]}";
}
std::set<std::string> GoodOrderRows(int n) {
  const std::string d = std::to_string(n);
  // The same three sids in Snapshot's "prefix value" form, so they can be compared with the rows a
  // run added.
  return {"customer 100000000040" + d, "customer 1910000096" + d + "950" + d, "so 110000096" + d};
}

// One hostile input and everything the run is expected to show for it.
struct HostileCase {
  std::string name;
  std::string customers;  // customers.csv, imported first (/ALLCUSTOMERS) when given
  std::vector<OrderLine> orders;
  // Expected exit status: 1 wherever something was refused, 0 where a customer was only parked or
  // matched.
  int status;
  std::string log_line;
  std::string documents;  // what ECM took and imported ("" when ECM did not run)
  // Exactly the snapshot rows the run must add, no more and no fewer.
  std::set<std::string> rows_added;
};

// The refusal text the program is expected to log for a bad id, naming the column and the value as
// shown in the log.
std::string Id(std::string_view column, std::string_view shown) {
  return std::string(column) + " \"" + std::string(shown) +
         "\" is not a web id (a positive whole number of at most 18 digits)";
}

std::vector<HostileCase> Cases() {
  // One digit more than the 18 a web id may have.
  const std::string nineteen = "1234567890123456789";
  // 100000 characters; its expected log line shows only the first 40 followed by "...".
  const std::string huge(100000, '7');
  return {
      {"an e-mail inside a customer's is parked, not matched",
       kCustomerHeader + std::string("601,lice@walker.example,Mallory,Stone,,") + kWhen + "\r\n",
       {},
       0,
       "601 has an email match that is not the same address, adding to merge table",
       "\"imported\": {\"inbound/Customer.xml\": []}",
       {"merge 1 601"}},
      {"the same e-mail in other letter case is matched",
       kCustomerHeader + std::string("602,Bob.Chen@MAIL.example,Robert,Chen,,") + kWhen + "\r\n",
       {},
       0,
       "602 has a single email match found, merging with rpro sid 8100000000002",
       "\"imported\": {\"inbound/Customer.xml\": [\"customer 8100000000002\"]}",
       {"mapping 1 602 8100000000002"}},
      {"a customer file without entity_id is refused whole",
       std::string("email,firstname,lastname,billing_telephone,created_at\r\n"
                   "alice@walker.example,Mallory,Stone,,") +
           kWhen + "\r\nbob.chen@mail.example,Eve,Chen,," + kWhen + "\r\n",
       {},
       1,
       "Customer Import: Error loading customers.csv: header: missing the column(s) "
       "\"entity_id\"",
       "",
       {}},
      {"entity_id -5 is refused, the next customer comes in",
       kCustomerHeader + std::string("-5,mallory@evil.example,Mallory,Stone,,") + kWhen + "\r\n" +
           NewCustomer("603"),
       {},
       1,
       "Customer Import: row 1: " + Id("entity_id", "-5") + "; customer refused.",
       NewCustomerDocuments("603"),
       NewCustomerRows("603")},
      {"entity_id of 19 digits is refused",
       kCustomerHeader + nineteen + ",m@evil.example,Mallory,Stone,," + kWhen + "\r\n" +
           NewCustomer("604"),
       {},
       1,
       "Customer Import: row 1: " + Id("entity_id", nineteen) + "; customer refused.",
       NewCustomerDocuments("604"),
       NewCustomerRows("604")},
      {"CustID 12a",
       "",
       {OrderLine().Set("OrderNumber", "100000950").Set("CustID", "12a"), GoodOrder(1)},
       1,
       "Sales Import: row 1: " + Id("CustID", "12a") + "; order 100000950 refused.",
       GoodOrderDocuments(1),
       GoodOrderRows(1)},
      {"CustID ..\\..\\x",
       "",
       {OrderLine().Set("OrderNumber", "100000951").Set("CustID", "..\\..\\x"), GoodOrder(2)},
       1,
       "Sales Import: row 1: " + Id("CustID", "..\\..\\x") + "; order 100000951 refused.",
       GoodOrderDocuments(2),
       GoodOrderRows(2)},
      {"OrderNumber 1' or '1'='1, on every line of its order",
       "",
       {OrderLine().Set("OrderNumber", "1' or '1'='1"),
        OrderLine().Set("OrderNumber", "1' or '1'='1").Set("ItemSid", "7200000000021"),
        GoodOrder(3)},
       1,
       "Sales Import: row 2: " + Id("OrderNumber", "1' or '1'='1") +
           "; order 1' or '1'='1 refused.",
       GoodOrderDocuments(3),
       GoodOrderRows(3)},
      {"a guest's BTAddrNo of 19 digits",
       "",
       {OrderLine().Set("OrderNumber", "100000952").Guest().Set("BTAddrNo", nineteen),
        GoodOrder(4)},
       1,
       "Sales Import: row 1: " + Id("BTAddrNo", nineteen) + "; order 100000952 refused.",
       GoodOrderDocuments(4),
       GoodOrderRows(4)},
      {"a line break in an order number forges no log line",
       "",
       {OrderLine().Set("OrderNumber", "1\nFORGED LOG LINE"), GoodOrder(5)},
       1,
       "Sales Import: row 1: " + Id("OrderNumber", "1\\nFORGED LOG LINE") +
           "; order 1\\nFORGED LOG LINE refused.",
       GoodOrderDocuments(5),
       GoodOrderRows(5)},
      {"a 100 kB order number is refused, not cut into another",
       "",
       {OrderLine().Set("OrderNumber", huge), GoodOrder(6)},
       1,
       "Sales Import: row 1: " + Id("OrderNumber", std::string(40, '7') + "..."),
       GoodOrderDocuments(6),
       GoodOrderRows(6)},
  };
}

// Runs every case of Cases() in turn against a single demo back office and one store simulator.
class HostileFiles : public ::testing::Test {
 protected:
  void SetUp() override { QUORB_REQUIRE_BACK_OFFICE(demo); }

  // What the run could change in the back office, one text per row.
  std::set<std::string> Snapshot() {
    // A set, so a before and after snapshot can be compared with set algorithms whatever order the
    // queries return.
    std::set<std::string> rows;
    // Turns each fetched row into one text, e.g. "mapping 1 602 8100000000002", so rows of
    // different tables stay apart by their prefix.
    const auto add = [&](const std::string& prefix, const std::string& query) {
      const Rows found = demo.Owner().Fetch(query);
      for (std::size_t row = 0; row < found.Count(); ++row) {
        std::string text = prefix;
        for (const std::string& value : found.Row(row)) text += " " + value;
        rows.insert(text);
      }
    };
    add("mapping", "select sbsno, magecustID, rpcustSid from tov_web_mage_cust");
    add("merge", "select sbs_no, cust_id from tov_web_cust_merge");
    add("customer", "select cust_sid from customer");
    add("so", "select so_sid from so");
    add("invoice", "select invc_sid from invoice");
    return rows;
  }

  TempDir home;
  DemoBackOffice demo{home.path()};
  WebStoreSim store;
};

TEST_F(HostileFiles, EachIsRefusedOrParkedAndTheRestGoesOn) {
  // The program's folder for subsidiary 1, where Web.ini is written and the Archive folder must
  // already exist.
  const fs::path working = home / "TovWeb" / "1";
  fs::create_directories(working / "Archive");
  // Counts the cases, so each one gets its own ECM folder (ECM1, ECM2, ...).
  int number = 0;
  for (const HostileCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // An ECM folder per case, on the same back office: each case is compared with the tables
    // as it found them.
    const fs::path ecm_folder = home / ("ECM" + std::to_string(++number));
    const fs::path inbound = ecm_folder / "Inbound";
    fs::create_directories(inbound);
    EcmStandIn ecm{ecm_folder, inbound, demo};
    WriteText(working / "Web.ini",
              "[General]\r\nSoPrefix=WEB\r\n[ECM]\r\nPathToECM=" + ecm.PathToECM().string() +
                  "\r\nInRcvdFolder=" + inbound.string() + "\r\n" + store.WebIniDatabaseSection());
    store.PutScenario("orders.csv", OrdersCsv(c.orders));
    std::vector<std::string> arguments = {"/SBSNO", "1", "/IMPORT"};
    // Only a case with a customer file adds /ALLCUSTOMERS, so the customer import runs just where
    // customers.csv is given.
    if (!c.customers.empty()) {
      store.PutScenario("customers.csv", c.customers);
      arguments.push_back("/ALLCUSTOMERS");
    }
    // Taken before the run, since earlier cases have already changed the shared tables.
    const std::set<std::string> before = Snapshot();

    // A new Env for each run, so nothing of an earlier case's run carries over.
    NoSleepEnv env;
    const CapturedRun run = RunCapturing(arguments, {home.path(), &env});
    const std::string& output = run.out;

    EXPECT_EQ(run.status, c.status) << output;
    EXPECT_THAT(output, HasSubstr(c.log_line));
    // A line break in an order number must be logged escaped, so no output line may start with the
    // forged text.
    EXPECT_THAT(output, Not(HasSubstr("\nFORGED")));
    const auto calls = ecm.Calls();
    if (c.documents.empty()) {
      // With no documents expected, ECM must not have been called and nothing may be left in its
      // inbound folder.
      EXPECT_TRUE(calls.empty());
      EXPECT_TRUE(fs::is_empty(inbound));
    } else {
      ASSERT_EQ(calls.size(), 1u);
      // The expected imports must be followed directly by an empty errors object, so ECM reported
      // no error for any document.
      EXPECT_THAT(calls[0], HasSubstr(c.documents + ", \"errors\": {}"));
    }
    const std::set<std::string> after = Snapshot();
    std::set<std::string> added;
    // Both sets are sorted, so set_difference yields just the rows present after the run and
    // absent before it.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::inserter(added, added.end()));
    EXPECT_EQ(added, c.rows_added);
    // Every row that was there before must still be there, so the run removed nothing from these
    // tables.
    EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
  }
}

}  // namespace
}  // namespace quorb::testing

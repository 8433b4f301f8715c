// The store-ship builder's questions to the demo back office, and what hostile values from
// the orders file do to them: they find nothing and change nothing.
#include "orders/order_lookups.h"

#include <gtest/gtest.h>

#include "backoffice/database.h"
#include "support/demo_back_office.h"
#include "support/test_env.h"

namespace quorb::testing {
namespace {

// Each test opens a database on the demo back office and asks its questions through
// DatabaseOrderLookups built on it.
class OrderLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    database = demo.Open();
    lookups = std::make_unique<DatabaseOrderLookups>(*database);
  }
  // Concatenates the snapshots of every table the lookups could touch, so comparing two results
  // detects any change in those tables.
  std::string State() {
    std::string state;
    for (const char* table : {"invoice", "so", "tov_web", "tov_web_mage_cust", "tov_web_fee_map",
                              "pos_fee_type", "invn_sbs"}) {
      state += demo.Snapshot(table);
    }
    return state;
  }

  // Declared before demo because members are initialized in declaration order and demo is built
  // from program.path().
  TempDir program;
  DemoBackOffice demo{program.path()};
  std::unique_ptr<Database> database;
  // Declared after database, so it is destroyed first, since members are destroyed in reverse
  // order.
  std::unique_ptr<DatabaseOrderLookups> lookups;
};

// The first argument is the subsidiary number: the same key that is found for subsidiary 1 gives
// false or nullopt for subsidiary 2.
TEST_F(OrderLookupsTest, AnswersFromTheBackOffice) {
  EXPECT_TRUE(lookups->InvoiceExists(1, "8300000000001"));
  EXPECT_FALSE(lookups->InvoiceExists(2, "8300000000001"));
  EXPECT_TRUE(lookups->SalesOrderExists(1, "1100001"));
  EXPECT_FALSE(lookups->SalesOrderExists(1, "1100009"));
  EXPECT_EQ(lookups->MappedCustomerSid(1, "301"), "8100000000001");
  EXPECT_EQ(lookups->MappedCustomerSid(2, "301"), std::nullopt);
  EXPECT_TRUE(lookups->IsStoreItem(1, "7200000000011"));
  EXPECT_FALSE(lookups->IsStoreItem(1, "7200000000031"));  // drop-ship
  EXPECT_FALSE(lookups->IsStoreItem(1, "7200000000072"));  // not on the web store
  EXPECT_FALSE(lookups->IsStoreItem(2, "7200000000011"));
  EXPECT_EQ(lookups->RetailProFeeName("giftwrap"), "GIFT WRAP");
  EXPECT_EQ(lookups->RetailProFeeName("GIFTWRAP"), std::nullopt);
  EXPECT_EQ(lookups->FeeType(1, "Gift Wrap"), 1);
  EXPECT_EQ(lookups->FeeType(1, "Rush Delivery"), 2);
  EXPECT_EQ(lookups->FeeType(2, "Rush Delivery"), std::nullopt);
  EXPECT_EQ(lookups->ItemCost(1, "7200000000011"), 42.5);
  EXPECT_EQ(lookups->ItemCost(1, "-7200000000041"), 7.2);
  EXPECT_EQ(lookups->ItemCost(1, "7200000000099"), std::nullopt);
  const std::string sid = lookups->NewSid();
  // A new sid has 18 characters and two calls give different values.
  EXPECT_EQ(sid.size(), 18u) << sid;
  EXPECT_NE(lookups->NewSid(), sid);
}

// Expect fetches every listed key in one statement per kind, whatever the count, duplicates or
// malformed entries. Later questions about those keys in that subsidiary then run no statement.
TEST_F(OrderLookupsTest, ExpectedKeysAreAnsweredFromAFewQueriesAsOneByOne) {
  OrderKeys keys;
  keys.doc_sids = {"1100001", "1100009", "1100001", "not a sid"};
  keys.cust_ids = {"301", "999", "x' or '1'='1", ""};
  keys.item_sids = {"7200000000011", "7200000000031", "7200000000099", "-7200000000041"};
  const std::uint64_t before = database->StatementCount();
  lookups->Expect(1, keys);
  EXPECT_EQ(database->StatementCount(), before + 4);  // documents, customers, items, costs
  EXPECT_TRUE(lookups->SalesOrderExists(1, "1100001"));
  EXPECT_FALSE(lookups->SalesOrderExists(1, "1100009"));
  EXPECT_EQ(lookups->MappedCustomerSid(1, "301"), "8100000000001");
  EXPECT_EQ(lookups->MappedCustomerSid(1, "999"), std::nullopt);
  EXPECT_TRUE(lookups->IsStoreItem(1, "7200000000011"));
  EXPECT_FALSE(lookups->IsStoreItem(1, "7200000000031"));
  EXPECT_EQ(lookups->ItemCost(1, "-7200000000041"), 7.2);
  EXPECT_EQ(lookups->ItemCost(1, "7200000000099"), std::nullopt);
  EXPECT_EQ(lookups->MappedCustomerSid(1, "x' or '1'='1"), std::nullopt);
  // Ten answers, including the hostile customer id, still cost nothing beyond the four statements
  // of Expect.
  EXPECT_EQ(database->StatementCount(), before + 4);
  // Keys of another subsidiary, or not expected, are asked one by one.
  EXPECT_FALSE(lookups->SalesOrderExists(2, "1100001"));
  EXPECT_TRUE(lookups->InvoiceExists(1, "8300000000001"));
  EXPECT_EQ(lookups->ItemCost(1, "7200000000012"), 42.5);
  // Three more statements: subsidiary 2 was not expected, and neither invoices nor item
  // 7200000000012 were preloaded.
  EXPECT_EQ(database->StatementCount(), before + 7);
  // The fee map and the fee types are read whole, once.
  EXPECT_EQ(lookups->RetailProFeeName("giftwrap"), "GIFT WRAP");
  EXPECT_EQ(lookups->RetailProFeeName("rush"), lookups->RetailProFeeName("rush"));
  EXPECT_EQ(lookups->FeeType(1, "Gift Wrap"), 1);
  EXPECT_EQ(lookups->FeeType(1, "Rush Delivery"), 2);
  // Three fee-name and two fee-type questions cost only two statements, one reading the fee map
  // and one the fee types.
  EXPECT_EQ(database->StatementCount(), before + 9);
}

TEST_F(OrderLookupsTest, HostileValuesFindNothingAndChangeNothing) {
  // Taken after SetUp, so only what the lookups do below can change it.
  const std::string before = State();
  OrderKeys keys;
  keys.cust_ids = {"30'1", "x' or '1'='1", "301' --", "' or mageCustID like '%"};
  keys.item_sids = {"1 or 1=1", "7200000000011 or 1=1"};
  lookups->Expect(1, keys);
  // Besides injection attempts, the list holds the empty sid and a digit string too long for a
  // 64-bit integer; each must simply find nothing.
  for (const char* sid : {"1 or 1=1", "7200000000011 or 1=1", "1; delete from so", "x' or '1'='1",
                          "", "99999999999999999999"}) {
    SCOPED_TRACE(sid);
    EXPECT_FALSE(lookups->InvoiceExists(1, sid));
    EXPECT_FALSE(lookups->SalesOrderExists(1, sid));
    EXPECT_FALSE(lookups->IsStoreItem(1, sid));
    EXPECT_EQ(lookups->ItemCost(1, sid), std::nullopt);
  }
  for (const char* cust_id : {"30'1", "x' or '1'='1", "301' --", "' or mageCustID like '%"}) {
    EXPECT_EQ(lookups->MappedCustomerSid(1, cust_id), std::nullopt) << cust_id;
  }
  EXPECT_EQ(lookups->RetailProFeeName("x' or '1'='1"), std::nullopt);
  // Fee names are compared exactly: wildcards are plain characters.
  for (const char* name : {"GIFT%", "%", "GIFT_WRAP", "Rush_Delivery", "gift wrap' or '1'='1"}) {
    EXPECT_EQ(lookups->FeeType(1, name), std::nullopt) << name;
  }
  // Any insert, update or delete caused by the values above would show up as a difference here.
  EXPECT_EQ(State(), before);
}

}  // namespace
}  // namespace quorb::testing

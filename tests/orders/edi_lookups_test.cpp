// The EDI builders' questions to the demo back office: each answered for a whole orders file
// in one statement per kind, hostile values finding nothing, and a run over 1,000 lines
// asking no more than a run over a few.
#include "orders/edi_lookups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backoffice/database.h"
#include "documents_fixture.h"
#include "orders/drop_ship_documents.h"
#include "orders/dynamic_documents.h"
#include "support/demo_back_office.h"
#include "support/test_env.h"

namespace quorb::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Each test gets a fresh demo back office with a few extra rows, and lookups that query it through
// the database's query object.
class EdiLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    // The rows are written through the owner connection. The lookups read through a separate
    // connection opened afterwards.
    Connection& owner = demo.Owner();
    // 7200000000031 is drop-ship from vendor PEAK; 7200000000099 is drop-ship without a row in
    // invn_sbs; 7200000000011 prefers the primary subsidiary and has stock in both;
    // 7200000000012 has two stock rows of store 250.
    owner.Run("update tov_web set EDIPrimarySource = 'Primary' where item_sid = 7200000000011");
    // An item with no invn_sbs row; its drop-ship vendor must come back empty instead of missing.
    owner.Run(
        "insert into tov_web (item_sid, sbs_no, sendtoweb, drop_ship) values (7200000000099, 1, "
        "1, 1)");
    // Adds stock in subsidiary 2 for the item the web table marks as preferring primary, so both
    // sides have stock.
    owner.Run(
        "insert into invn_sbs_qty (item_sid, sbs_no, store_no, qty) values (7200000000011, 2, "
        "250, 4)");
    // A second store-250 row for this item makes its stock ambiguous.
    owner.Run(
        "insert into invn_sbs_qty (item_sid, sbs_no, store_no, qty) values (7200000000012, 1, "
        "250, 1)");
    // An existing purchase order in subsidiary 1, under the index-prefixed number.
    owner.Run("insert into po (po_sid, sbs_no, po_no) values (1100000845, 1, '00WEB100000845')");
    // An existing sales order, in subsidiary 2 only.
    owner.Run("insert into so (so_sid, sbs_no, so_no) values (1100000846, 2, 'WEB100000846')");
    // Opened after the inserts, so the lookups see them.
    database = demo.Open();
    lookups = std::make_unique<DatabaseEdiLookups>(database->qry);
  }

  // Members are built in declaration order. program must come before demo, whose constructor takes
  // program's path.
  TempDir program;
  DemoBackOffice demo{program.path()};
  std::unique_ptr<Database> database;
  std::unique_ptr<DatabaseEdiLookups> lookups;
};

// Each call is one statement for all its sids, whatever their number, so the five kinds over seven
// calls make the seven counted at the end.
TEST_F(EdiLookupsTest, AnswersForTheWholeFileInOneStatementEach) {
  // The prefixed and unprefixed sids both match the one row, and the set returns them in string
  // order, with the leading zero first.
  EXPECT_THAT(lookups->ExistingPurchaseOrders(1, {"1100000845", "1100000846", "01100000845"}),
              ElementsAre("01100000845", "1100000845"));
  // The same sid is not found in subsidiary 2, so the subsidiary argument filters the search.
  EXPECT_THAT(lookups->ExistingPurchaseOrders(2, {"1100000845"}), IsEmpty());
  EXPECT_THAT(lookups->ExistingSalesOrders(1, 2, {"1100000845", "1100000846", "1100001"}),
              ElementsAre("1100000846", "1100001"));
  // With 3 as the second subsidiary, the order stored under subsidiary 2 is not found.
  EXPECT_THAT(lookups->ExistingSalesOrders(1, 3, {"1100000846"}), IsEmpty());

  // Only drop-ship items are returned: 011 is absent, and 099 is present with no vendor because it
  // has no invn_sbs row.
  const auto drop_ship =
      lookups->DropShipItems(1, {"7200000000011", "7200000000031", "7200000000099"});
  ASSERT_EQ(drop_ship.size(), 2u);
  EXPECT_EQ(drop_ship.at("7200000000031").vend_code, "PEAK");
  EXPECT_EQ(drop_ship.at("7200000000099").vend_code, std::nullopt);

  const auto web = lookups->WebItems(1, {"7200000000011", "7200000000013", "7200000000072"});
  ASSERT_EQ(web.size(), 2u);  // 7200000000072 is not on the web store
  EXPECT_EQ(web.at("7200000000011").primary_source, "Primary");
  EXPECT_EQ(web.at("7200000000011").vend_code, "PEAK");
  EXPECT_EQ(web.at("7200000000013").primary_source, "");

  // Every asked sid gets an entry. A negative quantity is kept as it is, and a sid with no
  // store-250 row reads 0 and is not ambiguous.
  const auto stock = lookups->Store250Stock(
      1, 2, {"7200000000011", "7200000000012", "7200000000016", "7200000000074"});
  EXPECT_EQ(stock.at("7200000000011").primary, 10);
  EXPECT_EQ(stock.at("7200000000011").secondary, 4);
  EXPECT_TRUE(stock.at("7200000000012").ambiguous);
  EXPECT_EQ(stock.at("7200000000016").primary, -1);
  EXPECT_EQ(stock.at("7200000000074").primary, 0);  // no row of store 250
  EXPECT_FALSE(stock.at("7200000000074").ambiguous);
  EXPECT_EQ(lookups->StatementsRun(), 7);
}

TEST_F(EdiLookupsTest, HostileSidsAreNotLookedUpAndChangeNothing) {
  const std::string before = demo.Snapshot("po") + demo.Snapshot("so") + demo.Snapshot("tov_web");
  // None of these is a plain run of digits, including the empty string and the exponent form.
  const std::vector<std::string> hostile = {
      "1 or 1=1", "7200000000031) or (1=1", "1; delete from so", "x' or '1'='1", "", "1e5"};
  EXPECT_THAT(lookups->ExistingPurchaseOrders(1, hostile), IsEmpty());
  EXPECT_THAT(lookups->ExistingSalesOrders(1, 2, hostile), IsEmpty());
  EXPECT_THAT(lookups->DropShipItems(1, hostile), IsEmpty());
  EXPECT_THAT(lookups->WebItems(1, hostile), IsEmpty());
  // Stock entries may still be returned, but they carry no quantity.
  for (const auto& [sid, stock] : lookups->Store250Stock(1, 2, hostile)) {
    EXPECT_EQ(stock.primary + stock.secondary, 0) << sid;
  }
  // With no acceptable sid left, no statement is sent at all.
  EXPECT_EQ(lookups->StatementsRun(), 0);  // nothing to ask
  // The snapshots show that no table changed.
  EXPECT_EQ(demo.Snapshot("po") + demo.Snapshot("so") + demo.Snapshot("tov_web"), before);
}

// One order and 250 orders of four lines each must cost the same number of statements, for both
// builders.
TEST_F(EdiLookupsTest, TheBuildersAskAsOftenForAThousandLinesAsForFour) {
  // Orders of four lines each; the drop-ship and the two-subsidiary builder over 1 and over
  // 250 of them (1,000 lines).
  const auto statements = [&](int orders, bool dynamic) {
    DocumentsFixture f;
    // The two-subsidiary builder needs a secondary subsidiary.
    f.ctx.AltSbsNo = 2;
    std::vector<OrderLine> lines;
    for (int order = 0; order < orders; ++order) {
      for (const char* item :
           {"7200000000011", "7200000000031", "7200000000051", "7200000000021"}) {
        // Order numbers count up from 300000000, so each group of four lines forms its own order.
        lines.push_back(
            OrderLine().Set("OrderNumber", std::to_string(300000000 + order)).Set("ItemSid", item));
      }
    }
    f.Load(lines);
    // A fresh lookups object for each run, so StatementsRun counts only that run.
    DatabaseEdiLookups counted(database->qry);
    if (dynamic) {
      CreateRetailDynamicInboundXML(f.ctx, f.settings, f.services, f.orders, counted);
    } else {
      CreateRetailDropShipInboundXML(f.ctx, f.settings, f.services, f.orders, counted);
    }
    // The builder leaves every row in the orders table.
    EXPECT_EQ(f.orders.RowCount(), static_cast<size_t>(4 * orders));
    return counted.StatementsRun();
  };
  // The drop-ship builder sends two statements and the two-subsidiary builder three, whatever the
  // file's size.
  EXPECT_EQ(statements(1, false), 2);
  EXPECT_EQ(statements(250, false), 2);
  EXPECT_EQ(statements(1, true), 3);
  EXPECT_EQ(statements(250, true), 3);
}

}  // namespace
}  // namespace quorb::testing

/*
 * Checks PrepareItemQuery against the demo back office: which rows it selects for the retail and
 * wholesale channels and in what order, how Qty adds up stock over the stores and subsidiaries
 * named by the settings, which price levels fill Price and MSRP, and that a store list that is not
 * numbers is refused. The fixture keeps one RunContext, Settings and memQry for the whole test, so
 * each Prepare or Order runs the query again with whatever the test changed in between. memQry
 * gains one query text per successful prepare, which lets tests inspect the lists written into it.
 */
#include "backoffice/item_query.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "back_office_test.h"

namespace quorb::testing {
namespace {

class ItemQueryTest : public BackOfficeTest {
 protected:
  void SetUp() override {
    BackOfficeTest::SetUp();
    // Subsidiary 1 is the one whose rows the expectations below describe;
    // IsPreparedAnewForAnotherSubsidiary switches to 2.
    ctx.SbsNo = 1;
    // The query exists only when the base fixture opened a database; without one, items stays
    // null.
    if (database) items = std::make_unique<Query>(database->ors(), "ItemsQry");
  }

  // Prepares the query; the rows keyed by item SID.
  std::map<std::string, std::map<std::string, std::string>> Prepare() {
    PrepareItemQuery(*items, ctx, settings, memQry);
    std::map<std::string, std::map<std::string, std::string>> by_sid;
    const Rows& rows = items->Result();
    // Rows are keyed by item_sid, so a SID that came back twice would keep only its last row; the
    // size checks compare the number of distinct SIDs.
    for (std::size_t i = 0; i < rows.Count(); ++i) {
      // Only these six columns are copied; a test reading any other column through at() would
      // throw.
      for (const char* column : {"sbs_no", "Qty", "Price", "MSRP", "Channel", "style_sid"}) {
        by_sid[rows.Value(i, "item_sid")][column] = rows.Value(i, column);
      }
    }
    return by_sid;
  }
  // Unlike Prepare, this keeps the row order and any repeats, so it is what checks the query's
  // ordering.
  std::vector<std::string> Order() {
    PrepareItemQuery(*items, ctx, settings, memQry);
    std::vector<std::string> sids;
    for (std::size_t i = 0; i < items->Result().Count(); ++i) {
      sids.push_back(items->Result().Value(i, "item_sid"));
    }
    return sids;
  }

  RunContext ctx;
  Settings settings;
  // The query texts the prepare appends, read back by the tests to see the subsidiary and store
  // lists.
  std::vector<std::string> memQry;
  std::unique_ptr<Query> items;
};

TEST_F(ItemQueryTest, SelectsWebAndRemovalRowsOrderedByStyleThenItem) {
  // Retail channel: channel R or RW; sendtoweb 1 (also inactive), or 0 with remove_item 1
  // while still active. Items without a style come last.
  const std::vector<std::string> expected = {
      "7200000000011",  "7200000000012", "7200000000013", "7200000000014", "7200000000015",
      "7200000000016",  "7200000000021", "7200000000022", "7200000000023", "7200000000031",
      "-7200000000041", "7200000000051", "7200000000052", "7200000000061", "7200000000062",
      "7200000000071",  "7200000000072"};
  EXPECT_EQ(Order(), expected);

  ctx.Wholesale = true;  // channel W or RW: the tees and the socks go, the 12-pack comes
  const auto wholesale = Prepare();
  // 17 retail rows, minus the 4 that are retail only, plus the 12-pack 7200000000081: 14 rows.
  EXPECT_EQ(wholesale.size(), expected.size() - 4 + 1);
  EXPECT_TRUE(wholesale.count("7200000000081"));
  EXPECT_FALSE(wholesale.count("7200000000021"));
  EXPECT_FALSE(wholesale.count("7200000000052"));
  for (const auto& [sid, row] : wholesale) EXPECT_NE(row.at("Channel"), "R") << sid;
}

TEST_F(ItemQueryTest, NeverSelectsRowsThatAreNeitherOnTheWebNorLeavingIt) {
  const auto rows = Prepare();
  EXPECT_FALSE(rows.count("7200000000073"));  // inactive, sendtoweb 0, remove_item 1
  EXPECT_FALSE(rows.count("7200000000074"));  // sendtoweb 0, remove_item 0
  EXPECT_TRUE(rows.count("7200000000071"));   // inactive but still on the web
  EXPECT_TRUE(rows.count("7200000000072"));   // to be removed
  // The owner connection changes the table directly; the next Prepare runs the query again and
  // sees it.
  demo.Owner().Run("update tov_web set sendtoweb = 0 where item_sid = 7200000000071");
  EXPECT_FALSE(Prepare().count("7200000000071"));
}

struct QtyCase {
  const char* QtyAvail;
  bool dynamic;
  std::map<std::string, std::string> expected;  // item SID -> Qty
};

TEST_F(ItemQueryTest, QuantityCountsTheStoresAndSubsidiariesOfTheSettings) {
  const QtyCase cases[] = {
      // Store 250 only: qty plus ordered minus sent; no stock row gives an empty Qty.
      {"Company",
       false,
       {{"7200000000011", "11"},
        {"7200000000012", "6"},
        {"7200000000016", "-1"},
        {"7200000000022", "8"},
        {"7200000000051", "20"},
        {"7200000000061", ""}}},
      {"1,2,5",
       false,
       {{"7200000000011", "10"},
        {"7200000000012", "1"},
        {"7200000000021", "2"},
        {"7200000000013", ""},
        {"7200000000051", "5"}}},
      {" 1 , 2,5", false, {{"7200000000011", "10"}}},
      // With dynamic fulfilment the second subsidiary's stock adds up.
      {"Company", true, {{"7200000000051", "27"}, {"7200000000011", "11"}}},
      {"1,2,5", true, {{"7200000000051", "45"}}},
  };
  // Subsidiary 2 counts only when EdiDynamic is set: for 7200000000051 under Company, 20 from
  // subsidiary 1 plus the 7 subsidiary 2 holds (see the next test) gives 27.
  ctx.AltSbsNo = 2;
  for (const auto& c : cases) {
    settings.QtyAvail = c.QtyAvail;
    ctx.EdiDynamic = c.dynamic;
    const auto rows = Prepare();
    // The store list changes Qty, never which rows are selected: 17 in every case.
    EXPECT_EQ(rows.size(), 17u) << c.QtyAvail;
    for (const auto& [sid, qty] : c.expected) {
      ASSERT_TRUE(rows.count(sid)) << sid;
      EXPECT_EQ(rows.at(sid).at("Qty"), qty)
          << c.QtyAvail << (c.dynamic ? " dynamic " : " ") << sid;
      // Stock of subsidiary 2 adds to subsidiary 1's row rather than bringing rows of its own.
      EXPECT_EQ(rows.at(sid).at("sbs_no"), "1");
    }
  }
  // The last text comes from the last case, dynamic with stores 1,2,5.
  EXPECT_NE(memQry.back().find("sbs_no in (1,2)"), std::string::npos);
  EXPECT_NE(memQry.back().find("iq.store_no in (1,2,5)"), std::string::npos);
}

TEST_F(ItemQueryTest, PricesComeFromTheConfiguredLevels) {
  settings.PrcLvl = "1";
  settings.SRPPrcLvl = "2";
  const auto rows = Prepare();
  EXPECT_EQ(rows.at("7200000000011").at("Price"), "89.99");
  EXPECT_EQ(rows.at("7200000000011").at("MSRP"), "99.99");
  // A missing price at the level gives an empty string, which differs from the "0" of a stored
  // zero.
  EXPECT_EQ(rows.at("7200000000014").at("MSRP"), "");  // no price at level 2
  EXPECT_EQ(rows.at("7200000000023").at("MSRP"), "0");
  settings.PrcLvl = "8";
  EXPECT_EQ(Prepare().at("7200000000021").at("Price"), "30");
}

TEST_F(ItemQueryTest, IsPreparedAnewForAnotherSubsidiary) {
  Prepare();
  ctx.SbsNo = 2;
  const auto rows = Prepare();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.at("7200000000051").at("Qty"), "7");
  EXPECT_EQ(rows.at("7200000000051").at("sbs_no"), "2");
  ASSERT_EQ(memQry.size(), 2u);
  EXPECT_NE(memQry[0].find("sbs_no in (1)"), std::string::npos);
  EXPECT_NE(memQry[1].find("sbs_no in (2)"), std::string::npos);
  EXPECT_NE(memQry[1].find("iq.store_no in (250)"), std::string::npos);
  EXPECT_EQ(memQry[1].find("QTYSBS"), std::string::npos);
  EXPECT_EQ(memQry[1].find("/*StoreList*/"), std::string::npos);
}

// Each value here, including the empty one and lower-case "company", must throw runtime_error,
// leave the query closed, add no text to memQry and leave both tables as they were.
TEST_F(ItemQueryTest, RefusesAStoreListThatIsNotNumbersAndChangesNothing) {
  Prepare();
  const std::string catalogue = demo.Snapshot("tov_web");
  const std::string stock = demo.Snapshot("invn_sbs_qty");
  for (const char* value : {"1;drop table", "1;drop table tov_web", "1) or (1=1", "", "1,,2",
                            "company", "1 2", "250 --"}) {
    settings.QtyAvail = value;
    try {
      PrepareItemQuery(*items, ctx, settings, memQry);
      ADD_FAILURE() << "accepted QtyAvail " << value;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("is not a list of store numbers"), std::string::npos)
          << error.what();
    }
    // The first Prepare had opened the query; a refused prepare leaves it closed.
    EXPECT_FALSE(items->IsOpen()) << value;
  }
  EXPECT_EQ(memQry.size(), 1u);
  EXPECT_EQ(demo.Snapshot("tov_web"), catalogue);
  EXPECT_EQ(demo.Snapshot("invn_sbs_qty"), stock);
}

TEST(StoreListOf, CompanyIsStore250) {
  // "Company" is matched with its capital: "company" is refused in the test above.
  EXPECT_EQ(StoreListOf("Company"), std::vector<long long>{250});
  EXPECT_EQ(StoreListOf("1,2,5"), (std::vector<long long>{1, 2, 5}));
  EXPECT_EQ(StoreListOf("7"), std::vector<long long>{7});
}

}  // namespace
}  // namespace quorb::testing

// The two-subsidiary documents: the decision of each line by stock and preferred source, the
// primary and secondary sales orders with the purchase order beside the secondary one, and
// the run's files.
#include "orders/dynamic_documents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "documents_fixture.h"
#include "edi_expected.h"
#include "orders/line_decision.h"

namespace quorb {
namespace {

using ::testing::Contains;
using testing::DocumentsFixture;
using testing::EdiExpectedOrder;
using ::testing::ElementsAre;
using testing::Envelope;
using testing::ExpectedPoHead;
using testing::ExpectedPoItem;
using testing::ExpectedSoHead;
using testing::ExpectedSoItem;
using testing::kPoClose;
using testing::kSoClose;
using ::testing::Not;
using testing::OrderLine;

// The stamp the fixture's fixed clock gives, formatted month-day-year-hour-minute-second; the
// archive names checked below are built from it, so it must match what that clock yields.
constexpr const char* kStamp = "03-15-2024-14-05-09";

// Stock is checked before the source: when both stocks are at or below zero the line defaults to
// primary whatever the source (the 0/0 "None" and the -1/0 "Secondary" rows). One empty side sends
// the line to the other side. Only then is the source compared, exactly and case-sensitively, so
// "", "None" and "primary" give kNone with an empty log line. With the source named, that side
// takes the line alone only if its stock covers the quantity: 2 in primary against 2.5 ordered
// gives kBoth.
TEST(LineDecision, StockFirstThenTheSourceExactly) {
  using D = LineDecision;
  const struct {
    // Stock of the item in the primary and in the secondary subsidiary, in that order.
    long long primary, secondary;
    const char* source;
    double qty;
    // The expected route of the line.
    LineDecision decision;
    // The exact text the decision logs; it is empty where no route is taken.
    const char* log_line;
  } cases[] = {
      {5, 3, "Primary", 2, D::kPrimary,
       "      Item EDISource is Primary, and Primary SBS can fulfill the order qty."},
      {1, 3, "Primary", 2, D::kBoth,
       "      Item EDISource is Primary, and Primary SBS can't fulfill the qty, Pulling from both "
       "primary and Secondary"},
      {3, 5, "Secondary", 2, D::kSecondary,
       "      Item EDISource is Secondary, and Secondary SBS can fulfill the order qty."},
      {3, 1, "Secondary", 2, D::kBoth,
       "      Item EDISource is Secondary, and Secondary SBS can't fulfill the qty, Pulling from "
       "both Primary and Secondary"},
      {0, 4, "Primary", 2, D::kSecondary, "Qty is Zero in Primary SBS, pulling from Secondary"},
      {4, 0, "Secondary", 2, D::kPrimary, "Qty is Zero in Secondary SBS, pulling from Primary"},
      {0, 0, "None", 2, D::kPrimary,
       "Qty is 0 in Both Primary and Secondary SBS, defaulting to Primary"},
      {-1, 0, "Secondary", 2, D::kPrimary,
       "Qty is 0 in Both Primary and Secondary SBS, defaulting to Primary"},
      {5, 5, "None", 2, D::kNone, ""},  // no catalogue row
      {5, 5, "", 2, D::kNone, ""},
      {5, 5, "primary", 2, D::kNone, ""},
      {2, 5, "Primary", 2.5, D::kBoth,
       "      Item EDISource is Primary, and Primary SBS can't fulfill the qty, Pulling from both "
       "primary and Secondary"},
  };
  // Each row is checked on its own, so one wrong row does not hide the others.
  for (const auto& c : cases) {
    const LineDecisionResult result = DecideLine(c.primary, c.secondary, c.source, c.qty);
    // The stocks and source are streamed with each failure, which makes clear which row broke.
    EXPECT_EQ(result.decision, c.decision) << c.primary << "/" << c.secondary << " " << c.source;
    EXPECT_EQ(result.log_line, c.log_line) << c.primary << "/" << c.secondary << " " << c.source;
  }
}

// Only the order, the item and a cost of 12.5 are set. Every other value keeps OrderLine's
// default, and the expected texts rely on those defaults.
OrderLine Line(const std::string& order, const std::string& item_sid) {
  return OrderLine().Set("OrderNumber", order).Set("ItemSid", item_sid).Set("Cost", "12.5");
}

// AltSbsNo 2 is the secondary subsidiary. It appears as sbs_no "2" on the SO0001 heads and as the
// PO's sbs_no below.
struct DynamicFixture : DocumentsFixture {
  DynamicFixture() { ctx.AltSbsNo = 2; }
  // Runs the two-subsidiary builder on the loaded orders with the fake lookups, so each test sets
  // the lookups before calling it.
  void Build() { CreateRetailDynamicInboundXML(ctx, settings, services, orders, edi_lookups); }
};

// With the default qty of 2, item 011 goes to primary (source Primary, 5 covers 2). Item 021 has
// an empty source and 5/5 stock, so it is decided kNone and written nowhere. Item 031 has 0
// primary stock and goes to secondary. Item 099 has no catalogue or stock entry and defaults to
// primary. Each line keeps its place in its order, so 031 stays item 3 and the numbering shows the
// gap left by 021.
TEST(DynamicDocuments, PrimaryNoneSecondaryKeepTheirLinePositions) {
  DynamicFixture f;
  f.Load({Line("100000845", "7200000000011"), Line("100000845", "7200000000021"),
          Line("100000845", "7200000000031"),
          // The second order finds no vendor for its first line: its purchase order has
          // none, not the first order's.
          Line("100000846", "7200000000099"), Line("100000846", "7200000000031")});
  // A web item is {preferred source, vendor}.
  f.edi_lookups.web_items["7200000000011"] = {"Primary", "V1"};
  f.edi_lookups.web_items["7200000000021"] = {"", "V2"};
  f.edi_lookups.web_items["7200000000031"] = {"Secondary", "V3"};
  // Stock is {primary, secondary} for store 250.
  f.edi_lookups.stock["7200000000011"] = {5, 3};
  f.edi_lookups.stock["7200000000021"] = {5, 5};
  f.edi_lookups.stock["7200000000031"] = {0, 4};

  f.Build();

  // The default expected order is order 100000845; the second differs only in its number.
  EdiExpectedOrder first;
  EdiExpectedOrder second;
  second.number = "100000846";
  // SO.xml holds the primary lines, with head sbs_no "1" and item empl_sbs_no "1".
  EXPECT_EQ(f.Polled("SO.xml"),
            Envelope("SOS", ExpectedSoHead(first, "1") + ExpectedSoItem("1", "7200000000011", "1") +
                                "\r\n" + kSoClose + ExpectedSoHead(second, "1") +
                                ExpectedSoItem("1", "7200000000099", "1") + "\r\n" + kSoClose));
  // SO0001.xml holds the secondary lines, with subsidiary 2 in both the head and the items.
  EXPECT_EQ(f.Polled("SO0001.xml"),
            Envelope("SOS", ExpectedSoHead(first, "2") + ExpectedSoItem("3", "7200000000031", "2") +
                                "\r\n" + kSoClose + ExpectedSoHead(second, "2") +
                                ExpectedSoItem("2", "7200000000031", "2") + "\r\n" + kSoClose));
  EXPECT_EQ(f.Polled("PO.xml"),
            Envelope("POS", ExpectedPoHead(first, "00", "2", "V1", "IL") +
                                ExpectedPoItem("3", "7200000000031") + "\r\n" + kPoClose +
                                ExpectedPoHead(second, "00", "2", "", "IL") +
                                ExpectedPoItem("2", "7200000000031") + "\r\n" + kPoClose));
  // Both sales order copies are kept, though written within the same second.
  EXPECT_EQ(f.Archived(std::string("SO") + kStamp + ".xml"), f.Polled("SO.xml"));
  // The archive names differ by the document prefix, so two copies written in the same second do
  // not overwrite each other.
  EXPECT_EQ(f.Archived(std::string("SO0001") + kStamp + ".xml"), f.Polled("SO0001.xml"));
  EXPECT_EQ(f.Archived(std::string("PO") + kStamp + ".xml"), f.Polled("PO.xml"));
  // The run's text log is archived under the same stamp.
  EXPECT_TRUE(std::filesystem::exists(f.folders.ArchiveFolder() /
                                      (std::string("Orders") + kStamp + ".txt")));
  // The vendor chosen for the order is written back into the orders table, in the EDIVC column of
  // its first row.
  EXPECT_EQ(f.orders.Text(0, f.orders.FieldIndex("EDIVC")), "V1");
  EXPECT_EQ(f.Messages().back(), "Finished.");
  // The fake records each question, so this shows that each one was asked once for the whole file,
  // in this order, and that no purchase-order or drop-ship question was asked.
  EXPECT_THAT(f.edi_lookups.questions, ElementsAre("sales orders", "web items", "stock"));
}

TEST(DynamicDocuments, FoundOrdersAreSkippedAndAFailingCheckIsReportedNotWaitedFor) {
  DynamicFixture f;
  f.Load({Line("100000845", "7200000000011")});
  // A sales order's sid is "1" followed by the order number, so this entry marks order 100000845
  // as already present.
  f.edi_lookups.sales_orders = {"1100000845"};
  f.Build();
  // The documents are still written, as envelopes with no orders in them.
  EXPECT_EQ(f.Polled("SO.xml"), Envelope("SOS", ""));
  EXPECT_EQ(f.Polled("SO0001.xml"), Envelope("SOS", ""));
  EXPECT_EQ(f.Polled("PO.xml"), Envelope("POS", ""));
  EXPECT_THAT(f.Messages(), Contains("Order WEB100000845 was found in Retail Pro. Continuing."));

  // The failing check is shown (the console Ui logs it unattended) and the order is built.
  DynamicFixture failing;
  // In the unattended console the failure is logged instead of waiting for someone to answer.
  failing.ctx.AutoRun = failing.ui.unattended = true;
  failing.Load({Line("100000845", "7200000000011")});
  // The fake throws on the sales-order question, the first one asked.
  failing.edi_lookups.sales_orders_fail = true;
  failing.Build();
  // The failure is shown once, with the query text appended after " for Query: ".
  ASSERT_EQ(failing.ui.messages.size(), 1u);
  EXPECT_THAT(failing.ui.messages[0],
              ::testing::StartsWith("ORA-00942: table or view does not exist for Query: \r\n"));
  // A failed check counts as not found, so the order is built with its usual sid.
  EXPECT_THAT(failing.Polled("SO.xml"), ::testing::HasSubstr(R"(<SO so_sid="1100000845")"));
}

TEST(DynamicDocuments, TwoStockRowsStopTheBuilderAndTheLogIsStillSaved) {
  DynamicFixture f;
  f.Load({Line("100000845", "7200000000011")});
  // The third field marks the stock as ambiguous, meaning two rows were found for store 250.
  f.edi_lookups.stock["7200000000011"] = {1, 1, true};
  // An ambiguous stock ends the build with an exception instead of guessing a route.
  EXPECT_THROW(f.Build(), std::runtime_error);
  // Nothing is left in the polling folder, so no partial document is written.
  EXPECT_TRUE(std::filesystem::is_empty(f.polling));
  // The log is archived even though the build threw.
  EXPECT_TRUE(std::filesystem::exists(f.folders.ArchiveFolder() /
                                      (std::string("Orders") + kStamp + ".txt")));
  // The run never reaches its closing message.
  EXPECT_THAT(f.Messages(), Not(Contains("Finished.")));
}

}  // namespace
}  // namespace quorb

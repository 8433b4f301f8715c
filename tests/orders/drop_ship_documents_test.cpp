// The drop-ship documents built from the orders table: sales orders with their drop-ship
// lines, one purchase order per vendor within each order, orders the back office holds, and
// runs that write envelopes only.
#include "orders/drop_ship_documents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "documents_fixture.h"
#include "edi_expected.h"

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

// The fixture clock's time, 2024-03-15 14:05:09, in the form the archived file names use.
constexpr const char* kStamp = "03-15-2024-14-05-09";

OrderLine Line(const std::string& order, const std::string& item_sid) {
  // Each line built here gets Cost 12.5 on top of the OrderLine defaults.
  return OrderLine().Set("OrderNumber", order).Set("ItemSid", item_sid).Set("Cost", "12.5");
}

struct DropShipFixture : DocumentsFixture {
  // Items ending 11 and 41 belong to vendor VA and 21 to VB. Items with no entry, such as
  // 7200000000031, are ordinary lines and stay out of both documents.
  DropShipFixture() {
    edi_lookups.drop_ship["7200000000011"] = {"VA"};
    edi_lookups.drop_ship["7200000000021"] = {"VB"};
    edi_lookups.drop_ship["7200000000041"] = {"VA"};
  }
  void Build() { CreateRetailDropShipInboundXML(ctx, settings, services, orders, edi_lookups); }
};

TEST(DropShipDocuments, OnePurchaseOrderPerVendorWithinEachOrder) {
  DropShipFixture f;
  // Vendors A, B, A with an ordinary line between; a second order of vendor A shipped to an
  // address without a second line; a third whose first drop-ship item has no vendor row, so
  // it goes to the vendor the orders file named (none), ahead of vendor A. The state in three
  // letter cases.
  f.edi_lookups.drop_ship["7200000000051"] = {std::nullopt};
  f.Load(
      {Line("100000845", "7200000000011").Set("STState", "illinois"),
       Line("100000845", "7200000000021").Set("STState", "illinois"),
       Line("100000845", "7200000000031").Set("STState", "illinois"),
       Line("100000845", "7200000000041").Set("STState", "illinois"),
       Line("100000846", "7200000000011").Guest().Set("STAddress2", "").Set("STState", "ILLINOIS"),
       Line("100000847", "7200000000051").Set("STState", "Illinois"),
       Line("100000847", "7200000000011").Set("STState", "Illinois")});

  f.Build();

  // Each expected order starts from the EdiExpectedOrder defaults, which this test uses for order
  // 100000845, and sets only what differs.
  EdiExpectedOrder first;
  first.st_state = "illinois";
  EdiExpectedOrder second;
  second.number = "100000846";
  second.cust_sid = "1000000000312";
  second.cust_id = "312";
  second.st_address2 = "";
  second.st_state = "ILLINOIS";
  EdiExpectedOrder third;
  third.number = "100000847";
  third.st_state = "Illinois";
  // Sales order lines keep their position within the order, so the ordinary line at position 3
  // leaves a gap between 2 and 4.
  const std::string so = Envelope(
      "SOS", ExpectedSoHead(first, "2") + ExpectedSoItem("1", "7200000000011", "1") +
                 ExpectedSoItem("2", "7200000000021", "1") +
                 ExpectedSoItem("4", "7200000000041", "1") + "\r\n" + kSoClose +
                 ExpectedSoHead(second, "2") + ExpectedSoItem("1", "7200000000011", "1") + "\r\n" +
                 kSoClose + ExpectedSoHead(third, "2") + ExpectedSoItem("1", "7200000000051", "1") +
                 ExpectedSoItem("2", "7200000000011", "1") + "\r\n" + kSoClose);
  const std::string po = Envelope(
      "POS", ExpectedPoHead(first, "00", "2", "VA", "IL") + ExpectedPoItem("1", "7200000000011") +
                 "\r\n" + ExpectedPoItem("4", "7200000000041") + "\r\n" + kPoClose +
                 ExpectedPoHead(first, "01", "2", "VB", "IL") +
                 ExpectedPoItem("2", "7200000000021") + "\r\n" + kPoClose +
                 ExpectedPoHead(second, "00", "2", "VA", "IL") +
                 ExpectedPoItem("1", "7200000000011") + "\r\n" + kPoClose +
                 ExpectedPoHead(third, "00", "2", "", "IL") + ExpectedPoItem("1", "7200000000051") +
                 "\r\n" + kPoClose + ExpectedPoHead(third, "01", "2", "VA", "IL") +
                 ExpectedPoItem("2", "7200000000011") + "\r\n" + kPoClose);
  // The polled and archived copies must be the same text, and the archive names carry the stamp.
  EXPECT_EQ(f.Polled("SO.xml"), so);
  EXPECT_EQ(f.Polled("PO.xml"), po);
  EXPECT_EQ(f.Archived(std::string("SO") + kStamp + ".xml"), so);
  EXPECT_EQ(f.Archived(std::string("PO") + kStamp + ".xml"), po);
  EXPECT_TRUE(std::filesystem::exists(f.folders.ArchiveFolder() /
                                      (std::string("SO - Log - ") + kStamp + ".txt")));
  // The vendor codes found are kept on the lines.
  std::vector<std::string> vendors;
  for (size_t row = 0; row < f.orders.RowCount(); ++row) {
    vendors.push_back(f.orders.Text(row, f.orders.FieldIndex("EDIVC")));
  }
  // EDIVC is written per row: it is empty for the ordinary line and for the item whose vendor row
  // names no vendor.
  EXPECT_THAT(vendors, ElementsAre("VA", "VB", "", "VA", "VA", "", "VA"));
  // One question of each kind for the whole file.
  EXPECT_THAT(f.edi_lookups.questions, ElementsAre("purchase orders", "drop-ship items"));
  EXPECT_THAT(f.Messages(), Contains("      Doc Array Index : 1"));
  EXPECT_THAT(f.Messages(), Contains("  Adding item to existing DocVA"));
}

TEST(DropShipDocuments, OrdersTheBackOfficeHoldsAreSkippedUnlessNoLookup) {
  DropShipFixture f;
  f.Load({Line("100000845", "7200000000011"), Line("100000845", "7200000000031"),
          Line("100000846", "7200000000031")});
  // The back office answers that it holds this purchase order, so both lines of 100000845 log the
  // found message, which is counted below. Order 100000846 has only an ordinary line.
  f.edi_lookups.purchase_orders = {"1100000845"};
  f.Build();
  // Every order skipped or without drop-ship lines: both documents hold the envelope only.
  EXPECT_EQ(f.Polled("SO.xml"), Envelope("SOS", ""));
  EXPECT_EQ(f.Polled("PO.xml"), Envelope("POS", ""));
  const auto messages = f.Messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(),
                       "Order WEB100000845 was found in Retail Pro. Continuing."),
            2);
  EXPECT_THAT(messages, Contains("  No DS Items found, continuing to next order."));

  DropShipFixture again;
  // With NoLookup the back office is never asked about purchase orders, so the held order is
  // written anyway.
  again.ctx.NoLookup = true;
  again.Load({Line("100000845", "7200000000011")});
  again.edi_lookups.purchase_orders = {"1100000845"};
  again.Build();
  EXPECT_EQ(again.Polled("SO.xml"),
            Envelope("SOS", ExpectedSoHead({}, "2") + ExpectedSoItem("1", "7200000000011", "1") +
                                "\r\n" + kSoClose));
  EXPECT_THAT(again.edi_lookups.questions, Not(Contains("purchase orders")));
}

TEST(DropShipDocuments, AnEmptyTableWritesNothingAndBadValuesStopTheBuilder) {
  DropShipFixture f;
  f.Build();
  // An empty table only shows No Orders to Import and leaves the polling folder empty.
  EXPECT_THAT(f.ui.messages, ElementsAre("No Orders to Import"));
  EXPECT_TRUE(std::filesystem::is_empty(f.polling));

  const struct {
    OrderLine line;
    const char* error;
  } cases[] = {
      {Line("", "7200000000011"), "A line of the orders file has no OrderNumber"},
      {Line("100000845", "7200000000011").Set("Qty", "two"),
       "Order 100000845, item 7200000000011: Qty \"two\" is not a number"},
      {Line("100000845", "7200000000011").Set("CreatedDate", "yesterday"),
       "Order 100000845: CreatedDate 'yesterday' is not a valid date and time"},
  };
  // Each bad line gets a fresh fixture. The builder must throw a runtime_error with exactly this
  // text and leave the polling folder empty.
  for (const auto& c : cases) {
    DropShipFixture bad;
    bad.Load({c.line});
    try {
      bad.Build();
      ADD_FAILURE() << c.error;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    EXPECT_TRUE(std::filesystem::is_empty(bad.polling)) << c.error;
  }
}

}  // namespace
}  // namespace quorb

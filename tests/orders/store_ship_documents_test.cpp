// The store-ship sales orders built from the orders table: the document of an order, guests,
// fees, store-ship items, long options, orders to skip, and bad values that stop the call.
#include "orders/store_ship_documents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "documents_fixture.h"
#include "ecm/deposit_invoice.h"
#include "support/crlf_lines.h"
#include "support/expected_item.h"

namespace quorb {
namespace {

using testing::CrLfLines;
using testing::DocumentsFixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ItemLines;
using ::testing::Not;
using testing::OrderLine;

// The time stamp expected in the names of archived documents and logs, e.g. "SO - " + kStamp +
// ".xml".
constexpr const char* kStamp = "03-15-2024-14-05-09";
// Invoice.xml as written when no order yields a deposit invoice: the XML header and an empty
// INVOICES element, with CRLF line ends.
const std::string kEmptyDeposits =
    CrLfLines({R"(<?xml version="1.0" encoding="UTF-8"?>)", "<DOCUMENT>", "<INVOICES>",
               "</INVOICES>", "</DOCUMENT>"});

// One order of three lines must become one SO element holding three items. The same text is
// written to the inbound folder and to the archive.
TEST(StoreShipDocuments, OneOrderOfThreeLinesIsOneSalesOrder) {
  DocumentsFixture f;
  // All three lines keep the default order number; only the item fields differ.
  f.Load({OrderLine(),
          OrderLine()
              .Set("ItemSid", "7200000000012")
              .Set("Qty", "1")
              .Set("Price", "5.00")
              .Set("ItemTax", "0.40")
              .Set("DiscAmt", "0")
              .Set("CouponCode", "")
              .Set("custom_options", "")
              .Set("item_id", "78"),
          OrderLine()
              .Set("ItemSid", "7200000000021")
              .Set("Qty", "0.5")
              .Set("Price", "10")
              .Set("ItemTax", "0.40")
              .Set("DiscAmt", "0.5")
              .Set("custom_options", "Gift wrap: \"Yes\" & <bow>")
              .Set("item_id", "79")});
  // Costs are keyed by item SID, and the second item has no entry.
  f.lookups.costs["7200000000011"] = 7.5;
  // Costs are written with four decimals, so 12.34567 rounds to 12.3457 and 7.5 is padded to
  // 7.5000.
  f.lookups.costs["7200000000021"] = 12.34567;

  CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                   kDepositInvoiceTemplate);

  // Unit values come from line totals divided by Qty. For the third line, DiscAmt 0.5 / 0.5 takes
  // 1 off Price 10, giving price 9.00 against orig_price 10.00, and ItemTax 0.40 / 0.5 gives
  // tax_amt 0.80. Qty 0.5 itself is written as ".5".
  const std::string expected =
      CrLfLines({
          R"(<?xml version="1.0" encoding="UTF-8"?>)",
          "<DOCUMENT>",
          "<SOS>",
          R"(<SO so_sid="1100000845" sbs_no="1" store_no="001" station="" so_no="WEB100000845" so_type="0" orig_store_no="0" orig_station="")",
          R"( trgt_store_no="0" trgt_station="" cust_sid="199999999957" addr_no="1" shipto_cust_sid="191000008459313" shipto_addr_no="1" cust_po_no="" status="2")",
          R"( priority="" use_vat="0" disc_perc="" disc_amt="" disc_perc_spread="" used_disc_amt="" over_tax_perc="" over_tax_perc2="")",
          R"( created_date="2014-03-05T14:07:09" modified_date="2014-03-05T14:07:09" shipping_date="" cancel_date="" note="" ref_so_sid="" cms="1")",
          R"( active="1" verified="0" held="0" cms_post_date="2014-03-05T14:07:09" pkg_no="" doc_source="0" controller="1" orig_controller="1")",
          R"( elapsed_time="20" line_pos_seq="1" used_subtotal="" used_tax="" activity_perc="100" activity_perc2="" activity_perc3="" activity_perc4="")",
          R"( activity_perc5="" detax="0" empl_sbs_no="1" empl_name="SYSADMIN" ship_method="" tax_area_name="" tax_area2_name="" web_so_type="0")",
          R"( modifiedby_sbs_no="1" modifiedby_empl_name="SYSADMIN" createdby_sbs_no="1" createdby_empl_name="SYSADMIN" clerk_sbs_no="1")",
          R"( clerk_name="SYSADMIN" clerk_sbs_no2="" clerk_name2="" clerk_sbs_no3="" clerk_name3="" clerk_sbs_no4="" clerk_name4="" clerk_sbs_no5="")",
          R"( clerk_name5=""> <CUSTOMER cust_sid="199999999957" cust_id="57" store_no="" station="" first_name="Ann" last_name="Lee" price_lvl="1")",
          R"( detax="1" info1="" info2="" modified_date="2014-03-05T14:07:09" sbs_no="1" cms="1" company_name="" title="" tax_area_name="" shipping="0")",
          R"( address1="1 Main St" address2="" address3="Springfield, IL" address4="" address5="" address6="" zip="62701" phone1="555-0100")",
          R"( phone2="" country_name="US"/>)",
          R"( <SHIPTO_CUSTOMER cust_sid="191000008459313" cust_id="313" store_no="" station="" first_name="Bob" last_name="Lee" price_lvl="1")",
          R"( detax="1" info1="SHIPTOA" info2="" modified_date="2014-03-05T14:07:09" sbs_no="1" cms="1" company_name="" title="" tax_area_name="" shipping="0")",
          R"( address1="2 Oak Ave" address2="Apt 4" address3="Chicago, IL" address4="" address5="" address6="" zip="60601" phone1="")",
          R"( phone2="" country_name="US"/>)",
          " <SO_SUPPLS>",
          " </SO_SUPPLS>",
          " <SO_COMMENTS>",
          " </SO_COMMENTS>",
          " <SO_INSTRS>",
          " </SO_INSTRS>",
          " <SO_FEES>",
          R"( <SO_FEE fee_type="9" tax_perc="10.00" tax_incl="1" amt="11.00" used_amt="" fee_name="Shipng"/>)",
          " </SO_FEES>",
          " <SO_TENDERS>",
          " </SO_TENDERS>",
          " <SO_DEPSTS>",
          " </SO_DEPSTS>",
          " <SO_HISTS>",
          " </SO_HISTS>",
          " <SO_ITEMS>",
      }) +
      ItemLines({.sid = "7200000000011", .cost = "7.5000"}) +
      ItemLines({.pos = "2",
                 .sid = "7200000000012",
                 .orig_price = "5.00",
                 .price = "5.00",
                 .tax_amt = "0.40",
                 .qty = "1",
                 .note3 = "",
                 .note4 = "",
                 .note5 = "78",
                 .first = false}) +
      ItemLines({.pos = "3",
                 .sid = "7200000000021",
                 .orig_price = "10.00",
                 .price = "9.00",
                 .cost = "12.3457",
                 .tax_amt = "0.80",
                 .qty = ".5",
                 .note4 = "Gift wrap: &apos;Yes&apos; &amp; &lt;bow&gt;",
                 .note5 = "79",
                 .first = false}) +
      CrLfLines({
          " </SO_ITEM>",
          "</SO_ITEMS>",
          "",
          "</SO>",
          "",
          "</SOS>",
          "",
          "</DOCUMENT>",
      });
  // Invoice.xml is written even when it is empty, and both documents are copied to the archive
  // under stamped names.
  EXPECT_EQ(f.Inbound("SO.xml"), expected);
  EXPECT_EQ(f.Inbound("Invoice.xml"), kEmptyDeposits);
  EXPECT_EQ(f.Archived(std::string("SO - ") + kStamp + ".xml"), expected);
  EXPECT_EQ(f.Archived(std::string("Invoice - ") + kStamp + ".xml"), kEmptyDeposits);
  // The whole log is pinned in order. The customer message says skipping, yet the order is still
  // written with the default cust_sid. A fee mapping miss is logged with an empty name.
  EXPECT_THAT(f.Messages(),
              ElementsAre("function CreateRetailSalesOrderInboundXML", "Creating orders file",
                          "Checking order number: 100000845", "Order ID: 100000845",
                          "Checking Retail Pro for SO...",
                          "Sales order doesn't exist in Retail Pro. Processing Order. 100000845",
                          "Checking mapping table for customer SID",
                          "Customer not found in mapping table, skipping order",
                          "Creating body of SO..100000845", "Fee Type not found in mapping table: ",
                          "Checking Item: 7200000000011", "Checking EDIStoreship status of item",
                          "Non Edi order being processed, current item added to XML.",
                          "Checking Item: 7200000000012", "Checking EDIStoreship status of item",
                          "Non Edi order being processed, current item added to XML.",
                          "Checking Item: 7200000000021", "Checking EDIStoreship status of item",
                          "Non Edi order being processed, current item added to XML.",
                          "Moving from: 100000845", "Moved To: 100000845",
                          "function CreateRetailSalesOrderInboundXML - saving logs and exiting "
                          "function"));
  // The archived log must equal the in-memory log text exactly.
  EXPECT_EQ(f.Archived(std::string("SO - Log - ") + kStamp + ".txt"), f.log.Text());
  // The UI gets one status line per order and none per item.
  EXPECT_EQ(f.ui.statuses, std::vector<std::string>{"Order ID: 100000845"});
  EXPECT_EQ(f.ui.progress_position, 4);  // one order start and three items
  // After the call the table cursor rests on the last row. RecNo counts from zero, as the EDI test
  // below shows, so three rows leave it at 2.
  EXPECT_EQ(f.orders.RecNo(), 2u);
}

// A guest order gets its customer SIDs without a mapping lookup, and both customers carry guest
// markers in info1.
TEST(StoreShipDocuments, AGuestOrderIsNotLookedUpAndCarriesTheGuestMarkers) {
  DocumentsFixture f;
  // With BTPhone empty, the bill-to phone1 is written empty.
  f.Load({OrderLine()
              .Guest()
              .Set("BTPhone", "")
              .Set("ShippingFee", "0")
              .Set("shipping_tax_perc", "")});
  f.lookups.mapping_fails = true;  // a lookup would log an exception
  CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                   kDepositInvoiceTemplate);
  const std::string so = f.Inbound("SO.xml");
  // The guest bill-to SID also replaces the usual one in the SO header.
  EXPECT_THAT(
      so,
      HasSubstr(CrLfLines(
          {R"( trgt_store_no="0" trgt_station="" cust_sid="1000000000312" addr_no="1" shipto_cust_sid="191000008459313" shipto_addr_no="1" cust_po_no="" status="2")"})));
  // The bill-to customer gets cust_id 312, and the ship-to customer's info1 changes from SHIPTOA
  // to SHIPTOG.
  EXPECT_THAT(
      so,
      HasSubstr(CrLfLines({
          R"( clerk_name5=""> <CUSTOMER cust_sid="1000000000312" cust_id="312" store_no="" station="" first_name="Ann" last_name="Lee" price_lvl="1")",
          R"( detax="1" info1="BILLTOG" info2="" modified_date="2014-03-05T14:07:09" sbs_no="1" cms="1" company_name="" title="" tax_area_name="" shipping="0")",
          R"( address1="1 Main St" address2="" address3="Springfield, IL" address4="" address5="" address6="" zip="62701" phone1="")",
          R"( phone2="" country_name="US"/>)",
          R"( <SHIPTO_CUSTOMER cust_sid="191000008459313" cust_id="313" store_no="" station="" first_name="Bob" last_name="Lee" price_lvl="1")",
          R"( detax="1" info1="SHIPTOG" info2="" modified_date="2014-03-05T14:07:09" sbs_no="1" cms="1" company_name="" title="" tax_area_name="" shipping="0")",
      })));
  // Shipping 0 is written all the same; no shipping tax keeps the amount.
  EXPECT_THAT(
      so,
      HasSubstr(CrLfLines(
          {R"( <SO_FEE fee_type="9" tax_perc="0.00" tax_incl="1" amt="0.00" used_amt="" fee_name="Shipng"/>)"})));
  // Neither the mapping-miss message nor the exception appears, which shows that no lookup ran.
  EXPECT_THAT(f.log.Text(), Not(HasSubstr("mapping table, skipping")));
  EXPECT_THAT(f.log.Text(), Not(HasSubstr("!! Exception")));
}

// Setting values go through the same XML escaping as order data before they reach attributes.
TEST(StoreShipDocuments, SettingsInTheDocumentAreEscapedAsWebValuesAre) {
  DocumentsFixture f;
  f.settings.SoPrefix = "W<&";
  f.settings.SellFromStore = "0\"1";
  f.Load({OrderLine()});
  CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                   kDepositInvoiceTemplate);
  const std::string so = f.Inbound("SO.xml");
  // SellFromStore becomes the store_no attribute, and its double quote comes out as &apos;, as in
  // the item notes.
  EXPECT_THAT(so, HasSubstr(R"( store_no="0&apos;1" )"));
  // so_no is SoPrefix followed by the order number; in the first test this gives WEB100000845.
  EXPECT_THAT(so, HasSubstr(R"( so_no="W&lt;&amp;100000845" )"));
}

TEST(StoreShipDocuments, FeesMappedAndUnmapped) {
  DocumentsFixture f;
  // Entries are separated by ";;", and a fee key is split from its amount at the colon.
  f.Load({OrderLine().Set("Fee", "giftwrap:2.50;;rush:10;;unknown:1;;retired:3;;dropped:4;;rush")});
  // Fee keys map to fee names. The empty name given for dropped means no element is written for
  // it.
  f.lookups.fee_map = {{"giftwrap", "GIFT WRAP"},
                       {"rush", "Rush Delivery"},
                       {"retired", "Old Fee"},
                       {"dropped", ""}};
  // Fee types are found by the upper-cased name: "Rush Delivery" matches RUSH DELIVERY, while the
  // element keeps the mapped spelling.
  f.lookups.fee_types = {{"GIFT WRAP", 1}, {"RUSH DELIVERY", 2}};
  CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                   kDepositInvoiceTemplate);
  // The shipping fee stays first. Mapped fees follow in entry order with tax_perc 0 and tax_incl
  // 0, and their amounts are copied as given, so 10 is not padded to 10.00.
  EXPECT_THAT(
      f.Inbound("SO.xml"),
      HasSubstr(CrLfLines({
          " <SO_FEES>",
          R"( <SO_FEE fee_type="9" tax_perc="10.00" tax_incl="1" amt="11.00" used_amt="" fee_name="Shipng"/>)",
          R"( <SO_FEE fee_type="1" tax_perc="0" tax_incl="0" amt="2.50" used_amt="" fee_name="GIFT WRAP"/>)",
          R"( <SO_FEE fee_type="2" tax_perc="0" tax_incl="0" amt="10" used_amt="" fee_name="Rush Delivery"/>)",
          R"( <SO_FEE fee_type="2" tax_perc="0" tax_incl="0" amt="rush" used_amt="" fee_name="Rush Delivery"/>)",
          " </SO_FEES>",
      })));
  // A key missing from the fee map and a name missing from the fee types are each logged and left
  // out.
  EXPECT_THAT(f.Messages(), ::testing::IsSupersetOf({"Fee Type not found in mapping table: unknown",
                                                     "Fee Type not found in Rpro: Old Fee"}));
}

// With EdiStoreShip, only items found in the store-item lookup are written. An order with none of
// them is left out whole.
TEST(StoreShipDocuments, EdiStoreShipWritesOnlyStoreItemsOfOrdersThatHaveThem) {
  DocumentsFixture f;
  f.ctx.EdiStoreShip = true;
  f.Load({OrderLine().Set("ItemSid", "7200000000031").Set("item_id", "1"),
          OrderLine().Set("ItemSid", "7200000000011").Set("item_id", "2"),
          OrderLine().Set("ItemSid", "7200000000032").Set("item_id", "3"),
          OrderLine().Set("OrderNumber", "100000846").Set("ItemSid", "7200000000031"),
          OrderLine().Set("OrderNumber", "100000846").Set("ItemSid", "7200000000032")});
  // Only the second line of the first order is a store item; the second order has none.
  f.lookups.store_items = {"7200000000011"};
  CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                   kDepositInvoiceTemplate);

  const std::string so = f.Inbound("SO.xml");
  // The first order's items shrink to the one store item, which carries its item_id 2 in note5.
  EXPECT_THAT(so, HasSubstr(" <SO_ITEMS>\r\n" + ItemLines({.sid = "7200000000011", .note5 = "2"}) +
                            " </SO_ITEM>\r\n</SO_ITEMS>\r\n"));
  // The second order's number is absent from the whole document, so no SO element was started for
  // it.
  EXPECT_THAT(so, Not(HasSubstr("100000846")));
  EXPECT_THAT(
      f.Messages(),
      ::testing::IsSupersetOf({
          "Creating order file for items in orders.csv that are store ship items (non-drop ship "
          "items)",
          "EDIStoreShip parameter set, only adding non DS items from this SO to the output XML. "
          "100000845",
          "This order has store ship items present. Adding So Body to XML. 100000845",
          "IsStoreItem false (record NOT found)",
          "This item is flagged as dropship, so it is NOT carried in the store and will be "
          "skipped.",
          "IsStoreItem (record found)",
          "This item is not flagged as dropship, so it is a store item an657794d is being added "
          "to XML output.",
          "This order does not have store items. Skipping. 100000846",
      }));
  // Both orders were walked to their ends: the last line of the table was reached once.
  EXPECT_EQ(f.orders.RecNo(), 4u);
}

// Options whose escaped text exceeds 350 characters are replaced by a fixed note.
TEST(StoreShipDocuments, OptionsLongerThan350EscapedCharactersAreNotWritten) {
  // 340 characters: with two ampersands 348 after escaping, with three 352.
  const std::string two = std::string(332, 'o') + "& x & x";
  // Each & grows by four characters when escaped, so three of them take this value past 350 while
  // the first value stays under.
  const std::string three = std::string(330, 'o') + "& x & x &";
  ASSERT_EQ(two.size(), 339u);
  DocumentsFixture f;
  f.Load({OrderLine().Set("custom_options", two + "y").Set("item_id", "1"),
          OrderLine().Set("custom_options", three).Set("item_id", "2")});
  CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                   kDepositInvoiceTemplate);
  const std::string so = f.Inbound("SO.xml");
  const std::string escaped_two = std::string(332, 'o') + "&amp; x &amp; xy";
  // 332 plus the sixteen characters after the o's makes 348, two under the limit.
  ASSERT_EQ(escaped_two.size(), 348u);
  // The first value is written escaped and whole, followed by note5 taken from item_id.
  EXPECT_THAT(so, HasSubstr(R"(item_note4=")" + escaped_two + R"(" item_note5="1")"));
  // The fixed text replaces the options, but the item is still written with its item_id.
  EXPECT_THAT(so, HasSubstr(R"(item_note4="Length Exceeded - See Magento" item_note5="2")"));
}

// An order whose SO SID the back office already holds is skipped. NoLookup turns that check off,
// and AsInvoice checks invoices instead.
TEST(StoreShipDocuments, OrdersTheBackOfficeHoldsAreSkippedUnlessNoLookup) {
  const std::vector<OrderLine> lines = {OrderLine(), OrderLine().Set("ItemSid", "7200000000012")};
  {
    DocumentsFixture f;
    f.Load(lines);
    // The lookup is keyed by the SO SID, not by the web order number.
    f.lookups.sales_orders = {"1100000845"};
    CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                     kDepositInvoiceTemplate);
    EXPECT_THAT(f.Inbound("SO.xml"), Not(HasSubstr("<SO ")));
    const auto messages = f.Messages();
    EXPECT_EQ(
        std::count(messages.begin(), messages.end(), "Sales order found in Retail Pro, skipping."),
        2);  // once per line of the order
  }
  {
    DocumentsFixture f;
    // With NoLookup the existing order is reported, but the order is written anyway.
    f.ctx.NoLookup = true;
    f.Load(lines);
    f.lookups.sales_orders = {"1100000845"};
    CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                     kDepositInvoiceTemplate);
    EXPECT_THAT(f.Inbound("SO.xml"), HasSubstr(R"(<SO so_sid="1100000845")"));
    EXPECT_THAT(f.Messages(),
                ::testing::Contains("Sales order already exists in Retail pro, but nolookup flag "
                                    "is set. Processing Order."));
  }
  {
    DocumentsFixture f;
    // AsInvoice switches the lookup to the invoices set and the output to Invoice.xml.
    f.ctx.AsInvoice = true;
    f.Load(lines);
    f.lookups.invoices = {"1100000845"};
    CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                     kDepositInvoiceTemplate);
    // No INVOICE element is written for the skipped order.
    EXPECT_THAT(f.Inbound("Invoice.xml"), Not(HasSubstr("<INVOICE ")));
    EXPECT_THAT(f.Messages(), ::testing::Contains("Invoice found in Retail Pro, skipping."));
  }
}

// The test runs with AllCustomers off and on. An unmapped customer keeps its order only while the
// flag is off, and a mapped customer is written with the mapped SID either way.
TEST(StoreShipDocuments, CustomersMissingFromTheMappingTable) {
  for (const bool all_customers : {false, true}) {
    DocumentsFixture f;
    f.ctx.AllCustomers = all_customers;
    // Only CustID 58, on the second order, is in the mapping.
    f.Load({OrderLine(), OrderLine().Set("OrderNumber", "100000846").Set("CustID", "58")});
    f.lookups.mapped_customers["58"] = "8100000000002";
    CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                     kDepositInvoiceTemplate);
    const std::string so = f.Inbound("SO.xml");
    // The first order, whose customer is unmapped, is written only when AllCustomers is false.
    EXPECT_EQ(so.find(R"(<SO so_sid="1100000845")") != std::string::npos, !all_customers);
    EXPECT_THAT(so, HasSubstr(R"(<SO so_sid="1100000846")"));
    EXPECT_THAT(so, HasSubstr(R"( <CUSTOMER cust_sid="8100000000002" cust_id="58")"));
  }
  DocumentsFixture f;
  f.Load({OrderLine()});
  // A failing lookup is logged as an exception and then handled as a miss, so the order still goes
  // out with the default cust_sid.
  f.lookups.mapping_fails = true;
  CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                   kDepositInvoiceTemplate);
  EXPECT_THAT(f.Messages(), ::testing::IsSupersetOf(
                                {"!! Exception looking up customer in TOV_WEB_MAGE_CUST ORA-12545: "
                                 "the mapping table cannot be read",
                                 "Customer not found in mapping table, skipping order"}));
  EXPECT_THAT(f.Inbound("SO.xml"), HasSubstr(R"(cust_sid="199999999957")"));
}

// Lines are grouped by runs of equal order numbers, not by number alone. The first order's lines,
// split by another order, give two SO elements with one SID.
TEST(StoreShipDocuments, LinesOfOneOrderApartGiveTwoElementsWithOneSid) {
  DocumentsFixture f;
  f.Load({OrderLine(), OrderLine().Set("OrderNumber", "100000846"), OrderLine()});
  CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                   kDepositInvoiceTemplate);
  const std::string so = f.Inbound("SO.xml");
  const auto first = so.find(R"(<SO so_sid="1100000845")");
  ASSERT_NE(first, std::string::npos);
  // Searching past the first hit finds the second element with the same SID.
  EXPECT_NE(so.find(R"(<SO so_sid="1100000845")", first + 1), std::string::npos);
}

// Each case puts one bad value on the first or the second order. The call must throw with the
// listed message and leave the inbound and archive folders as they were.
TEST(StoreShipDocuments, BadValuesEndTheCallWithoutWritingAnything) {
  const struct {
    const char* column;
    const char* value;
    bool on_second_order;
    const char* error;
  } cases[] = {
      {"Qty", "0", false,
       "Order 100000845, item 7200000000011: Qty is 0, so the unit tax and discount cannot be "
       "worked out"},
      {"Qty", "two", false, "Order 100000845, item 7200000000011: Qty \"two\" is not a number"},
      {"Price", "", false, "Order 100000845, item 7200000000011: Price \"\" is not a number"},
      {"ItemTax", "1,60", false,
       "Order 100000845, item 7200000000011: ItemTax \"1,60\" is not a number"},
      {"DiscAmt", "x", true, "Order 100000846, item 7200000000011: DiscAmt \"x\" is not a number"},
      {"OrderTotal", "", true, "Order 100000846: OrderTotal \"\" is not a number"},
      {"ShippingFee", "free", false, "Order 100000845: ShippingFee \"free\" is not a number"},
      {"CreatedDate", "2014-13-05 14:07:09", true,
       "Order 100000846: CreatedDate '2014-13-05 14:07:09' is not a valid date and time"},
      {"OrderNumber", "", true, "A line of the orders file has no OrderNumber"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    DocumentsFixture f;
    // A document from an earlier run must survive the failed call untouched.
    testing::WriteText(f.inbound / "SO.xml", "the document of the last run");
    // The bad line starts as order 100000846. For first-order cases it is renumbered 100000845 and
    // loaded twice; otherwise it follows one good line of order 100000845.
    OrderLine bad = OrderLine().Set("OrderNumber", "100000846");
    (c.on_second_order ? bad : bad.Set("OrderNumber", "100000845")).Set(c.column, c.value);
    // In second-order cases the first order is valid and built before the error, so these cases
    // show that nothing is written until every order succeeds.
    f.Load({c.on_second_order ? OrderLine() : bad, bad});
    try {
      CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                       kDepositInvoiceTemplate);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    // No Invoice.xml and no new SO.xml appear.
    EXPECT_EQ(f.InboundFiles(), std::vector<std::string>{"SO.xml"});
    EXPECT_EQ(f.Inbound("SO.xml"), "the document of the last run");
    // Not even the log is archived when the call throws.
    EXPECT_TRUE(std::filesystem::is_empty(f.folders.ArchiveFolder()));
  }
}

// An empty table ends the call early: one UI message, three log lines and no inbound files, though
// the log is still archived.
TEST(StoreShipDocuments, AnEmptyOrdersTableWritesNoDocument) {
  DocumentsFixture f;
  // The UI message is expected even with unattended set.
  f.ui.unattended = true;
  CreateRetailSalesOrderInboundXML(f.ctx, f.settings, f.services, f.orders, f.lookups,
                                   kDepositInvoiceTemplate);
  EXPECT_EQ(f.ui.messages, std::vector<std::string>{"No Orders to Import"});
  EXPECT_THAT(f.Messages(), ElementsAre("function CreateRetailSalesOrderInboundXML",
                                        "Creating orders file", "No orders to import."));
  EXPECT_TRUE(f.InboundFiles().empty());
  EXPECT_TRUE(std::filesystem::exists(f.folders.ArchiveFolder() /
                                      (std::string("SO - Log - ") + kStamp + ".txt")));
}

}  // namespace
}  // namespace quorb

// The customer document built from the orders: each bill-to and ship-to customer once, with
// the SIDs the sales documents use.
#include "orders/customers_from_orders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "documents_fixture.h"
#include "support/crlf_lines.h"

namespace quorb {
namespace {

using testing::CrLfLines;
using testing::DocumentsFixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::OrderLine;

// "cust_sid|cust_id|first_name|email_addr|phone1" of every customer, in document order.
std::vector<std::string> Customers(const std::string& document) {
  // Captures, in order, the cust_sid, cust_id, first_name and email_addr of each CUSTOMER element,
  // and the phone1 of the address that must follow it after CRLF lines. Each [^>]* skips the
  // attributes in between, so the order of attributes in the document matters.
  static const std::regex customer(
      R"re(<CUSTOMER cust_sid="([^"]*)" sbs_no="1" cust_id="([^"]*)"[^>]* first_name="([^"]*)"[^>]* email_addr="([^"]*)"[^>]*>\r\n<CUST_ADDRESSS>\r\n\r\n<CUST_ADDRESS addr_no="1" phone1="([^"]*)")re");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(document.begin(), document.end(), customer);
       it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1].str() + "|" + (*it)[2].str() + "|" + (*it)[3].str() + "|" +
                    (*it)[4].str() + "|" + (*it)[5].str());
  }
  return found;
}

// The supplements of the default settings, as they follow every address.
std::string Supplements() {
  // Each customer closes its addresses and lists supplements 3 to 20 with empty values, each
  // followed by a blank CRLF line, then has empty card tags and its end tag.
  std::string text = CrLfLines({"</CUST_ADDRESSS>", "", "<CUST_SUPPLS>", ""});
  for (int udf = 3; udf <= 20; ++udf) {
    text += R"(<CUST_SUPPL udf_no=")" + std::to_string(udf) + "\" udf_value=\"\"/>\r\n\r\n";
  }
  return text + CrLfLines({"</CUST_SUPPLS>", "", "<CUST_CRDS>", "", "</CUST_CRDS>", "",
                           "</CUSTOMER>", ""});
}

TEST(CustomersFromOrders, ThreeLinesOfOneOrderGiveTheBillToAndTheShipToCustomer) {
  DocumentsFixture f;
  f.Load({OrderLine(), OrderLine().Set("ItemSid", "7200000000012"),
          OrderLine().Set("ItemSid", "7200000000021")});
  CreateRetailCustomersInboundXMLFromOrderCSV(f.ctx, f.settings, f.services, f.orders);

  // The first line gives a bill-to customer, with SID 199999999957 ending in its cust_id 57. It
  // also gives a ship-to customer, with SID 191000008459313 holding order number 100000845 and
  // ending in its cust_id 313. The two item lines of the same order add no customer. Every date is
  // the fixture clock's time.
  const std::string expected =
      CrLfLines({
          R"(<?xml version="1.0" encoding="UTF-8"?>)",
          "<DOCUMENT>",
          "<CUSTOMERS>",
          R"(<CUSTOMER cust_sid="199999999957" sbs_no="1" cust_id="57" store_no="" station="")",
          R"( status="" first_name="Ann" last_name="Lee" info1="" info2="" price_lvl="1" credit_limit="" credit_used="")",
          R"( store_credit="" accept_checks="1" detax="1" max_disc_perc="" active="1" mark1="" mark2="" udf1_date="" udf2_date="")",
          R"( created_date="2024-03-15T14:05:09" modified_date="2024-03-15T14:05:09" ref_cust_sid="" email_addr="ann@example.com" qb_id="" ar_flag="0")",
          R"( cms="0" household_code="" marketing_flag="" sec_lvl="1" cust_type="0" notes="" cms_post_date="2024-03-15T14:05:09")",
          R"( merge_cust_sid="" allow_post="0" allow_phone="0" allow_email="0" shipping_priority="" controller="0" orig_controller="1")",
          R"( last_sale_date="" check_limit="" fst_sale_date="" lst_sale_date="" lst_return_date="" lst_sale_amt="" region_name="" sector_name="")",
          R"( cust_class_name="" company_name="" title="" tax_area_name="" tax_area2_name="" createdby_sbs_no="1")",
          R"( createdby_empl_name="SYSADMIN" modifiedby_sbs_no="1" modifiedby_empl_name="SYSADMIN" primary_clerk_sbs_no="1")",
          R"( primary_clerk_name="SYSADMIN">)",
          "<CUST_ADDRESSS>",
          "",
          R"(<CUST_ADDRESS addr_no="1" phone1="555-0100" phone2=""/>)",
          "",
      }) +
      Supplements() +
      CrLfLines({
          R"(<CUSTOMER cust_sid="191000008459313" sbs_no="1" cust_id="313" store_no="" station="")",
          R"( status="" first_name="Bob" last_name="Lee" info1="" info2="" price_lvl="1" credit_limit="" credit_used="")",
          R"( store_credit="" accept_checks="1" detax="1" max_disc_perc="" active="1" mark1="" mark2="" udf1_date="" udf2_date="")",
          R"( created_date="2024-03-15T14:05:09" modified_date="2024-03-15T14:05:09" ref_cust_sid="" email_addr="" qb_id="" ar_flag="0")",
          R"( cms="0" household_code="" marketing_flag="" sec_lvl="1" cust_type="0" notes="" cms_post_date="2024-03-15T14:05:09")",
          R"( merge_cust_sid="" allow_post="0" allow_phone="0" allow_email="0" shipping_priority="" controller="0" orig_controller="1")",
          R"( last_sale_date="" check_limit="" fst_sale_date="" lst_sale_date="" lst_return_date="" lst_sale_amt="" region_name="" sector_name="")",
          R"( cust_class_name="" company_name="" title="" tax_area_name="" tax_area2_name="" createdby_sbs_no="1")",
          R"( createdby_empl_name="SYSADMIN" modifiedby_sbs_no="1" modifiedby_empl_name="SYSADMIN" primary_clerk_sbs_no="1")",
          R"( primary_clerk_name="SYSADMIN">)",
          "<CUST_ADDRESSS>",
          "",
          R"(<CUST_ADDRESS addr_no="1" phone1="555-0199" phone2=""/>)",
          "",
      }) +
      Supplements() + CrLfLines({"</CUSTOMERS>", "", "</DOCUMENT>", ""});
  EXPECT_EQ(f.Inbound("Customer.xml"), expected);
  // The archived copy must hold exactly the same text as the inbound file.
  EXPECT_EQ(f.Archived("Customer.xml"), expected);
  // The log holds only the start and exit lines.
  EXPECT_THAT(f.Messages(),
              ElementsAre("function CreateRetailCustomersInboundXMLFromOrderCSV started",
                          "function CreateRetailCustomersInboundXMLFromOrderCSV exit"));
  // Progress is expected at 3 after the three order lines.
  EXPECT_EQ(f.ui.progress_position, 3);
}

TEST(CustomersFromOrders, EachCustomerOnceInTheOrderItFirstAppears) {
  DocumentsFixture f;
  // Four lines give seven customers. The second order reuses Ann's bill-to customer but gets its
  // own ship-to customer: 191000008469313 differs from 191000008459313 only by its order number.
  // The guest bill-to with BTAddrNo 57 becomes 100000000057, separate from Ann's 199999999957.
  f.Load({
      OrderLine().Set("BTFirstName", "Ann & Jo").Set("STPhone", "555 \"home\""),
      OrderLine().Set("OrderNumber", "100000846"),  // same customer, same ship-to address id
      OrderLine()
          .Set("OrderNumber", "100000847")
          .Guest()
          .Set("BTAddrNo", "57")
          .Set("CustomerEmail", "guest@example.com"),
      OrderLine().Set("OrderNumber", "100000848").Set("CustID", "5\"7 x=\"1").Set("STAddrNo", "9"),
  });
  CreateRetailCustomersInboundXMLFromOrderCSV(f.ctx, f.settings, f.services, f.orders);
  // In the output & becomes &amp; and a double quote becomes &apos;, as the phone and the odd
  // CustID show. The CustID text is carried into the bill-to SID as given.
  EXPECT_THAT(
      Customers(f.Inbound("Customer.xml")),
      ElementsAre(
          "199999999957|57|Ann &amp; Jo|ann@example.com|555-0100",
          "191000008459313|313|Bob||555 &apos;home&apos;", "191000008469313|313|Bob||555-0199",
          "100000000057|57|Ann|guest@example.com|555-0100", "191000008479313|313|Bob||555-0199",
          // An id that is not digits cannot break out of its attribute.
          "19999999995&apos;7 x=&apos;1|5&apos;7 x=&apos;1|Ann|ann@example.com|555-0100",
          "1910000084899|9|Bob||555-0199"));
}

TEST(CustomersFromOrders, AnOrderDateThatCannotBeReadWritesNothing) {
  DocumentsFixture f;
  // The earlier Customer.xml must survive a failing run: the bad date is on the second order, yet
  // no part of the new document is written or archived.
  testing::WriteText(f.inbound / "Customer.xml", "the last run's customers");
  f.Load(
      {OrderLine(), OrderLine().Set("OrderNumber", "100000846").Set("CreatedDate", "03/05/2014")});
  try {
    CreateRetailCustomersInboundXMLFromOrderCSV(f.ctx, f.settings, f.services, f.orders);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    // The error names the order and quotes the date text exactly as read.
    EXPECT_STREQ(e.what(),
                 "Order 100000846: CreatedDate '03/05/2014' is not a valid date and time");
  }
  EXPECT_EQ(f.Inbound("Customer.xml"), "the last run's customers");
  EXPECT_TRUE(std::filesystem::is_empty(f.folders.ArchiveFolder()));
}

TEST(CustomersFromOrders, NothingWithAllCustomersOrWithoutOrders) {
  DocumentsFixture all;
  // With AllCustomers set, the builder leaves no file and no log line, not even the start message.
  all.ctx.AllCustomers = true;
  all.Load({OrderLine()});
  CreateRetailCustomersInboundXMLFromOrderCSV(all.ctx, all.settings, all.services, all.orders);
  EXPECT_TRUE(all.InboundFiles().empty());
  EXPECT_TRUE(all.log.Lines().empty());

  DocumentsFixture empty;
  // Even when unattended, an empty orders table shows No Customers to Import through the UI and
  // writes no file.
  empty.ui.unattended = true;
  CreateRetailCustomersInboundXMLFromOrderCSV(empty.ctx, empty.settings, empty.services,
                                              empty.orders);
  EXPECT_TRUE(empty.InboundFiles().empty());
  EXPECT_EQ(empty.ui.messages, std::vector<std::string>{"No Customers to Import"});
}

}  // namespace
}  // namespace quorb

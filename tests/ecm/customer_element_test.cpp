/*
 * Tests for building a customer element. AddCustomer writes a CUSTOMER element into a Document
 * from three inputs: the CustomerValues, an optional address piece and a list of supplement
 * pieces. CustomerSupplPieces derives the supplement pieces from Settings, and
 * CustomerAddressPiece renders the address line. Each piece is finished text ending in CRLF. The
 * Document puts them in order and adds the closing envelope only when it is closed.
 */
#include "ecm/customer_element.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ecm/document.h"
#include "shell/settings.h"
#include "support/crlf_lines.h"

namespace quorb {
namespace {

using testing::CrLfLines;

// The last name is already entity-escaped here, and the expected output shows it unchanged
// (`O&apos;Neil`, not `&amp;apos;`). So AddCustomer writes these values as given and does not
// escape them a second time.
CustomerValues Ann() {
  CustomerValues v;
  v.cust_sid = "199999999957";
  v.sbs_no = "1";
  v.cust_id = "57";
  v.first_name = "Ann";
  v.last_name = "O&apos;Neil";
  v.created_date = "2024-03-15T14:05:09";
  v.modified_date = "2024-03-15T14:05:10";
  v.email_addr = "ann@example.com";
  v.cms_post_date = "2024-03-15T14:05:11";
  return v;
}

TEST(CustomerElement, CustomerDocumentWithTheDefaultSettings) {
  Document doc(DocumentKind::kCustomers);
  // The one-argument address form gives address number 1 with only phone1 filled. Default Settings
  // give the 18 empty supplements for fields 3 through 20.
  AddCustomer(doc, Ann(), CustomerAddressPiece("555-0100"), CustomerSupplPieces(Settings{}));
  doc.Close();
  // Attributes that CustomerValues does not carry have fixed values, such as price_lvl 1 and the
  // SYSADMIN employee names. Each nested piece is followed by an empty line.
  EXPECT_EQ(
      doc.Text(),
      CrLfLines({
          R"(<?xml version="1.0" encoding="UTF-8"?>)",
          "<DOCUMENT>",
          "<CUSTOMERS>",
          R"(<CUSTOMER cust_sid="199999999957" sbs_no="1" cust_id="57" store_no="" station="")",
          R"( status="" first_name="Ann" last_name="O&apos;Neil" info1="" info2="" price_lvl="1" credit_limit="" credit_used="")",
          R"( store_credit="" accept_checks="1" detax="1" max_disc_perc="" active="1" mark1="" mark2="" udf1_date="" udf2_date="")",
          R"( created_date="2024-03-15T14:05:09" modified_date="2024-03-15T14:05:10" ref_cust_sid="" email_addr="ann@example.com" qb_id="" ar_flag="0")",
          R"( cms="0" household_code="" marketing_flag="" sec_lvl="1" cust_type="0" notes="" cms_post_date="2024-03-15T14:05:11")",
          R"( merge_cust_sid="" allow_post="0" allow_phone="0" allow_email="0" shipping_priority="" controller="0" orig_controller="1")",
          R"( last_sale_date="" check_limit="" fst_sale_date="" lst_sale_date="" lst_return_date="" lst_sale_amt="" region_name="" sector_name="")",
          R"( cust_class_name="" company_name="" title="" tax_area_name="" tax_area2_name="" createdby_sbs_no="1")",
          R"( createdby_empl_name="SYSADMIN" modifiedby_sbs_no="1" modifiedby_empl_name="SYSADMIN" primary_clerk_sbs_no="1")",
          R"( primary_clerk_name="SYSADMIN">)",
          "<CUST_ADDRESSS>",
          "",
          R"(<CUST_ADDRESS addr_no="1" phone1="555-0100" phone2=""/>)",
          "",
          "</CUST_ADDRESSS>",
          "",
          "<CUST_SUPPLS>",
          "",
          R"(<CUST_SUPPL udf_no="3" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="4" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="5" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="6" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="7" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="8" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="9" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="10" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="11" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="12" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="13" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="14" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="15" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="16" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="17" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="18" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="19" udf_value=""/>)",
          "",
          R"(<CUST_SUPPL udf_no="20" udf_value=""/>)",
          "",
          "</CUST_SUPPLS>",
          "",
          "<CUST_CRDS>",
          "",
          "</CUST_CRDS>",
          "",
          "</CUSTOMER>",
          "",
          "</CUSTOMERS>",
          "",
          "</DOCUMENT>",
          "",
      }));
}

// Only an exact, case-sensitive field name fills field 7: "udf7" fills nothing and "UDF21" is out
// of range. InitUDF decides between two results: all 18 pieces are written, or only the configured
// one.
TEST(CustomerElement, SupplementsFollowTheSettings) {
  // The configured value is escaped as the store's values are: the document stays well-formed.
  const std::string with_value = "<CUST_SUPPL udf_no=\"7\" udf_value=\"&apos;&lt;A&amp;B\"/>\r\n";
  const std::string empty = "<CUST_SUPPL udf_no=\"7\" udf_value=\"\"/>\r\n";
  const struct {
    bool set_customer_import;
    const char* field;
    bool init_udf;
    size_t count;
    std::string udf7;  // the piece of field 7, when there is one
  } cases[] = {
      {true, "UDF7", true, 18, with_value}, {true, "UDF7", false, 1, with_value},
      {false, "UDF7", true, 18, empty},     {false, "UDF7", false, 0, ""},
      {true, "udf7", true, 18, empty},      {true, "udf7", false, 0, ""},
      {true, "UDF21", false, 0, ""},
  };
  for (const auto& c : cases) {
    Settings s;
    s.SetCustomerImport = c.set_customer_import;
    s.SetCustomerImportField = c.field;
    // The value holds a quote, a less-than sign and an ampersand. with_value above gives the
    // escaped text the piece must contain.
    s.SetCustomerImportValue = "\"<A&B";
    s.InitUDF = c.init_udf;
    const std::vector<std::string> pieces = CustomerSupplPieces(s);
    ASSERT_EQ(pieces.size(), c.count) << c.field << c.init_udf;
    if (c.count > 0) {
      // The full set starts at field 3, so field 7 sits at index 4 (fields 3, 4, 5, 6, 7). When
      // only the configured piece is written, it is at index 0.
      EXPECT_EQ(pieces[c.count == 18 ? 4 : 0], c.udf7);
    }
  }
}

// The five-value address form adds address1, address3 and zip; address2 and phone2 stay empty.
TEST(CustomerElement, BillingAddressAndNoAddressVariants) {
  EXPECT_EQ(
      CustomerAddressPiece(
          CustomerAddress{"2", "555-0101", "1 Main St", "Springfield, IL", "62701"}),
      R"(<CUST_ADDRESS addr_no="2" phone1="555-0101" phone2="" address1="1 Main St" address2="" address3="Springfield, IL" zip="62701"/>)"
      "\r\n");

  Document doc(DocumentKind::kCustomers);
  CustomerValues v = Ann();
  v.notes = "57";
  // With no address and the empty supplements, the element is written without any CUST_ADDRESSS
  // block. This is why pieces[4] is the supplements opener right after the CUSTOMER tag.
  AddCustomer(doc, v, std::nullopt, EmptyCustomerSupplPieces());
  const std::vector<std::string>& pieces = doc.Pieces();
  EXPECT_THAT(pieces[3], ::testing::HasSubstr(R"( notes="57" )"));
  EXPECT_EQ(pieces[4], "<CUST_SUPPLS>\r\n");
  // The document is never closed, so this count holds no closing envelope pieces.
  EXPECT_EQ(pieces.size(), 3u + 1 + 1 + 18 + 1 + 2 + 1);
}

}  // namespace
}  // namespace quorb

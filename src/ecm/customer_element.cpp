/*
 * Builds the text of CUSTOMER elements for customer documents and appends them to a Document. The
 * start tag and the address and supplement pieces are each made by StartTag from name and value
 * pairs, with most attributes fixed. AddCustomer then adds, in order, the start tag, the optional
 * address collection, the supplements, an always empty card collection and the end tag.
 */
#include "ecm/customer_element.h"

#include "ecm/document.h"
#include "ecm/escape_xml_text.h"
#include "ecm/tag_writer.h"
#include "shell/settings.h"

namespace quorb {

using ecm_internal::StartTag;

namespace {

// User-defined fields 3 through 20 inclusive, so eighteen supplement pieces at most.
constexpr int kFirstUdf = 3;
constexpr int kLastUdf = 20;

// One self-closing CUST_SUPPL line ending in CRLF, e.g. udf 7 with value "VIP" gives udf_no="7"
// udf_value="VIP".
std::string SupplPiece(int udf_no, const std::string& value) {
  return StartTag("<CUST_SUPPL", {{{"udf_no", std::to_string(udf_no)}, {"udf_value", value}}}) +
         "/>\r\n";
}

}  // namespace

// The attributes come in ten groups in a fixed order. The ten values from `v` are inserted as
// given, and every other attribute is a constant, e.g. price_lvl "1", active "1" and SYSADMIN as
// the employee names.
std::string CustomerStartTag(const CustomerValues& v) {
  return StartTag("<CUSTOMER",
                  {
                      {{"cust_sid", v.cust_sid},
                       {"sbs_no", v.sbs_no},
                       {"cust_id", v.cust_id},
                       {"store_no", ""},
                       {"station", ""}},
                      {{"status", ""},
                       {"first_name", v.first_name},
                       {"last_name", v.last_name},
                       {"info1", ""},
                       {"info2", ""},
                       {"price_lvl", "1"},
                       {"credit_limit", ""},
                       {"credit_used", ""}},
                      {{"store_credit", ""},
                       {"accept_checks", "1"},
                       {"detax", "1"},
                       {"max_disc_perc", ""},
                       {"active", "1"},
                       {"mark1", ""},
                       {"mark2", ""},
                       {"udf1_date", ""},
                       {"udf2_date", ""}},
                      {{"created_date", v.created_date},
                       {"modified_date", v.modified_date},
                       {"ref_cust_sid", ""},
                       {"email_addr", v.email_addr},
                       {"qb_id", ""},
                       {"ar_flag", "0"}},
                      {{"cms", "0"},
                       {"household_code", ""},
                       {"marketing_flag", ""},
                       {"sec_lvl", "1"},
                       {"cust_type", "0"},
                       {"notes", v.notes},
                       {"cms_post_date", v.cms_post_date}},
                      {{"merge_cust_sid", ""},
                       {"allow_post", "0"},
                       {"allow_phone", "0"},
                       {"allow_email", "0"},
                       {"shipping_priority", ""},
                       {"controller", "0"},
                       {"orig_controller", "1"}},
                      {{"last_sale_date", ""},
                       {"check_limit", ""},
                       {"fst_sale_date", ""},
                       {"lst_sale_date", ""},
                       {"lst_return_date", ""},
                       {"lst_sale_amt", ""},
                       {"region_name", ""},
                       {"sector_name", ""}},
                      {{"cust_class_name", ""},
                       {"company_name", ""},
                       {"title", ""},
                       {"tax_area_name", ""},
                       {"tax_area2_name", ""},
                       {"createdby_sbs_no", "1"}},
                      {{"createdby_empl_name", "SYSADMIN"},
                       {"modifiedby_sbs_no", "1"},
                       {"modifiedby_empl_name", "SYSADMIN"},
                       {"primary_clerk_sbs_no", "1"}},
                      {{"primary_clerk_name", "SYSADMIN"}},
                  }) +
         ">";
}

// The address number is always "1" here, whatever addresses the customer already has.
std::string CustomerAddressPiece(const std::string& phone1) {
  return StartTag("<CUST_ADDRESS", {{{"addr_no", "1"}, {"phone1", phone1}, {"phone2", ""}}}) +
         "/>\r\n";
}

// Takes `addr_no` from the caller, so a telephone match on address 3 writes to address 3. phone2
// and address2 are always empty.
std::string CustomerAddressPiece(const CustomerAddress& a) {
  return StartTag("<CUST_ADDRESS", {{{"addr_no", a.addr_no},
                                     {"phone1", a.phone1},
                                     {"phone2", ""},
                                     {"address1", a.address1},
                                     {"address2", ""},
                                     {"address3", a.address3},
                                     {"zip", a.zip}}}) +
         "/>\r\n";
}

// Case by case: SetCustomerImport on with field "UDF7" gives udf 7 the escaped value. The other
// seventeen are written empty only when InitUDF is on; with it off the result has one piece. The
// comparison is exact, so "udf7" or "UDF07" matches no field, and with SetCustomerImport off and
// InitUDF off the result is empty.
std::vector<std::string> CustomerSupplPieces(const Settings& settings) {
  std::vector<std::string> pieces;
  for (int udf = kFirstUdf; udf <= kLastUdf; ++udf) {
    // Only one field can match, because each udf number builds a different name.
    if (settings.SetCustomerImport &&
        settings.SetCustomerImportField == "UDF" + std::to_string(udf)) {
      // A setting is text from outside the program like the store's values: "<&" must not
      // break the document.
      pieces.push_back(SupplPiece(udf, EscapeXMLText(settings.SetCustomerImportValue)));
    } else if (settings.InitUDF) {
      pieces.push_back(SupplPiece(udf, ""));
    }
  }
  return pieces;
}

// Unlike CustomerSupplPieces, the settings are never read: always all eighteen pieces, in order
// from 3 to 20.
std::vector<std::string> EmptyCustomerSupplPieces() {
  std::vector<std::string> pieces;
  for (int udf = kFirstUdf; udf <= kLastUdf; ++udf) pieces.push_back(SupplPiece(udf, ""));
  return pieces;
}

// Every piece is added in order, so the start tag must come first and the end tag last.
void AddCustomer(Document& document, const CustomerValues& values,
                 const std::optional<std::string>& address_piece,
                 const std::vector<std::string>& suppl_pieces) {
  document.Add(CustomerStartTag(values));
  // With no address piece the whole address collection is left out, not written empty.
  if (address_piece) {
    document.Add("<CUST_ADDRESSS>\r\n");
    document.Add(*address_piece);
    document.Add("</CUST_ADDRESSS>\r\n");
  }
  // The supplement collection is always written, even when `suppl_pieces` is empty.
  document.Add("<CUST_SUPPLS>\r\n");
  for (const std::string& piece : suppl_pieces) document.Add(piece);
  document.Add("</CUST_SUPPLS>\r\n");
  // The card collection is always written and always empty.
  document.Add("<CUST_CRDS>\r\n");
  document.Add("</CUST_CRDS>\r\n");
  document.Add("</CUSTOMER>\r\n");
}

}  // namespace quorb

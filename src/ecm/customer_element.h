// The CUSTOMER element of customer documents (Customer.xml): its start tag, its address,
// supplement, card collections and end tag, one piece each.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorb {

class Document;
struct Settings;

// The variable attributes of a CUSTOMER start tag; every other attribute is the template's
// constant. Texts go in as given: escape values from the web store first.
struct CustomerValues {
  std::string cust_sid;
  std::string sbs_no;
  std::string cust_id;
  std::string first_name;
  std::string last_name;
  std::string created_date;  // date-time texts
  std::string modified_date;
  std::string email_addr;
  std::string notes;
  std::string cms_post_date;
};

// The start tag, over ten lines, ending in ">".
std::string CustomerStartTag(const CustomerValues& values);

// The usual address piece: CUST_ADDRESS with addr_no "1", the telephone and an empty phone2.
std::string CustomerAddressPiece(const std::string& phone1);
// The address piece carrying a whole billing address (customers imported from the store).
struct CustomerAddress {
  std::string addr_no = "1";
  std::string phone1;
  std::string address1;
  std::string address3;
  std::string zip;
};
std::string CustomerAddressPiece(const CustomerAddress& address);

// The supplement pieces for the user-defined fields 3 to 20 by the settings: the field that
// SetCustomerImport names exactly ("UDF" and its number, upper case) gets
// SetCustomerImportValue unchanged; the others are written empty when InitUDF is on and left
// out when it is off.
std::vector<std::string> CustomerSupplPieces(const Settings& settings);
// All eighteen supplements with empty values, whatever the settings say.
std::vector<std::string> EmptyCustomerSupplPieces();

// Adds a whole CUSTOMER element: the start tag, the address collection holding
// `address_piece` (no collection at all when it is nullopt), the supplements, the empty card
// collection and the end tag.
void AddCustomer(Document& document, const CustomerValues& values,
                 const std::optional<std::string>& address_piece,
                 const std::vector<std::string>& suppl_pieces);

}  // namespace quorb

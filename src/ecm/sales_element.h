// The sales document elements: SO (sales orders) and INVOICE (invoices) with their bill-to and
// ship-to customers, fees, the invoice tender, the sales order deposit and history, and items.
// An element is written as one piece from its start tag to its last item, followed by the two
// closing pieces. Builders that assemble an element bit by bit take its head and its items
// separately.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorb {

class Document;

enum class SalesKind { kSalesOrder, kInvoice };

// The variable attributes of the SO or INVOICE start tag. Texts go in as given: escape
// values from the web store first.
struct SalesHeader {
  std::string doc_sid;  // so_sid or invc_sid
  std::string sbs_no;
  std::string store_no;
  std::string doc_no;  // so_no or invc_no
  std::string cust_sid;
  std::string shipto_cust_sid;
  std::string cust_po_no;
  std::string disc_perc;
  std::string disc_amt;
  std::string created_date;  // date-time texts
  std::string modified_date;
  std::string note;
  std::string cms_post_date;
  std::string pkg_no;
  std::string empl_sbs_no;
  std::string modifiedby_sbs_no;
  std::string createdby_sbs_no;
  std::string clerk_sbs_no;
};

// A bill-to (CUSTOMER) or ship-to (SHIPTO_CUSTOMER) customer inside a sales element.
struct DocumentCustomer {
  std::string cust_sid;
  std::string cust_id;
  std::string first_name;
  std::string last_name;
  std::string info1;  // the customer kind marker
  std::string modified_date;
  std::string sbs_no;
  std::string address1;
  std::string address2;
  std::string address3;  // city, comma, space and state
  std::string zip;
  std::string phone1;
  std::string country_name;
};

struct Fee {
  std::string fee_type;
  std::string tax_perc;
  std::string tax_incl;
  std::string amt;
  std::string fee_name;
};
// The store-ship shipping fee: fee_type "9", tax included, named "Shipng".
Fee ShippingFee(std::string tax_perc, std::string amt);
// Another fee of a Retail Pro fee type, without tax.
Fee OtherFee(std::string fee_type, std::string amt, std::string fee_name);

// The deposit of a sales order paid in part by gift voucher.
struct Deposit {
  std::string invc_sid;  // the deposit invoice's SID
  std::string created_date;
};

struct SalesElement {
  SalesKind kind = SalesKind::kSalesOrder;
  SalesHeader header;
  DocumentCustomer bill_to;
  DocumentCustomer ship_to;
  std::vector<Fee> fees;           // the shipping fee first
  std::string tender_amount;       // invoices: taken and amt of the one tender (money text)
  std::optional<Deposit> deposit;  // sales orders: SO_DEPST and SO_HIST
};

struct SalesItem {
  std::string item_pos;  // also orig_item_pos
  std::string item_sid;
  std::string orig_price;
  std::string price;
  std::string cost;
  std::string tax_perc;
  std::string tax_amt;
  std::string qty;  // qty of an invoice item, ord_qty of a sales order item
  std::string item_note3;
  std::string item_note4;
  std::string item_note5;
  std::string item_note6;
  std::string empl_sbs_no;
};

// The element from its start tag up to and including the line of the opening items tag.
std::string SalesHead(const SalesElement& element);
// One item: its start tag over twelve lines and its end tag, without a line break after it,
// so the next item follows on the same line.
std::string SalesItemText(SalesKind kind, const SalesItem& item);
// "</SO_ITEMS>\r\n", "</SO>\r\n" or "</INVC_ITEMS>\r\n", "</INVOICE>\r\n".
std::vector<std::string> SalesClosingPieces(SalesKind kind);

// Adds a whole element to a document: `body` (the head and the items) as one piece, then
// the closing pieces.
void AddSales(Document& document, SalesKind kind, std::string body);

}  // namespace quorb

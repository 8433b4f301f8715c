/*
 * Fills the shared SalesElement and SalesItem shapes from EDI order values and hands them to
 * SalesHead and SalesItemText with SalesKind::kSalesOrder. Both customers start from the same
 * EdiCustomer base and then take their own bill-to or ship-to fields.
 */
#include "ecm/edi_sales_order.h"

#include "ecm/sales_element.h"
#include "formats/value_formats.h"

namespace quorb {

namespace {

// The customer attributes both customers share in EDI sales orders.
DocumentCustomer EdiCustomer(const EdiOrderValues& order) {
  // Only the date and the subsidiary are set here; info1 and phone1 are left as DocumentCustomer
  // starts them.
  DocumentCustomer c;
  c.modified_date = order.Created;
  c.sbs_no = "2";
  return c;
}

}  // namespace

std::string EdiSalesOrderHead(const EdiOrderValues& order, std::string_view sbs_no) {
  SalesElement e;
  e.kind = SalesKind::kSalesOrder;
  SalesHeader& h = e.header;
  h.doc_sid = order.DocSid;
  h.sbs_no = sbs_no;
  h.store_no = order.SellFromStore;
  h.doc_no = order.DocNo;
  h.cust_sid = order.CustSid;
  h.shipto_cust_sid = order.ShipToSid;
  h.disc_perc = FormatMoney(order.DiscPerc);
  h.disc_amt = FormatMoney(order.DiscAmt);
  // All three header dates take the order's creation text.
  h.created_date = h.modified_date = h.cms_post_date = order.Created;
  h.empl_sbs_no = h.modifiedby_sbs_no = h.createdby_sbs_no = h.clerk_sbs_no = "2";

  e.bill_to = EdiCustomer(order);
  e.bill_to.cust_sid = order.CustSid;
  e.bill_to.cust_id = order.CustId;
  e.bill_to.first_name = order.BTFirstName;
  e.bill_to.last_name = order.BTLastName;
  e.bill_to.address1 = order.BTAddress1;
  e.bill_to.address2 = order.BTAddress2;
  e.bill_to.address3 = order.BillToCityState;
  e.bill_to.zip = order.BTZip;
  e.bill_to.country_name = order.BTCountry;

  e.ship_to = EdiCustomer(order);
  e.ship_to.cust_sid = order.ShipToSid;
  e.ship_to.cust_id = order.ShipToId;
  e.ship_to.first_name = order.STFirstName;
  e.ship_to.last_name = order.STLastName;
  e.ship_to.address1 = order.STAddress1;
  e.ship_to.address2 = order.STAddress2;
  e.ship_to.address3 = order.ShipToCityState;
  e.ship_to.zip = order.STZip;
  e.ship_to.country_name = order.STCountry;

  // The web store's shipping amount as it is, without tax.
  e.fees.push_back(Fee{"9", "0", "0", FormatMoney(order.ShippingFee), "Shipng"});
  // The fee above is built directly rather than through ShippingFee, which would mark it
  // tax-included; here its tax percentage and tax-included fields are both "0".
  return SalesHead(e);
}

std::string EdiSalesOrderItem(const EdiOrderValues& order, const EdiLineValues& line,
                              std::string_view empl_sbs_no) {
  SalesItem i;
  i.item_pos = std::to_string(line.LinePos);
  i.item_sid = line.ItemSid;
  // The list price and the selling price are the same formatted value.
  i.orig_price = i.price = FormatMoney(line.Price);
  i.cost = line.Cost;
  // The tax percentage is a fixed text, while the tax amount comes from the line's unit tax.
  i.tax_perc = "0.00";
  i.tax_amt = FormatMoney(line.UnitTax);
  i.qty = FormatQuantity(line.Qty);
  i.item_note3 = line.CouponCode;
  i.item_note6 = order.ShippingMethod;
  i.empl_sbs_no = empl_sbs_no;
  return SalesItemText(SalesKind::kSalesOrder, i);
}

}  // namespace quorb

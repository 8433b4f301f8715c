// The values of a web order and of its lines as the EDI documents (drop-ship and
// two-subsidiary sales orders and purchase orders) carry them. Texts are ready for an
// attribute: everything from the orders file is escaped; numbers are formatted where they
// are written.
#pragma once

#include <string>

namespace quorb {

struct EdiOrderValues {
  std::string OrderNumber;  // as in the file, for the log and the lookups
  std::string DocSid;       // SbsNo + order number
  std::string DocNo;        // SoPrefix + order number
  std::string SellFromStore;
  std::string CustId;     // CustID, or BTAddrNo for a guest
  std::string CustSid;    // SbsNo "999999999" CustID, or SbsNo "000000000" BTAddrNo
  std::string ShipToId;   // STAddrNo
  std::string ShipToSid;  // SbsNo "9" OrderNumber "9" STAddrNo
  std::string BTFirstName, BTLastName, BTAddress1, BTAddress2, BTZip, BTCountry;
  std::string BillToCityState;  // "city, state"
  std::string STFirstName, STLastName, STAddress1, STAddress2, STZip, STCountry;
  std::string ShipToCityState;  // "city, state"
  std::string ShipToCityCode;   // "city, XX" with the state's postal code
  std::string ShippingMethod;
  std::string Created;  // date-time text
  double ShippingFee = 0;
  double DiscAmt = 0;
  double DiscPerc = 0;
};

struct EdiLineValues {
  int LinePos = 0;  // 1 for the order's first line; every line walked counts
  std::string ItemSid;
  double Qty = 0;
  double Price = 0;
  std::string Cost;  // the text of the file, not put into a fixed number of decimals
  double UnitTax = 0;
  std::string CouponCode;
};

}  // namespace quorb

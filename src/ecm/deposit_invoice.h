// The deposit invoice that books the gift-voucher part of a sales order: a text template
// (the memDepInvc memo of the main window holds the text actually used, filled with this
// default) whose $...$ placeholders are replaced by the order's values.
#pragma once

#include <string>
#include <string_view>

namespace quorb {

// The default template: one INVOICE element without items, lines joined by CR LF, no line
// break at the end.
extern const std::string_view kDepositInvoiceTemplate;

// The values of the placeholders, named as in the template.
struct DepositInvoiceValues {
  std::string InvcSID;
  std::string SbsNo;
  std::string StoreNo;
  std::string InvcNo;
  std::string CustSid;
  std::string sCustSid;
  std::string SoNo;
  std::string SoSid;
  std::string CNow;
  std::string MNow;
  std::string FeeAmt;
  std::string GCAmount;
  std::string GCNo;
  std::string FName;
  std::string LName;
  std::string sFName;
  std::string sLName;
  std::string CustId;
  std::string sCustID;
};

// The template with every placeholder replaced by its value. Placeholders are found in the
// template text only: a value that itself looks like a placeholder is written as it is.
std::string FillDepositInvoice(std::string_view template_text, const DepositInvoiceValues& v);

}  // namespace quorb

#include "orders/order_lookups.h"

#include "backoffice/database.h"
#include "backoffice/text_helpers.h"
#include "formats/number_text.h"
#include "formats/text.h"

namespace quorb {

DatabaseOrderLookups::DatabaseOrderLookups(Database& database)
    : qry_(database.qry),
      qrySystemSid_(std::make_unique<Query>(database.ors_custom(), "qrySystemSid")) {}

DatabaseOrderLookups::~DatabaseOrderLookups() = default;

bool DatabaseOrderLookups::InvoiceExists(int sbs_no, std::string_view invc_sid) {
  const auto sid = SidText(invc_sid);
  if (!sid) return false;
  return !OpenQuery(qry_, "select invc_no from invoice where sbs_no=:SbsNo and invc_sid=:InvcSid",
                    {{"SbsNo", std::to_string(sbs_no)}, {"InvcSid", *sid}})
              .Empty();
}

bool DatabaseOrderLookups::SalesOrderExists(int sbs_no, std::string_view so_sid) {
  const auto sid = SidText(so_sid);
  if (!sid) return false;
  return !OpenQuery(qry_, "select so_no from so where sbs_no=:SbsNo and so_sid=:SoSid",
                    {{"SbsNo", std::to_string(sbs_no)}, {"SoSid", *sid}})
              .Empty();
}

std::optional<std::string> DatabaseOrderLookups::MappedCustomerSid(int sbs_no,
                                                                   std::string_view cust_id) {
  const Rows& rows =
      OpenQuery(qry_, "select * from tov_web_mage_cust where sbsNo=:SbsNo and mageCustID=:CustID",
                {{"SbsNo", std::to_string(sbs_no)}, {"CustID", std::string(cust_id)}});
  if (rows.Empty()) return std::nullopt;
  return rows.Value(0, "RPCustSId");
}

bool DatabaseOrderLookups::IsStoreItem(int sbs_no, std::string_view item_sid) {
  const auto sid = SidText(item_sid);
  if (!sid) return false;
  return !OpenQuery(qry_,
                    "select drop_ship from tov_web where tov_web.item_sid = :ItemSid and "
                    "sbs_no=:SbsNo and sendtoweb=1 and drop_ship=0",
                    {{"ItemSid", *sid}, {"SbsNo", std::to_string(sbs_no)}})
              .Empty();
}

std::optional<std::string> DatabaseOrderLookups::RetailProFeeName(std::string_view web_fee_name) {
  const Rows& rows = OpenQuery(qry_, "select rprofee from tov_web_fee_map where magfee=:MagFee",
                               {{"MagFee", std::string(web_fee_name)}});
  if (rows.Empty()) return std::nullopt;
  return rows.Value(0, "rprofee");
}

std::optional<long long> DatabaseOrderLookups::FeeType(int sbs_no, std::string_view fee_name) {
  // Compared exactly: with LIKE, a "%" or "_" in a fee name would match other fees.
  const Rows& rows =
      OpenQuery(qry_,
                "select fee_type from pos_fee_type where sbs_no=:SbsNo and UPPER(fee_name) = "
                ":FeeName",
                {{"SbsNo", std::to_string(sbs_no)}, {"FeeName", ToUpper(fee_name)}});
  if (rows.Empty()) return std::nullopt;
  return ParseInteger(rows.Value(0, "fee_type"));
}

std::optional<double> DatabaseOrderLookups::ItemCost(int sbs_no, std::string_view item_sid) {
  const auto sid = SidText(item_sid);
  if (!sid) return std::nullopt;
  const Rows& rows =
      OpenQuery(qry_, "select cost from invn_sbs where item_sid=:ItemSid and sbs_no=:SbsNo",
                {{"ItemSid", *sid}, {"SbsNo", std::to_string(sbs_no)}});
  if (rows.Empty()) return std::nullopt;
  // A cost left empty counts as 0, as the back office reads it.
  return ParseDecimal(rows.At(0, 0)).value_or(0.0);
}

std::string DatabaseOrderLookups::NewSid() {
  return GetNewSid(*qrySystemSid_);
}

}  // namespace quorb

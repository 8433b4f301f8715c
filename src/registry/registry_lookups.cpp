/*
 * Answers the registry runs' questions from the back-office database with bound values, and each
 * lookup reads only the first row of its result. DatabaseRegistryLookups keeps a reference to the
 * Database and draws new SIDs from a separate query. RegistryExportLookups streams customers
 * through database_.ors(). Its registries query is opened on a Query the caller hands in, so that
 * method touches no member.
 */
#include "registry/registry_lookups.h"

#include <vector>

#include "backoffice/database.h"
#include "backoffice/query.h"
#include "backoffice/rows.h"

namespace quorb {

namespace {

// The order by cust_sid is what makes row 0 the lowest SID when several customers of the
// subsidiary hold the same web id in notes.
constexpr const char* kCustomerByWebId =
    "select cust_sid, first_name, last_name from customer "
    "where notes = :WebId and sbs_no = :SbsNo order by cust_sid";
constexpr const char* kRegistryByWebId =
    "select so_sid from so where pkg_no = :WebId and sbs_no = :SbsNo order by so_sid";

// The joins are those of the customer list the store has always been sent: a customer with
// an e-mail but no first address is still sent. Only the four written columns are fetched.
constexpr const char* kCustomersWithEmail =
    "select customer.cust_sid, customer.first_name, customer.last_name, customer.email_addr "
    "from customer\n"
    "left join cust_company on cust_company.company_id = customer.company_id\n"
    "left join cust_address on cust_address.cust_sid = customer.cust_sid and "
    "cust_address.addr_no = 1\n"
    "where length(customer.email_addr) > 0\n"
    "order by customer.cust_sid";

// The left join keeps a registry without items as one row with null item columns. NULLS LAST puts
// items without a position or SID after the positioned ones of the same so_sid. registryComment is
// a constant empty column.
constexpr const char* kRegistries =
    "select \n"
    "so.cust_sid, \n"
    "so_item.item_sid, \n"
    "so_item.ord_qty, \n"
    "'' as registryComment, \n"
    "so.so_sid,\n"
    "so.cust_po_no as RegistryType, \n"
    "so.note as RegistryName \n"
    "from so\n"
    "left join so_item on so.so_sid = so_item.so_sid \n"
    "where (so.so_type = 3 or so.so_type = 4) and so.sbs_no = :sbsNo\n"
    "order by so.so_sid, so_item.item_pos NULLS LAST, so_item.item_sid NULLS LAST";

}  // namespace

// sbs_no is bound as its decimal text. Only row 0 is read, and an empty result gives nullopt.
std::optional<RegistryCustomer> DatabaseRegistryLookups::CustomerByWebId(int sbs_no,
                                                                         std::string_view web_id) {
  const Rows& rows = OpenQuery(database_.qry, kCustomerByWebId,
                               {{"WebId", std::string(web_id)}, {"SbsNo", std::to_string(sbs_no)}});
  if (rows.Empty()) return std::nullopt;
  return RegistryCustomer{rows.Value(0, "cust_sid"), rows.Value(0, "first_name"),
                          rows.Value(0, "last_name")};
}

// Same shape as CustomerByWebId, but it returns only so_sid. A non-empty result means the registry
// was sent before and its order gets updated.
std::optional<std::string> DatabaseRegistryLookups::RegistrySoSid(int sbs_no,
                                                                  std::string_view web_id) {
  const Rows& rows = OpenQuery(database_.qry, kRegistryByWebId,
                               {{"WebId", std::string(web_id)}, {"SbsNo", std::to_string(sbs_no)}});
  if (rows.Empty()) return std::nullopt;
  return rows.Value(0, "so_sid");
}

// Uses qry_ors_custom, not the qry the lookups open.
std::string DatabaseRegistryLookups::NewSid() {
  return GetNewSid(database_.qry_ors_custom);
}

// Columns are read by position, 0 to 3, in the select's order. row.at throws std::out_of_range if
// a row comes back shorter.
void RegistryExportLookups::ForEachCustomerWithEmail(
    const std::function<void(const RegistryExportCustomer&)>& on_customer) {
  database_.ors().ForEachRow(kCustomersWithEmail, {}, [&](const std::vector<std::string>& row) {
    on_customer(RegistryExportCustomer{row.at(0), row.at(1), row.at(2), row.at(3)});
  });
}

// Static: it binds only sbsNo and opens the caller's query.
const Rows& RegistryExportLookups::OpenRegistries(Query& qryRegistries, int sbs_no) {
  return OpenQuery(qryRegistries, kRegistries, {{"sbsNo", std::to_string(sbs_no)}});
}

}  // namespace quorb

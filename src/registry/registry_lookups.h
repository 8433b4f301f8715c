// What the registry runs ask the back office, one narrow question each, with the values
// bound, never pasted into a statement. The web ids are compared as text with the columns
// that hold them (a customer's notes, a sales order's pkg_no).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorb {

class Database;
class Query;
class Rows;

// A back-office customer as the registry documents name it.
struct RegistryCustomer {
  std::string cust_sid;
  std::string first_name;
  std::string last_name;
};

// The questions of the two registry imports. An interface, so that the document builders are
// tested with fixed SIDs; the program asks the database.
class RegistryLookups {
 public:
  virtual ~RegistryLookups() = default;
  // The customer of the subsidiary whose notes hold web customer `web_id` (the lowest SID
  // when there are several); nullopt when there is none.
  virtual std::optional<RegistryCustomer> CustomerByWebId(int sbs_no, std::string_view web_id) = 0;
  // The SID of the subsidiary's sales order whose pkg_no holds web registry `web_id` (the
  // lowest when there are several); nullopt when there is none.
  virtual std::optional<std::string> RegistrySoSid(int sbs_no, std::string_view web_id) = 0;
  // A new back-office SID.
  virtual std::string NewSid() = 0;
};

// The questions on the database: lookups on the main connection with qry, new SIDs with
// qry_ors_custom on the second one. Each throws DatabaseError when its statement fails.
class DatabaseRegistryLookups final : public RegistryLookups {
 public:
  explicit DatabaseRegistryLookups(Database& database) : database_(database) {}

  std::optional<RegistryCustomer> CustomerByWebId(int sbs_no, std::string_view web_id) override;
  std::optional<std::string> RegistrySoSid(int sbs_no, std::string_view web_id) override;
  std::string NewSid() override;

 private:
  Database& database_;
};

// A customer of the registry customers export.
struct RegistryExportCustomer {
  std::string cust_sid;
  std::string first_name;
  std::string last_name;
  std::string email;
};

// The questions of the registry exports.
class RegistryExportLookups {
 public:
  explicit RegistryExportLookups(Database& database) : database_(database) {}

  // Every back-office customer with an e-mail address, of every subsidiary, ordered by SID,
  // handed to `on_customer` one at a time as the rows arrive (there may be 10^5 of them).
  // Throws DatabaseError, and what `on_customer` throws.
  void ForEachCustomerWithEmail(
      const std::function<void(const RegistryExportCustomer&)>& on_customer);

  // Opens `qryRegistries` afresh on the registries of subsidiary `sbs_no` (sales orders of
  // type 3 or 4): one row per item, or one row with an empty item and quantity for a
  // registry without items, ordered by registry and item position. Columns cust_sid,
  // item_sid, ord_qty, registryComment (always empty), so_sid, RegistryType (cust_po_no) and
  // RegistryName (note). Throws DatabaseError; the query is then closed.
  static const Rows& OpenRegistries(Query& qryRegistries, int sbs_no);

 private:
  Database& database_;
};

}  // namespace quorb

// What the store-ship builder asks the back office, one narrow question each, so the builder
// never holds SQL and the questions can later be answered in bulk. Values from the orders
// file reach the database only as bound parameters; a SID that is not a decimal integer names
// no row and is not looked up at all.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorb {

class Database;
class Query;

class OrderLookups {
 public:
  virtual ~OrderLookups() = default;

  // Whether the back office holds the invoice or sales order of that SID in the subsidiary.
  virtual bool InvoiceExists(int sbs_no, std::string_view invc_sid) = 0;
  virtual bool SalesOrderExists(int sbs_no, std::string_view so_sid) = 0;
  // The back-office customer SID of a web customer from the mapping table; nullopt when
  // the customer is not mapped.
  virtual std::optional<std::string> MappedCustomerSid(int sbs_no, std::string_view cust_id) = 0;
  // Whether the item is on the web store and ships from the store (not drop-ship).
  virtual bool IsStoreItem(int sbs_no, std::string_view item_sid) = 0;
  // The back-office fee name mapped to a web fee name; nullopt when the web name is not
  // mapped (an empty text when it is mapped to nothing).
  virtual std::optional<std::string> RetailProFeeName(std::string_view web_fee_name) = 0;
  // The fee type number of a back-office fee name in the subsidiary, the names compared in
  // upper case and exactly (no wildcards); nullopt when there is none.
  virtual std::optional<long long> FeeType(int sbs_no, std::string_view fee_name) = 0;
  // The item's cost in the subsidiary; nullopt when the item has no row there.
  virtual std::optional<double> ItemCost(int sbs_no, std::string_view item_sid) = 0;
  // A new back-office SID (the deposit invoice's).
  virtual std::string NewSid() = 0;
};

// The lookups on the back-office database: on the main connection with the reusable query
// qry (each question replaces the previous one), new SIDs with qrySystemSid on the second
// connection. Every question throws DatabaseError when its statement fails.
class DatabaseOrderLookups final : public OrderLookups {
 public:
  explicit DatabaseOrderLookups(Database& database);
  ~DatabaseOrderLookups() override;

  bool InvoiceExists(int sbs_no, std::string_view invc_sid) override;
  bool SalesOrderExists(int sbs_no, std::string_view so_sid) override;
  std::optional<std::string> MappedCustomerSid(int sbs_no, std::string_view cust_id) override;
  bool IsStoreItem(int sbs_no, std::string_view item_sid) override;
  std::optional<std::string> RetailProFeeName(std::string_view web_fee_name) override;
  std::optional<long long> FeeType(int sbs_no, std::string_view fee_name) override;
  std::optional<double> ItemCost(int sbs_no, std::string_view item_sid) override;
  std::string NewSid() override;

 private:
  Query& qry_;
  std::unique_ptr<Query> qrySystemSid_;
};

}  // namespace quorb

// What the store-ship builder asks the back office, one narrow question each, so the builder
// never holds SQL and the questions can later be answered in bulk. Values from the orders
// file reach the database only as bound parameters; a SID that is not a decimal integer names
// no row and is not looked up at all.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backoffice/connection.h"

namespace quorb {

class Database;
class Query;

// What a builder will ask about: the keys of every row of its orders file.
struct OrderKeys {
  bool invoices = false;               // documents are looked up as invoices, not sales orders
  std::vector<std::string> doc_sids;   // invoices or sales orders
  std::vector<std::string> cust_ids;   // web customers of the mapping table
  std::vector<std::string> item_sids;  // whether each ships from the store, and its cost
};

class OrderLookups {
 public:
  virtual ~OrderLookups() = default;

  // Told before the questions what they will be about, the lookups may answer them from a
  // few set-based queries for the whole file instead of one query each, until Forget or the
  // next Expect. Questions about other keys are answered all the same. Never throws: what it
  // cannot read is asked one by one.
  virtual void Expect(int /*sbs_no*/, const OrderKeys& /*keys*/) {}
  // Drops what Expect read ahead: the back office may have changed since (ECM has run).
  virtual void Forget() {}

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

// Lookups told what to expect for as long as the guard lives (Expect, then Forget).
class ExpectedKeys {
 public:
  ExpectedKeys(OrderLookups& lookups, int sbs_no, const OrderKeys& keys) : lookups_(lookups) {
    lookups_.Expect(sbs_no, keys);
  }
  ~ExpectedKeys() { lookups_.Forget(); }
  ExpectedKeys(const ExpectedKeys&) = delete;
  ExpectedKeys& operator=(const ExpectedKeys&) = delete;

 private:
  OrderLookups& lookups_;
};

// The lookups on the back-office database: on the main connection with the reusable query
// qry (each question replaces the previous one), new SIDs with qrySystemSid on the second
// connection. The keys expected are read a thousand to a query (bound, SIDs as integers); the
// fee map and the subsidiary's fee types, small tables, are read whole once. Every question
// that needs a statement throws DatabaseError when it fails.
class DatabaseOrderLookups final : public OrderLookups {
 public:
  explicit DatabaseOrderLookups(Database& database);
  ~DatabaseOrderLookups() override;

  void Expect(int sbs_no, const OrderKeys& keys) override;
  void Forget() override;

  bool InvoiceExists(int sbs_no, std::string_view invc_sid) override;
  bool SalesOrderExists(int sbs_no, std::string_view so_sid) override;
  std::optional<std::string> MappedCustomerSid(int sbs_no, std::string_view cust_id) override;
  bool IsStoreItem(int sbs_no, std::string_view item_sid) override;
  std::optional<std::string> RetailProFeeName(std::string_view web_fee_name) override;
  std::optional<long long> FeeType(int sbs_no, std::string_view fee_name) override;
  std::optional<double> ItemCost(int sbs_no, std::string_view item_sid) override;
  std::string NewSid() override;

 private:
  // Answers read ahead for subsidiary `sbs_no`: for each key asked about, whether the back
  // office has it (and its value).
  template <typename Value>
  struct Answers {
    int sbs_no = 0;
    std::unordered_map<std::string, std::optional<Value>> of;
    const std::optional<Value>* Find(int sbs, const std::string& key) const {
      if (sbs != sbs_no) return nullptr;
      const auto found = of.find(key);
      return found == of.end() ? nullptr : &found->second;
    }
  };

  Query& qry_;
  std::unique_ptr<Query> qrySystemSid_;
  Answers<bool> documents_;  // of the kind last expected
  bool invoices_ = false;
  Answers<std::string> customers_;
  Answers<bool> store_items_;
  Answers<double> costs_;
  std::optional<std::unordered_map<std::string, std::string>> fee_map_;
  std::optional<Answers<long long>> fee_types_;
};

}  // namespace quorb

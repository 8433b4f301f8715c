// Back-office answers for the document builders' tests, set by each test: which documents
// exist, which customers are mapped, which items ship from the store, the fee mappings and
// fee types, item costs, and the new SIDs handed out in turn.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "formats/text.h"
#include "orders/order_lookups.h"

namespace quorb::testing {

class FakeOrderLookups : public OrderLookups {
 public:
  std::set<std::string> invoices;      // invc_sid
  std::set<std::string> sales_orders;  // so_sid
  std::map<std::string, std::string> mapped_customers;
  bool mapping_fails = false;
  std::set<std::string> store_items;
  std::map<std::string, std::string> fee_map;  // web name -> back-office name
  std::map<std::string, long long> fee_types;  // upper-case name -> type
  std::map<std::string, double> costs;         // item SID -> cost
  std::deque<std::string> new_sids{"555000000000000001", "555000000000000002"};
  std::string failing_cost_item;  // the cost of this item fails like a broken statement

  bool InvoiceExists(int, std::string_view sid) override {
    return invoices.count(std::string(sid)) > 0;
  }
  bool SalesOrderExists(int, std::string_view sid) override {
    return sales_orders.count(std::string(sid)) > 0;
  }
  std::optional<std::string> MappedCustomerSid(int, std::string_view cust_id) override {
    if (mapping_fails) throw std::runtime_error("ORA-12545: the mapping table cannot be read");
    const auto found = mapped_customers.find(std::string(cust_id));
    if (found == mapped_customers.end()) return std::nullopt;
    return found->second;
  }
  bool IsStoreItem(int, std::string_view item_sid) override {
    return store_items.count(std::string(item_sid)) > 0;
  }
  std::optional<std::string> RetailProFeeName(std::string_view web_name) override {
    const auto found = fee_map.find(std::string(web_name));
    if (found == fee_map.end()) return std::nullopt;
    return found->second;
  }
  std::optional<long long> FeeType(int, std::string_view name) override {
    const auto found = fee_types.find(ToUpper(name));
    if (found == fee_types.end()) return std::nullopt;
    return found->second;
  }
  std::optional<double> ItemCost(int, std::string_view item_sid) override {
    if (item_sid == failing_cost_item) throw std::runtime_error("the cost query failed");
    const auto found = costs.find(std::string(item_sid));
    if (found == costs.end()) return std::nullopt;
    return found->second;
  }
  std::string NewSid() override {
    const std::string sid = new_sids.front();
    new_sids.pop_front();
    return sid;
  }
};

}  // namespace quorb::testing

// Back-office answers for the EDI builders' tests, set by each test: existing purchase and
// sales orders, drop-ship items with their vendors, catalogue items with their preferred
// source, and the store-250 stock. Each question is recorded, so tests see that it is asked
// once for the whole file.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "orders/edi_lookups.h"

namespace quorb::testing {

class FakeEdiLookups : public EdiLookups {
 public:
  std::set<std::string> purchase_orders;  // po_sid as the existence check asks it
  std::set<std::string> sales_orders;     // so_sid
  bool sales_orders_fail = false;
  std::map<std::string, DropShipItem> drop_ship;
  std::map<std::string, WebItem> web_items;
  std::map<std::string, StoreStock> stock;
  std::vector<std::string> questions;

  std::set<std::string> ExistingPurchaseOrders(int, const std::vector<std::string>& sids) override {
    questions.push_back("purchase orders");
    return Among(purchase_orders, sids);
  }
  std::set<std::string> ExistingSalesOrders(int, int,
                                            const std::vector<std::string>& sids) override {
    questions.push_back("sales orders");
    if (sales_orders_fail) throw std::runtime_error("ORA-00942: table or view does not exist");
    return Among(sales_orders, sids);
  }
  std::map<std::string, DropShipItem> DropShipItems(int, const std::vector<std::string>&) override {
    questions.push_back("drop-ship items");
    return drop_ship;
  }
  std::map<std::string, WebItem> WebItems(int, const std::vector<std::string>&) override {
    questions.push_back("web items");
    return web_items;
  }
  std::map<std::string, StoreStock> Store250Stock(int, int,
                                                  const std::vector<std::string>&) override {
    questions.push_back("stock");
    return stock;
  }

 private:
  static std::set<std::string> Among(const std::set<std::string>& known,
                                     const std::vector<std::string>& sids) {
    std::set<std::string> found;
    for (const std::string& sid : sids) {
      if (known.count(sid) > 0) found.insert(sid);
    }
    return found;
  }
};

}  // namespace quorb::testing

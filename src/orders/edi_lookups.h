// What the EDI builders ask the back office, each question asked for the whole orders file
// at once: which purchase or sales orders exist already, which items are drop-ship and of
// which vendor, the web catalogue row of each item (its preferred source and vendor), and the
// stock of store 250 in two subsidiaries. One statement per question and per thousand
// values, however many lines the file holds. Values from the file reach the database only as
// bound parameters; a SID that is not a decimal integer is not looked up and gets no answer.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorb {

class Query;

// A web catalogue item flagged drop-ship (sendtoweb=1, drop_ship=1).
struct DropShipItem {
  // The vendor code of the item's row in invn_sbs; nullopt when it has none.
  std::optional<std::string> vend_code;
};

// A web catalogue item (sendtoweb=1).
struct WebItem {
  std::string primary_source;  // EDIPrimarySource as stored (empty for NULL)
  // The vendor code of the item's row in invn_sbs; nullopt when it has none.
  std::optional<std::string> vend_code;
};

// The stock of store 250 in the primary and the secondary subsidiary; a missing row or an
// empty quantity counts 0. `ambiguous` when a subsidiary has more than one row for the item.
struct StoreStock {
  long long primary = 0;
  long long secondary = 0;
  bool ambiguous = false;
};

// The existence check of the two-subsidiary orders, also quoted in the message of its failure.
inline constexpr const char* kExistingSalesOrdersQuery =
    "select so_sid from so where (sbs_no=:SbsNo or sbs_no=:AltSbsNo) and so_sid in (:Sids)";

class EdiLookups {
 public:
  virtual ~EdiLookups() = default;

  // Of `po_sids`, those of purchase orders of the subsidiary (answers keyed by the texts
  // given).
  virtual std::set<std::string> ExistingPurchaseOrders(int sbs_no,
                                                       const std::vector<std::string>& po_sids) = 0;
  // Of `so_sids`, those of sales orders of either subsidiary.
  virtual std::set<std::string> ExistingSalesOrders(int sbs_no, int alt_sbs_no,
                                                    const std::vector<std::string>& so_sids) = 0;
  // The drop-ship items of the subsidiary among `item_sids`.
  virtual std::map<std::string, DropShipItem> DropShipItems(
      int sbs_no, const std::vector<std::string>& item_sids) = 0;
  // The web catalogue items of the subsidiary among `item_sids`.
  virtual std::map<std::string, WebItem> WebItems(int sbs_no,
                                                  const std::vector<std::string>& item_sids) = 0;
  // The store-250 stock of each of `item_sids` (every SID given gets an answer).
  virtual std::map<std::string, StoreStock> Store250Stock(
      int sbs_no, int alt_sbs_no, const std::vector<std::string>& item_sids) = 0;
};

// The questions on the main back-office connection with the reusable query qry. Each throws
// DatabaseError when a statement fails.
class DatabaseEdiLookups final : public EdiLookups {
 public:
  explicit DatabaseEdiLookups(Query& qry) : qry_(qry) {}

  std::set<std::string> ExistingPurchaseOrders(int sbs_no,
                                               const std::vector<std::string>& po_sids) override;
  std::set<std::string> ExistingSalesOrders(int sbs_no, int alt_sbs_no,
                                            const std::vector<std::string>& so_sids) override;
  std::map<std::string, DropShipItem> DropShipItems(
      int sbs_no, const std::vector<std::string>& item_sids) override;
  std::map<std::string, WebItem> WebItems(int sbs_no,
                                          const std::vector<std::string>& item_sids) override;
  std::map<std::string, StoreStock> Store250Stock(
      int sbs_no, int alt_sbs_no, const std::vector<std::string>& item_sids) override;

  // How many statements the questions have run so far.
  int StatementsRun() const { return statements_; }

 private:
  Query& qry_;
  int statements_ = 0;
};

}  // namespace quorb

/*
 * Answers the store-ship builder's questions on the back-office database. Expect fills four caches
 * (documents, customer mappings, store items, costs) for one subsidiary with set-based queries;
 * each single question checks its cache for that subsidiary and otherwise runs one bound query on
 * qry_. Forget empties those caches, while the fee map and fee types are loaded whole on first use
 * and kept for the object's life.
 */
#include "orders/order_lookups.h"

#include <set>

#include "backoffice/bound_list.h"
#include "backoffice/database.h"
#include "backoffice/database_error.h"
#include "backoffice/text_helpers.h"
#include "formats/number_text.h"
#include "formats/text.h"

namespace quorb {

namespace {

// The distinct keys of `keys`, as SIDs in their canonical form when `sids` (others, which
// name no row, left out).
std::vector<std::string> Distinct(const std::vector<std::string>& keys, bool sids) {
  // The set drops duplicates and sorts the keys, so each key is asked once.
  std::set<std::string> distinct;
  for (const std::string& key : keys) {
    // An empty text is null on the deployment database, which equals nothing: asked alone.
    if (!sids) {
      if (!key.empty()) distinct.insert(key);
    } else if (const auto sid = SidText(key)) {
      distinct.insert(*sid);
    }
  }
  return {distinct.begin(), distinct.end()};
}

// A cost left empty counts as 0, as the back office reads it.
double CostOf(const std::string& text) {
  // Any text ParseDecimal gives no value for counts as 0, not only an empty one.
  return ParseDecimal(text).value_or(0.0);
}

}  // namespace

DatabaseOrderLookups::DatabaseOrderLookups(Database& database)
    : qry_(database.qry),
      qrySystemSid_(std::make_unique<Query>(database.ors_custom(), "qrySystemSid")) {}

DatabaseOrderLookups::~DatabaseOrderLookups() = default;

void DatabaseOrderLookups::Expect(int sbs_no, const OrderKeys& keys) {
  const Params sbs{{"SbsNo", std::to_string(sbs_no), true}};
  // Each kind on its own: what fails to load is asked one by one later, as without Expect.
  const auto load = [&](auto& answers, const std::vector<std::string>& asked, auto&& read) {
    // Cleared first so nothing from an earlier Expect survives; sbs_no is set only after read()
    // succeeds, and a DatabaseError clears the answers again, so Find misses and every question
    // falls back to its single query.
    answers = {};
    try {
      // Every asked key starts as nullopt, so a key the query does not return reads as a known
      // absence, not a cache miss.
      for (const std::string& key : asked) answers.of.emplace(key, std::nullopt);
      read();
      answers.sbs_no = sbs_no;
    } catch (const DatabaseError&) {
      answers = {};
    }
  };
  const std::vector<std::string> docs = Distinct(keys.doc_sids, true);
  // invoices_ records the kind documents_ holds: InvoiceExists uses the cache only when it is
  // true, SalesOrderExists only when it is false.
  invoices_ = keys.invoices;
  load(documents_, docs, [&] {
    FetchInSets(qry_.connection(),
                keys.invoices
                    ? "select invc_sid from invoice where sbs_no = :SbsNo and invc_sid in (:SIDS)"
                    : "select so_sid from so where sbs_no = :SbsNo and so_sid in (:SIDS)",
                sbs, docs, true,
                [&](const std::vector<std::string>& row) { documents_.of[row[0]] = true; });
  });
  const std::vector<std::string> customers = Distinct(keys.cust_ids, false);
  load(customers_, customers, [&] {
    FetchInSets(qry_.connection(),
                "select mageCustID, RPCustSId from tov_web_mage_cust where sbsNo = :SbsNo and "
                "mageCustID in (:SIDS)",
                sbs, customers, false, [&](const std::vector<std::string>& row) {
                  auto& answer = customers_.of[row[0]];
                  // Later rows for the same key are ignored once the answer is set.
                  if (!answer) answer = row[1];  // the first mapping, as a single lookup reads it
                });
  });
  const std::vector<std::string> items = Distinct(keys.item_sids, true);
  load(store_items_, items, [&] {
    FetchInSets(
        qry_.connection(),
        "select item_sid from tov_web where sbs_no = :SbsNo and sendtoweb = 1 and drop_ship = 0 "
        "and item_sid in (:SIDS)",
        sbs, items, true,
        [&](const std::vector<std::string>& row) { store_items_.of[row[0]] = true; });
  });
  // The costs reuse the item list built for the store items.
  load(costs_, items, [&] {
    FetchInSets(qry_.connection(),
                "select item_sid, cost from invn_sbs where sbs_no = :SbsNo and item_sid in (:SIDS)",
                sbs, items, true, [&](const std::vector<std::string>& row) {
                  auto& answer = costs_.of[row[0]];
                  if (!answer) answer = CostOf(row[1]);
                });
  });
}

void DatabaseOrderLookups::Forget() {
  documents_ = {};
  customers_ = {};
  store_items_ = {};
  costs_ = {};
}

bool DatabaseOrderLookups::InvoiceExists(int sbs_no, std::string_view invc_sid) {
  const auto sid = SidText(invc_sid);
  if (!sid) return false;
  if (invoices_) {
    // has_value() is true only for SIDs the bulk query returned.
    if (const auto* known = documents_.Find(sbs_no, *sid)) return known->has_value();
  }
  return !OpenQuery(qry_, "select invc_no from invoice where sbs_no=:SbsNo and invc_sid=:InvcSid",
                    {{"SbsNo", std::to_string(sbs_no), true}, {"InvcSid", *sid, true}})
              .Empty();
}

bool DatabaseOrderLookups::SalesOrderExists(int sbs_no, std::string_view so_sid) {
  const auto sid = SidText(so_sid);
  if (!sid) return false;
  if (!invoices_) {
    if (const auto* known = documents_.Find(sbs_no, *sid)) return known->has_value();
  }
  return !OpenQuery(qry_, "select so_no from so where sbs_no=:SbsNo and so_sid=:SoSid",
                    {{"SbsNo", std::to_string(sbs_no), true}, {"SoSid", *sid, true}})
              .Empty();
}

std::optional<std::string> DatabaseOrderLookups::MappedCustomerSid(int sbs_no,
                                                                   std::string_view cust_id) {
  // The customer id is not passed through SidText, and an empty id is never cached, so an empty id
  // always reaches the query.
  if (const auto* known = customers_.Find(sbs_no, std::string(cust_id))) return *known;
  // rows refers to qry_'s result, so it must be read before any other question replaces it.
  const Rows& rows =
      OpenQuery(qry_, "select * from tov_web_mage_cust where sbsNo=:SbsNo and mageCustID=:CustID",
                {{"SbsNo", std::to_string(sbs_no), true}, {"CustID", std::string(cust_id)}});
  if (rows.Empty()) return std::nullopt;
  // When several rows map the customer, the first row returned is used.
  return rows.Value(0, "RPCustSId");
}

bool DatabaseOrderLookups::IsStoreItem(int sbs_no, std::string_view item_sid) {
  const auto sid = SidText(item_sid);
  if (!sid) return false;
  if (const auto* known = store_items_.Find(sbs_no, *sid)) return known->has_value();
  return !OpenQuery(qry_,
                    "select drop_ship from tov_web where tov_web.item_sid = :ItemSid and "
                    "sbs_no=:SbsNo and sendtoweb=1 and drop_ship=0",
                    {{"ItemSid", *sid, true}, {"SbsNo", std::to_string(sbs_no), true}})
              .Empty();
}

std::optional<std::string> DatabaseOrderLookups::RetailProFeeName(std::string_view web_fee_name) {
  // Forget does not reset the map, so mapping changes made later in the run are not seen.
  if (!fee_map_) {
    std::unordered_map<std::string, std::string> map;
    const Rows rows = qry_.connection().Fetch("select magfee, rprofee from tov_web_fee_map");
    for (std::size_t i = 0; i < rows.Count(); ++i) {
      // A null name, read as empty, names no web fee.
      if (!rows.At(i, 0).empty()) map.try_emplace(rows.At(i, 0), rows.At(i, 1));
    }
    fee_map_ = std::move(map);
  }
  const auto found = fee_map_->find(std::string(web_fee_name));
  if (found == fee_map_->end()) return std::nullopt;
  return found->second;
}

std::optional<long long> DatabaseOrderLookups::FeeType(int sbs_no, std::string_view fee_name) {
  // Only one subsidiary's fee types are held; a question about another subsidiary reloads the
  // table for it.
  if (!fee_types_ || fee_types_->sbs_no != sbs_no) {
    Answers<long long> types;
    types.sbs_no = sbs_no;
    // Compared exactly, in upper case: with LIKE, a "%" or "_" in a fee name would match
    // other fees.
    const Rows rows =
        qry_.connection().Fetch("select fee_name, fee_type from pos_fee_type where sbs_no=:SbsNo",
                                {{"SbsNo", std::to_string(sbs_no), true}});
    for (std::size_t i = 0; i < rows.Count(); ++i) {
      if (rows.At(i, 0).empty()) continue;  // null: equals nothing
      // Names are stored upper-cased and the asked name is upper-cased at lookup, giving an exact
      // match that ignores case.
      types.of.try_emplace(ToUpper(rows.At(i, 0)), ParseInteger(rows.At(i, 1)));
    }
    fee_types_ = std::move(types);
  }
  const auto* known = fee_types_->Find(sbs_no, ToUpper(fee_name));
  // An unknown name gives nullopt; a known name returns its stored value as is.
  return known == nullptr ? std::nullopt : *known;
}

std::optional<double> DatabaseOrderLookups::ItemCost(int sbs_no, std::string_view item_sid) {
  const auto sid = SidText(item_sid);
  if (!sid) return std::nullopt;
  // A cached absence gives nullopt without a query.
  if (const auto* known = costs_.Find(sbs_no, *sid)) return *known;
  const Rows& rows =
      OpenQuery(qry_, "select cost from invn_sbs where item_sid=:ItemSid and sbs_no=:SbsNo",
                {{"ItemSid", *sid, true}, {"SbsNo", std::to_string(sbs_no), true}});
  if (rows.Empty()) return std::nullopt;
  // Only the first row's cost is read.
  return CostOf(rows.At(0, 0));
}

std::string DatabaseOrderLookups::NewSid() {
  return GetNewSid(*qrySystemSid_);
}

}  // namespace quorb

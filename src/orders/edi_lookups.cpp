/*
 * Answers the EDI builders' back-office questions in bulk. Each method groups the texts it gets by
 * canonical SID, runs its statement over the distinct SIDs in chunks, and maps every row back to
 * all the texts given for that SID. Answers are therefore keyed by the caller's own spellings. The
 * statements each method runs are added to statements_, which StatementsRun reports.
 */
#include "orders/edi_lookups.h"

#include <cmath>
#include <functional>

#include "backoffice/bound_list.h"
#include "backoffice/query.h"
#include "backoffice/text_helpers.h"
#include "formats/number_text.h"
#include "formats/text.h"

namespace quorb {

namespace {

// The SIDs given, by their canonical decimal text; texts that are no SID are left out.
std::map<std::string, std::vector<std::string>> BySid(const std::vector<std::string>& texts) {
  std::map<std::string, std::vector<std::string>> by_sid;
  for (const std::string& text : texts) {
    // Texts that are not a decimal integer yield no SID and are never sent to the database.
    if (const auto sid = SidText(text)) {
      std::vector<std::string>& given = by_sid[*sid];
      // Consecutive repeats of a text are kept once; a repeat left over only repeats an insert or
      // assignment later.
      if (given.empty() || given.back() != text) given.push_back(text);
    }
  }
  return by_sid;
}

// Runs `statement` once per thousand SIDs, their bound list in place of its "(:Sids)"; `row`
// gets each row of the answers. Returns the statements run.
int ForChunks(Query& qry, const std::map<std::string, std::vector<std::string>>& by_sid,
              const std::string& statement, const Params& params,
              const std::function<void(const std::vector<std::string>&)>& row) {
  std::vector<std::string> sids;
  sids.reserve(by_sid.size());
  for (const auto& [sid, texts] : by_sid) sids.push_back(sid);
  // The statements are written with "(:Sids)", which is rewritten to "(:SIDS)" before FetchInSets
  // binds the distinct SIDs; these arrive sorted because they are the map's keys.
  return FetchInSets(qry.connection(), ReplaceAll(statement, "(:Sids)", "(:SIDS)"), params, sids,
                     false, row);
}

// The texts given for the SID a row names.
const std::vector<std::string>* Given(const std::map<std::string, std::vector<std::string>>& by_sid,
                                      const std::string& sid_value) {
  // The row's value is canonicalised like the given texts, so spellings may differ on either side;
  // a row for a SID nobody asked about is ignored.
  const auto sid = SidText(sid_value);
  if (!sid) return nullptr;
  const auto found = by_sid.find(*sid);
  return found == by_sid.end() ? nullptr : &found->second;
}

// The columns are tov_web.item_sid, invn_sbs.item_sid and vend_code, so an item with an invn_sbs
// row but an empty vendor code gets an empty string, not nullopt.
std::optional<std::string> VendorOf(const std::vector<std::string>& row) {
  // The joined row's item_sid is empty when the item has no row in invn_sbs.
  if (row[1].empty()) return std::nullopt;
  return row[2];
}

// Empty or non-numeric text counts 0 rather than failing, and fractions are cut toward zero: "3.9"
// gives 3 and "-1.5" gives -1.
long long WholeNumber(const std::string& text) {
  const auto value = ParseDecimal(text);
  return value ? static_cast<long long>(std::trunc(*value)) : 0;
}

}  // namespace

std::set<std::string> DatabaseEdiLookups::ExistingPurchaseOrders(
    int sbs_no, const std::vector<std::string>& po_sids) {
  const auto by_sid = BySid(po_sids);
  std::set<std::string> found;
  statements_ +=
      ForChunks(qry_, by_sid, "select po_sid from po where sbs_no=:SbsNo and po_sid in (:Sids)",
                {{"SbsNo", std::to_string(sbs_no)}}, [&](const std::vector<std::string>& row) {
                  // Every text given for a found SID goes into the set, so the caller tests
                  // membership with its own text.
                  if (const auto* given = Given(by_sid, row[0]))
                    found.insert(given->begin(), given->end());
                });
  return found;
}

std::set<std::string> DatabaseEdiLookups::ExistingSalesOrders(
    int sbs_no, int alt_sbs_no, const std::vector<std::string>& so_sids) {
  const auto by_sid = BySid(so_sids);
  std::set<std::string> found;
  statements_ +=
      ForChunks(qry_, by_sid, kExistingSalesOrdersQuery,
                {{"SbsNo", std::to_string(sbs_no)}, {"AltSbsNo", std::to_string(alt_sbs_no)}},
                [&](const std::vector<std::string>& row) {
                  if (const auto* given = Given(by_sid, row[0]))
                    found.insert(given->begin(), given->end());
                });
  return found;
}

std::map<std::string, DropShipItem> DatabaseEdiLookups::DropShipItems(
    int sbs_no, const std::vector<std::string>& item_sids) {
  const auto by_sid = BySid(item_sids);
  std::map<std::string, DropShipItem> items;
  statements_ += ForChunks(
      qry_, by_sid,
      "select tov_web.item_sid, invn_sbs.item_sid, invn_sbs.vend_code from tov_web left join "
      "invn_sbs on invn_sbs.item_sid = tov_web.item_sid and invn_sbs.sbs_no = tov_web.sbs_no "
      "where tov_web.sbs_no=:SbsNo and tov_web.sendtoweb=1 and tov_web.drop_ship=1 and "
      "tov_web.item_sid in (:Sids)",
      {{"SbsNo", std::to_string(sbs_no)}}, [&](const std::vector<std::string>& row) {
        if (const auto* given = Given(by_sid, row[0])) {
          for (const std::string& text : *given) items[text] = DropShipItem{VendorOf(row)};
        }
      });
  return items;
}

std::map<std::string, WebItem> DatabaseEdiLookups::WebItems(
    int sbs_no, const std::vector<std::string>& item_sids) {
  const auto by_sid = BySid(item_sids);
  std::map<std::string, WebItem> items;
  statements_ += ForChunks(
      qry_, by_sid,
      "select tov_web.item_sid, invn_sbs.item_sid, invn_sbs.vend_code, tov_web.EDIPrimarySource "
      "from tov_web left join invn_sbs on invn_sbs.item_sid = tov_web.item_sid and "
      "invn_sbs.sbs_no = tov_web.sbs_no where tov_web.sbs_no=:SbsNo and tov_web.sendtoweb=1 "
      "and tov_web.item_sid in (:Sids)",
      {{"SbsNo", std::to_string(sbs_no)}}, [&](const std::vector<std::string>& row) {
        if (const auto* given = Given(by_sid, row[0])) {
          for (const std::string& text : *given) {
            items[text] = WebItem{row[3], VendorOf(row)};
          }
        }
      });
  return items;
}

std::map<std::string, StoreStock> DatabaseEdiLookups::Store250Stock(
    int sbs_no, int alt_sbs_no, const std::vector<std::string>& item_sids) {
  const auto by_sid = BySid(item_sids);
  std::map<std::string, StoreStock> stock;
  // Every text given gets a zero entry before any row arrives, even a text that is no SID, so the
  // caller never misses an item.
  for (const std::string& text : item_sids) stock[text];
  std::map<std::pair<std::string, long long>, int> rows_seen;
  statements_ += ForChunks(
      qry_, by_sid,
      "select item_sid, sbs_no, qty from invn_sbs_qty where store_no=250 and (sbs_no=:SbsNo or "
      "sbs_no=:AltSbsNo) and item_sid in (:Sids)",
      {{"SbsNo", std::to_string(sbs_no)}, {"AltSbsNo", std::to_string(alt_sbs_no)}},
      [&](const std::vector<std::string>& row) {
        const auto* given = Given(by_sid, row[0]);
        if (!given) return;
        const long long sbs = WholeNumber(row[1]);
        const long long qty = WholeNumber(row[2]);
        // Rows are counted per SID and subsidiary under the SID's first given text, so all
        // spellings share one count. On a second row for item 5 in subsidiary 1, every spelling
        // turns ambiguous and the later quantity stays.
        const bool again = ++rows_seen[{given->front(), sbs}] > 1;
        for (const std::string& text : *given) {
          StoreStock& s = stock[text];
          s.ambiguous = s.ambiguous || again;
          // Should sbs_no equal alt_sbs_no, a row sets both primary and secondary.
          if (sbs == sbs_no) s.primary = qty;
          if (sbs == alt_sbs_no) s.secondary = qty;
        }
      });
  return stock;
}

}  // namespace quorb

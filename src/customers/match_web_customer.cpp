/*
 * Runs one web customer through the matching cascade and reports how it was decided. Each step
 * runs only while `Decided` is false, so the first step that sets `write` or `merge` ends the
 * search. `Tie` is the only place, apart from the mapping-table hit, that sets a SID to write
 * with, and it also records the mapping row. The merge-table row is added once, after the cascade,
 * for every step that parked the customer.
 */
#include "customers/match_web_customer.h"

#include "customers/customer_lookups.h"
#include "customers/web_customer.h"
#include "shell/run_log.h"

namespace quorb {

namespace {

// Ties the customer to `sid` for good and writes it with that SID.
void Tie(CustomerMatch& match, Database& database, RunLog& log, int sbs_no,
         const WebCustomer& customer, std::string sid) {
  // The SID is set and `write` raised before the insert, so a mapping insert that fails (logged
  // inside AddCustomerMapping) still leaves the customer written with this SID.
  match.cust_sid = std::move(sid);
  match.write = true;
  AddCustomerMapping(database, log, sbs_no, match.cust_sid, customer.web_id);
}

// Either flag stops every later step: a parked customer is never also written, and a written one
// is never parked.
bool Decided(const CustomerMatch& match) {
  return match.write || match.merge;
}

}  // namespace

CustomerMatch MatchWebCustomer(CustomerLookups& lookups, Database& database, RunLog& log,
                               int sbs_no, const WebCustomer& customer) {
  const std::string& id = customer.web_id;
  const WebCustomerValues& v = customer.plain;
  CustomerMatch match;

  // Only the first of several mapped SIDs is used, and no new mapping row is added because one
  // already exists.
  if (const auto sids = lookups.MappedSids(id); !sids.empty()) {
    match.cust_sid = sids.front();
    match.write = true;
    match.decided_by = "customers matched in the mapping table";
    log.AddLogLine("Match found in Magento/TOV SID Mapping table for this customer.");
  }

  if (!Decided(match) && !v.email.empty()) {
    const auto sids = lookups.SidsByEmail(v.email);
    if (sids.size() == 1) {
      log.AddLogLine(id + " has a single email match found, merging with rpro sid " + sids[0]);
      Tie(match, database, log, sbs_no, customer, sids[0]);
      match.decided_by = "customers matched by e-mail";
    } else if (sids.size() > 1) {
      match.merge = true;
      match.decided_by = "customers parked, several e-mail matches";
      log.AddLogLine(id + " has multiple email matches, adding to merge table");
    } else if (!lookups.SidsBySimilarEmail(v.email).empty()) {
      // Only the same address ties an account to a customer: "lice@walker.example" must not
      // take over alice@walker.example. A person decides.
      match.merge = true;
      log.AddLogLine(id +
                     " has an email match that is not the same address, adding to merge table");
    }
  }

  // The lookup searches every subsidiary, and the match keeps the lowest address number holding
  // the telephone, so the element updates that address instead of address 1.
  if (!Decided(match) && !v.telephone.empty()) {
    const auto phones = lookups.SidsByPhone(v.telephone);
    if (phones.size() == 1) {
      Tie(match, database, log, sbs_no, customer, phones[0].cust_sid);
      match.addr_no = phones[0].addr_no;
      match.decided_by = "customers matched by telephone";
      log.AddLogLine(id + " has a single phone match found, merging with rpro sid " +
                     match.cust_sid);
    } else if (phones.size() > 1) {
      match.merge = true;
      match.decided_by = "customers parked, several telephone matches";
      log.AddLogLine(id + " has multiple phone matches found, adding to merge table");
    }
  }

  // Runs when at least one name is present; any hit only parks the customer and never ties it.
  if (!Decided(match) && !(v.first_name.empty() && v.last_name.empty())) {
    // A name alone is never enough to tie a customer: a person decides.
    if (!lookups.SidsByName(v.first_name, v.last_name).empty()) {
      match.merge = true;
      match.decided_by = "customers parked, name matches";
      log.AddLogLine(id + " Possible name matches found, adding to merge table");
    }
  }

  // Reached when no step decided: e.g. an e-mail and a telephone with no hits and no name hit.
  // `addr_no` keeps its default "1".
  if (!Decided(match)) {
    Tie(match, database, log, sbs_no, customer, NewCustomerSid(sbs_no, id));
    match.decided_by = "customers new";
    log.AddLogLine("No Email, Phone, or Name match in Retail Pro, adding as new customer");
  }

  // The check keeps a web id parked on an earlier run from getting a second row; a failing check
  // counts as not found, so the insert is tried.
  if (match.merge && !lookups.InMergeTable(id)) lookups.AddToMergeTable(id, v);
  return match;
}

}  // namespace quorb

// The matching cascade of the web customer import: the mapping table, then e-mail,
// telephone and name, then a new customer. The first step that decides ends it. Confident
// matches and new customers are remembered in the mapping table; doubtful ones are parked
// in the merge table for a person to resolve and get no customer element.
#pragma once

#include <string>

namespace quorb {

class CustomerLookups;
class Database;
class RunLog;
struct WebCustomer;

struct CustomerMatch {
  std::string cust_sid;       // the back-office SID the customer is written with
  std::string addr_no = "1";  // the address it is written to
  bool write = false;         // gets a CUSTOMER element
  bool merge = false;         // goes to the merge table instead
  // The step that decided, in the words of the run summary ("customers matched by e-mail").
  std::string decided_by;
};

// Matches `customer` in subsidiary `sbs_no`, logging each decision:
// - a mapping row: written with its SID (the first row's), nothing added;
// - one customer of the subsidiary with the same e-mail (blanks and letter case aside):
//   written with its SID, mapping added; more than one: merged; none, but a customer whose
//   e-mail holds the e-mail or is held in it: merged;
// - one customer (of any subsidiary) with the telephone on an address: written with its SID
//   and lowest such address number, mapping added; more than one: merged;
// - any customer of the subsidiary whose names contain both names: merged;
// - otherwise a new customer: written with NewCustomerSid, mapping added.
// A step whose value is empty (no e-mail, no telephone, neither name) is passed over: an
// empty value would find every customer. Adds the merge-table row (once per web id and
// subsidiary) for a merged customer. Never throws for a failing lookup or insert (logged).
CustomerMatch MatchWebCustomer(CustomerLookups& lookups, Database& database, RunLog& log,
                               int sbs_no, const WebCustomer& customer);

}  // namespace quorb

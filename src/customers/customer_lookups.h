// The back-office questions and records of the web customer import: the mapping table
// tov_web_mage_cust, customers by e-mail, telephone and name, and the merge table
// tov_web_cust_merge. Values are bound, never pasted into the statements. Each lookup and
// insert catches its own failure and logs it as a line beginning with "!! Exception", with
// the statement and its values (never a password: database errors come masked), so that
// the customer loop goes on; a failed lookup counts as having found nothing.
#pragma once

#include <string>
#include <vector>

namespace quorb {

class Database;
class RunLog;
struct WebCustomerValues;

// Records that web customer `magecustID` of subsidiary `sbsno` is back-office customer
// `rpcustSid`. A failure is logged as "!! Exception inserting customer in TOV_WEB_MAGE_CUST
// ..." and otherwise ignored.
void AddCustomerMapping(Database& database, RunLog& log, int sbsno, const std::string& rpcustSid,
                        const std::string& magecustID);

// A back-office customer found by telephone, with its lowest address number holding it.
struct PhoneMatch {
  std::string cust_sid;
  std::string addr_no;
};

class CustomerLookups {
 public:
  CustomerLookups(Database& database, RunLog& log, int sbs_no)
      : database_(database), log_(log), sbs_no_(sbs_no) {}

  // The back-office SIDs the mapping table ties to web customer `web_id` in the subsidiary.
  std::vector<std::string> MappedSids(const std::string& web_id);
  // The customers of the subsidiary whose e-mail is `email`: blanks around either and letter
  // case do not count.
  std::vector<std::string> SidsByEmail(const std::string& email);
  // The customers of the subsidiary whose e-mail holds `email` or is held in it, in the same
  // way ("%" and "_" in `email` match only themselves): near misses, and a web account named
  // like a part of someone's address, that a person must look at.
  std::vector<std::string> SidsBySimilarEmail(const std::string& email);
  // The customers, of any subsidiary, with `telephone` as phone1 or phone2 of an address;
  // one per customer, with its lowest such address number.
  std::vector<PhoneMatch> SidsByPhone(const std::string& telephone);
  // The customers of the subsidiary whose first name contains `first_name` and whose last
  // name contains `last_name`.
  std::vector<std::string> SidsByName(const std::string& first_name, const std::string& last_name);

  // True when the merge table holds web customer `web_id` for the subsidiary.
  bool InMergeTable(const std::string& web_id);
  // Adds web customer `web_id` to the merge table for a person to resolve.
  void AddToMergeTable(const std::string& web_id, const WebCustomerValues& values);

 private:
  Database& database_;
  RunLog& log_;
  int sbs_no_;
};

}  // namespace quorb

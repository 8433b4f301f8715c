/*
 * Holds the back-office statements the customer import matches by. Each CustomerLookups method
 * binds the subsidiary number and its inputs, runs one statement on database.qry through Lookup or
 * Insert, and reduces the rows to SIDs. Failures are not passed on: Lookup logs and returns no
 * rows, and Insert logs and returns. A broken statement therefore reads as no match and the import
 * goes on. The log line carries the statement and every bound value.
 */
#include "customers/customer_lookups.h"

#include <exception>
#include <string_view>

#include "backoffice/database.h"
#include "backoffice/query.h"
#include "customers/web_customer.h"
#include "formats/text.h"
#include "shell/run_log.h"

namespace quorb {

namespace {

// Maps a web customer id to the back-office SID that AddCustomerMapping recorded for the same
// subsidiary.
constexpr const char* kMappingLookup =
    "select rpcustSid from tov_web_mage_cust where sbsno = :SbsNo and magecustID = :MageCustID";
constexpr const char* kEmailLookup =
    "select distinct cust_sid from customer where sbs_no = :SbsNo and "
    "lower(trim(email_addr)) = :Email";
// Either address holds the other: the web address inside the stored one (escaped, so "%" and
// "_" match only themselves), or the stored one inside the web address (a stored "_" or "%"
// matching more only parks more customers). Empty stored addresses are left out: they are
// inside every address.
constexpr const char* kSimilarEmailLookup =
    "select distinct cust_sid from customer where sbs_no = :SbsNo and "
    "length(trim(email_addr)) > 0 and (lower(email_addr) like :Part escape '\\' or "
    ":Email like ('%' || lower(trim(email_addr)) || '%'))";
// Has no subsidiary filter, and both placeholders get the same telephone. min(addr_no) gives the
// lowest address number of each customer whose phone1 or phone2 matches.
constexpr const char* kPhoneLookup =
    "select cust_sid, min(addr_no) as addr_no from cust_address "
    "where ((phone1 = :Phone1) or (phone2 = :Phone2)) group by cust_sid";
// SidsByName wraps both names with Containing, so "Ann" also matches "Joanne".
constexpr const char* kNameLookup =
    "select cust_sid from customer where sbs_no = :SbsNo and first_name like :FirstName "
    "escape '\\' and last_name like :LastName escape '\\'";
constexpr const char* kMergeLookup =
    "select sbs_no, cust_id from tov_web_cust_merge where cust_id = :CustId and sbs_no = :SbsNo";
// ADDRESS2 and PHONE2 are inserted empty, and the single web telephone goes into PHONE1.
constexpr const char* kMergeInsert =
    "insert into tov_web_cust_merge (SBS_NO, FIRST_NAME, LAST_NAME, CUST_ID, EMAIL_ADDR, "
    "ADDRESS1, ADDRESS2, ADDRESS3, ZIP, PHONE1, PHONE2) values (:SbsNo, :FirstName, :LastName, "
    ":CustId, :Email, :Street, '', :CityLine, :Zip, :Phone, '')";
constexpr const char* kMappingInsert =
    "insert into tov_web_mage_cust (sbsno, rpcustSid, magecustID) "
    "values (:sbsno, :rpcustSid, :magecustID)";

// A LIKE pattern for text containing `value`; the escape character is the backslash, so
// "%" and "_" typed in a value (frequent in e-mail addresses) match only themselves.
std::string Containing(std::string_view value) {
  // For example, "a_b%c" becomes "%a\_b\%c%". An empty value gives "%%", which matches any
  // non-null text.
  std::string pattern = "%";
  for (const char c : value) {
    if (c == '\\' || c == '%' || c == '_') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

// "!! Exception ..." + the error + the statement in double quotes + its values.
void LogFailure(RunLog& log, std::string_view what, const std::exception& error,
                std::string_view text, const Params& params) {
  // Params SbsNo=3 and Email=x give " [SbsNo=3, Email=x]". With no params, nothing follows the
  // quoted statement.
  std::string values;
  for (const Param& param : params) {
    values += (values.empty() ? " [" : ", ") + param.name + "=" + param.value;
  }
  if (!values.empty()) values += "]";
  log.AddLogLine("!! Exception " + std::string(what) + " " + error.what() + " \"" +
                 std::string(text) + "\"" + values);
}

// The rows of a lookup; none when it fails (the failure is logged).
Rows Lookup(Database& database, RunLog& log, std::string_view what, const char* text,
            const Params& params) {
  try {
    // Rows is returned by value, so the caller holds its own rows.
    return OpenQuery(database.qry, text, params);
  } catch (const std::exception& e) {
    LogFailure(log, what, e, text, params);
    // To the caller, a failed lookup looks the same as one that found nothing; only the log line
    // tells them apart.
    return Rows();
  }
}

void Insert(Database& database, RunLog& log, std::string_view what, const char* text,
            const Params& params) {
  try {
    ExecuteStatement(database.qry, text, params);
  } catch (const std::exception& e) {
    // The error is dropped after logging. A failed insert leaves no row, and the caller is not
    // told.
    LogFailure(log, what, e, text, params);
  }
}

std::vector<std::string> Column(const Rows& rows, std::string_view column) {
  std::vector<std::string> values;
  // Value looks columns up by name, so the name must match the select list's column or alias, such
  // as "rpcustSid" or "cust_sid".
  for (std::size_t row = 0; row < rows.Count(); ++row) values.push_back(rows.Value(row, column));
  return values;
}

}  // namespace

void AddCustomerMapping(Database& database, RunLog& log, int sbsno, const std::string& rpcustSid,
                        const std::string& magecustID) {
  Insert(database, log, "inserting customer in TOV_WEB_MAGE_CUST", kMappingInsert,
         {{"sbsno", std::to_string(sbsno)}, {"rpcustSid", rpcustSid}, {"magecustID", magecustID}});
}

std::vector<std::string> CustomerLookups::MappedSids(const std::string& web_id) {
  return Column(Lookup(database_, log_, "looking up customer in TOV_WEB_MAGE_CUST", kMappingLookup,
                       {{"SbsNo", std::to_string(sbs_no_)}, {"MageCustID", web_id}}),
                "rpcustSid");
}

std::vector<std::string> CustomerLookups::SidsByEmail(const std::string& email) {
  // The match is exact after trimming and lowering. Several SIDs come back when more than one
  // customer has the address.
  return Column(Lookup(database_, log_, "looking up customer email in rpro", kEmailLookup,
                       {{"SbsNo", std::to_string(sbs_no_)}, {"Email", ToLower(Trim(email))}}),
                "cust_sid");
}

std::vector<std::string> CustomerLookups::SidsBySimilarEmail(const std::string& email) {
  // The address is trimmed and lowered once and used twice. It is escaped by Containing for the
  // stored-holds-web test, and used raw for the web-holds-stored test.
  const std::string address = ToLower(Trim(email));
  return Column(
      Lookup(
          database_, log_, "looking up customer email in rpro", kSimilarEmailLookup,
          {{"SbsNo", std::to_string(sbs_no_)}, {"Part", Containing(address)}, {"Email", address}}),
      "cust_sid");
}

std::vector<PhoneMatch> CustomerLookups::SidsByPhone(const std::string& telephone) {
  // The telephone is bound unchanged. Each match pairs a SID with the lowest address number that
  // has the phone.
  const Rows rows = Lookup(database_, log_, "looking up customer phone in rpro", kPhoneLookup,
                           {{"Phone1", telephone}, {"Phone2", telephone}});
  std::vector<PhoneMatch> matches;
  for (std::size_t row = 0; row < rows.Count(); ++row) {
    matches.push_back({rows.Value(row, "cust_sid"), rows.Value(row, "addr_no")});
  }
  return matches;
}

std::vector<std::string> CustomerLookups::SidsByName(const std::string& first_name,
                                                     const std::string& last_name) {
  return Column(Lookup(database_, log_, "looking up customer name in rpro", kNameLookup,
                       {{"SbsNo", std::to_string(sbs_no_)},
                        {"FirstName", Containing(first_name)},
                        {"LastName", Containing(last_name)}}),
                "cust_sid");
}

bool CustomerLookups::InMergeTable(const std::string& web_id) {
  // True when at least one merge row exists for this web id and subsidiary; a failed lookup also
  // reads as false.
  return !Lookup(database_, log_, "looking up customer in merge table.", kMergeLookup,
                 {{"CustId", web_id}, {"SbsNo", std::to_string(sbs_no_)}})
              .Empty();
}

void CustomerLookups::AddToMergeTable(const std::string& web_id, const WebCustomerValues& values) {
  // The web id becomes CUST_ID, the key InMergeTable checks. The other values come from the web
  // customer's parsed fields.
  Insert(database_, log_, "inserting customer into merge table.", kMergeInsert,
         {{"SbsNo", std::to_string(sbs_no_)},
          {"FirstName", values.first_name},
          {"LastName", values.last_name},
          {"CustId", web_id},
          {"Email", values.email},
          {"Street", values.street},
          {"CityLine", values.city_line},
          {"Zip", values.postcode},
          {"Phone", values.telephone}});
}

}  // namespace quorb

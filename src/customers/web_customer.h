// One web customer of memTblCustImport as the import uses it: its web id, its values as the
// back office holds such values (trimmed, for the lookups and the merge table), the same
// values escaped for the customer document, and its creation time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/local_time.h"

namespace quorb {

class MemTable;

struct WebCustomerValues {
  std::string first_name;
  std::string last_name;
  std::string email;
  std::string telephone;
  std::string street;
  std::string city_line;  // city, a comma and a blank, region
  std::string postcode;
};

struct WebCustomer {
  std::string web_id;  // entity_id as decimal text
  // As the back office stores a customer typed in by hand: "O'Brien", "José".
  WebCustomerValues plain;
  // Cleaned and escaped for a document attribute: "O&apos;Brien".
  WebCustomerValues escaped;
  LocalTime created;
};

// The customer of row `row`. Throws std::runtime_error naming the web id when created_at is
// not a date and time (year, month and day in characters 1-4, 6-7 and 9-10, the time of day
// from character 12).
WebCustomer ReadWebCustomer(const MemTable& memTblCustImport, std::size_t row);

// The SID of a web customer new to the back office: the subsidiary, nine nines and the web
// id (subsidiary 2, web id 57: 299999999957).
std::string NewCustomerSid(int sbs_no, std::string_view web_id);

}  // namespace quorb

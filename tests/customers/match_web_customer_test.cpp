// The matching cascade on the back office, one case per starting state: what the customer
// is written with (or that it is not), and which rows the mapping and merge tables gain.
#include "customers/match_web_customer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "customer_db_test.h"
#include "support/log_messages.h"

namespace quorb::testing {
namespace {

// The value of attribute `name` in `text` ("" when it is not there).
std::string Attribute(const std::string& text, const std::string& name) {
  // The key starts with a space and ends with `="`, so only a whole attribute name matches.
  // Searching for addr_no cannot hit shipto_addr_no, and only the first match counts. For
  // `<CUSTOMER cust_sid="81" ...>` and cust_sid, the result is 81.
  const std::string key = " " + name + "=\"";
  const auto at = text.find(key);
  if (at == std::string::npos) return "";
  const auto from = at + key.size();
  // If the closing quote is missing, find gives npos and substr takes everything to the end of the
  // text.
  return text.substr(from, text.find('"', from) - from);
}

// One row of the table. All cases run in order on the same demo database, so rows added by earlier
// cases and by earlier setup statements stay in place for the later ones.
struct CascadeCase {
  std::string name;
  std::vector<std::string> setup;  // statements run before, as the database owner
  // This is the subsidiary the shell imports for, and the key for counting mapping and merge rows.
  int sbs_no;
  WebCustomerLine customer;
  // Expected: the SID and address number of the CUSTOMER element ("" for no element), the
  // rows the mapping and merge tables gain, the statements run, and the deciding log line.
  std::string cust_sid;
  std::string addr_no;
  int mapping_added;
  int merge_added;
  // The statement count shows how far the cascade went before it stopped. It is 1 when the mapping
  // row decides, and 3 for a single e-mail match.
  int statements;
  std::string log_line;
};

using CascadeTest = CustomerDbTest;

// The tables carry over from case to case, so each expectation is measured as a difference from
// the counts taken just before the build.
TEST_F(CascadeTest, EachStartingStateGivesItsOutcome) {
  // The demo back office, subsidiary 1: Alice Walker (8100000000001, mapped to web id 301,
  // phone 503-555-0101), Bob Chen (..2, bob.chen@mail.example), Carol Diaz (..3,
  // carol.diaz@mail.example, phone 208-555-0142), Dan O'Brien (..4, no e-mail); subsidiary
  // 2: Erin Walker (..5, phone 503-555-0101).
  // clang-format off
  const std::vector<CascadeCase> cases = {
      {"mapping row present: no other lookup",
       {}, 1, {.entity_id = "301", .email = "carol.diaz@mail.example"},
       "8100000000001", "1", 0, 0, 1,
       "Match found in Magento/TOV SID Mapping table for this customer."},
      {"one e-mail match",
       {}, 1, {.entity_id = "401", .email = "carol.diaz@mail.example"},
       "8100000000003", "1", 1, 0, 3,
       "401 has a single email match found, merging with rpro sid 8100000000003"},
      {"the same e-mail in other letter case, with blanks around",
       {}, 1, {.entity_id = "410", .email = " Carol.Diaz@MAIL.example "},
       "8100000000003", "1", 1, 0, 3,
       "410 has a single email match found, merging with rpro sid 8100000000003"},
      {"two customers with the same e-mail",
       {"insert into customer (cust_sid, sbs_no, email_addr) "
        "values (8100000000009, 1, ' BOB.chen@mail.example')"},
       1, {.entity_id = "402", .email = "bob.chen@mail.example"},
       "", "", 0, 1, 4,
       "402 has multiple email matches, adding to merge table"},
      {"an e-mail inside a customer's: parked, not taken over",
       {}, 1, {.entity_id = "411", .email = "lice@walker.example", .firstname = "Mallory"},
       "", "", 0, 1, 5,
       "411 has an email match that is not the same address, adding to merge table"},
      {"a customer's e-mail inside the web e-mail: parked",
       {}, 1, {.entity_id = "412", .email = "x.carol.diaz@mail.example.net"},
       "", "", 0, 1, 5,
       "412 has an email match that is not the same address, adding to merge table"},
      {"parked once: already in the merge table",
       {"insert into tov_web_cust_merge (sbs_no, cust_id) values (1, '403')"},
       1, {.entity_id = "403", .email = "@mail.example"},
       "", "", 0, 0, 4,
       "403 has an email match that is not the same address, adding to merge table"},
      {"phone on two addresses of one customer: its lowest address",
       {"insert into cust_address (cust_sid, addr_no, phone1) "
        "values (8100000000003, 3, '208-555-0900')",
        "insert into cust_address (cust_sid, addr_no, phone2) "
        "values (8100000000003, 2, '208-555-0900')"},
       1, {.entity_id = "404", .email = "carol@elsewhere.example", .telephone = "208-555-0900"},
       "8100000000003", "2", 1, 0, 5,
       "404 has a single phone match found, merging with rpro sid 8100000000003"},
      {"phone on two customers, in two subsidiaries",
       {}, 1, {.entity_id = "405", .email = "nobody@nowhere.example", .telephone = "503-555-0101"},
       "", "", 0, 1, 6,
       "405 has multiple phone matches found, adding to merge table"},
      {"one name match, found as the back office stores it (O'Brien)",
       {}, 1, {.entity_id = "406", .email = "dan@new.example", .telephone = "555-0000",
               .firstname = "Dan", .lastname = "O'Brien"},
       "", "", 0, 1, 7,
       "406 Possible name matches found, adding to merge table"},
      {"nothing: a new customer of subsidiary 2",
       {}, 2, {.entity_id = "57", .email = "new@example.com", .firstname = "Zed",
               .lastname = "Quist"},
       "299999999957", "1", 1, 0, 5,
       "No Email, Phone, or Name match in Retail Pro, adding as new customer"},
      {"no e-mail: the e-mail step is passed over, not matched against everybody",
       {}, 1, {.entity_id = "407", .telephone = "208-555-0142"},
       "8100000000003", "1", 1, 0, 3,
       "407 has a single phone match found, merging with rpro sid 8100000000003"},
      {"an underscore in the e-mail matches only itself",
       {}, 1, {.entity_id = "408", .email = "bob_chen@mail.example", .firstname = "Robert",
               .lastname = "Chen-Li"},
       "1999999999408", "1", 1, 0, 5,
       "No Email, Phone, or Name match in Retail Pro, adding as new customer"},
      {"values with quotes, SQL and wildcards find nothing",
       {}, 1, {.entity_id = "409", .email = "x' or '1'='1", .telephone = "' or ''='",
               .firstname = "%", .lastname = "_"},
       "1999999999409", "1", 1, 0, 6,
       "No Email, Phone, or Name match in Retail Pro, adding as new customer"},
  };
  // clang-format on

  for (const CascadeCase& c : cases) {
    // Failures inside the loop are labelled with the case name.
    SCOPED_TRACE(c.name);
    // The setup runs before the baseline counts are taken. So a merge row placed here, such as the
    // one for 403, is already in the baseline, and the case expects merge_added 0.
    for (const std::string& statement : c.setup) demo.Owner().Run(statement);
    ImportShell shell(c.sbs_no);
    const int mapping_before = MappingRows(c.sbs_no, c.customer.entity_id);
    const int merge_before = MergeRows(c.sbs_no, c.customer.entity_id);
    // The statement baseline comes after the setup and the row counts, so only the statements run
    // by BuildDocument are counted.
    const auto statements_before = database->StatementCount();

    BuildDocument(shell, {c.customer});

    const std::string document = ReadText(shell.inbound / "Customer.xml");
    // When no CUSTOMER element is written, Attribute finds nothing and returns an empty string,
    // matching the empty cust_sid and addr_no of the parked cases.
    EXPECT_EQ(Attribute(document, "cust_sid"), c.cust_sid);
    EXPECT_EQ(Attribute(document, "addr_no"), c.addr_no);
    EXPECT_EQ(MappingRows(c.sbs_no, c.customer.entity_id) - mapping_before, c.mapping_added);
    EXPECT_EQ(MergeRows(c.sbs_no, c.customer.entity_id) - merge_before, c.merge_added);
    // The expected count is cast to unsigned so that it compares with the unsigned difference
    // without a signed/unsigned mismatch.
    EXPECT_EQ(database->StatementCount() - statements_before, static_cast<unsigned>(c.statements));
    // The deciding line only needs to appear somewhere among the shell's log messages.
    EXPECT_THAT(LogMessages(shell.log), ::testing::Contains(c.log_line));
    // This check covers only cases that wrote a customer and added one mapping row. It confirms
    // that the new row links the web id to exactly the SID written. The mapping-table case is
    // skipped, because its row was there before.
    if (!c.cust_sid.empty() && c.mapping_added == 1) {
      EXPECT_EQ(
          Count(
              "select * from tov_web_mage_cust where sbsno = :s and magecustID = :id "
              "and rpcustSid = :sid",
              {{"s", std::to_string(c.sbs_no)}, {"id", c.customer.entity_id}, {"sid", c.cust_sid}}),
          1);
    }
  }
}

// The merge row keeps what was typed. Blanks around the last name are trimmed, while the quotes in
// the street are stored as they are, not escaped. Fields this line does not set come from
// WebCustomerLine's own defaults.
TEST_F(CascadeTest, AMergedCustomerIsParkedWithItsWholeAddressAsTyped) {
  ImportShell shell(1);
  WebCustomerLine line{.entity_id = "406",
                       .email = "dan@new.example",
                       .telephone = "555-0000",
                       .firstname = "Dan",
                       .lastname = " O'Brien "};
  line.street = "3 Quay \"Old\" Lane";
  BuildDocument(shell, {line});
  const Rows rows = demo.Owner().Fetch(
      "select sbs_no, first_name, last_name, cust_id, email_addr, address1, address2, address3, "
      "zip, phone1, phone2 from tov_web_cust_merge where cust_id = '406'");
  // ASSERT stops the test here if no row was found, before Row(0) is read.
  ASSERT_EQ(rows.Count(), 1u);
  std::string row;
  // Every one of the 11 columns is followed by `|`, so an empty column shows as `||`, as for
  // address2 and phone2.
  for (const std::string& value : rows.Row(0)) row += value + "|";
  EXPECT_EQ(row,
            "1|Dan|O'Brien|406|dan@new.example|3 Quay \"Old\" Lane||Springfield, OR|97477|"
            "555-0000||");
}

}  // namespace
}  // namespace quorb::testing

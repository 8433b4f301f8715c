// memTblCustImport: its fields, and loading the store's customers.csv with real values kept
// whole.
#include "customers/customer_import_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "customers/web_customer.h"
#include "import_shell.h"
#include "support/test_env.h"

namespace quorb::testing {
namespace {

using ::testing::HasSubstr;

TEST(CustomerImportTable, KeepsRealAddressesWholeAndReadsEachCustomer) {
  TempDir folder;
  // The spaces around the email are trimmed on reading, as the check on plain.email shows.
  WebCustomerLine line{.entity_id = "57",
                       .email = "  margaret.longname-smythe@subdomain.example.co.uk ",
                       .telephone = "+44 20 7946 0958",
                       .firstname = "Dan",
                       .lastname = "O'Brien"};
  // The comma stays inside the street because CustomersCsv quotes every field.
  line.street = "Flat 4, 1234 Long Harbour Road West";
  line.city = "Newcastle upon Tyne";
  line.region = "Tyne and Wear";
  WriteText(folder / "customers.csv", CustomersCsv({line}));
  MemTable table = NewCustomerImportTable();
  LoadCustomersFile(table, DefaultEnv(), folder.path());
  // One quoted line in, one row out.
  ASSERT_EQ(table.RowCount(), 1u);

  const WebCustomer customer = ReadWebCustomer(table, 0);
  EXPECT_EQ(customer.web_id, "57");
  EXPECT_EQ(customer.plain.email, "margaret.longname-smythe@subdomain.example.co.uk");
  EXPECT_EQ(customer.plain.street, "Flat 4, 1234 Long Harbour Road West");
  // city_line is the city and the region joined by a comma and a space.
  EXPECT_EQ(customer.plain.city_line, "Newcastle upon Tyne, Tyne and Wear");
  EXPECT_EQ(customer.plain.last_name, "O'Brien");
  EXPECT_EQ(customer.escaped.last_name, "O&apos;Brien");
  EXPECT_EQ(customer.escaped.telephone, "+44 20 7946 0958");
  // Day and second come from the line's default created_at.
  EXPECT_EQ(customer.created.day, 29);
  EXPECT_EQ(customer.created.second, 30);
  // For subsidiary 2 and web id 57 the new SID is 2, nine nines, then 57.
  EXPECT_EQ(NewCustomerSid(2, customer.web_id), "299999999957");
}

TEST(CustomerImportTable, LoadErrorsNameTheImportAndLeaveTheTableAsItWas) {
  TempDir folder;
  MemTable table = NewCustomerImportTable();
  // With no customers.csv in the folder, the error names both the import and the file.
  EXPECT_THAT([&] { LoadCustomersFile(table, DefaultEnv(), folder.path()); },
              ::testing::ThrowsMessage<std::runtime_error>(
                  ::testing::AllOf(HasSubstr("Customer Import: "), HasSubstr("customers.csv"))));

  // A file without a column the matching goes by is refused whole.
  WriteText(folder / "customers.csv",
            "email,firstname,lastname,billing_telephone,created_at\r\n"
            "a@example.com,Ann,Lee,,2024-01-02 03:04:05\r\n");
  // The header lacks entity_id, so the load fails before any row is taken.
  EXPECT_THAT([&] { LoadCustomersFile(table, DefaultEnv(), folder.path()); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(
                  "Customer Import: Error loading customers.csv: header: missing the column(s) "
                  "\"entity_id\"")));
  // The failed loads leave no rows behind.
  EXPECT_TRUE(table.IsEmpty());
}

TEST(CustomerImportTable, AnUnreadableCreationTimeNamesTheCustomer) {
  MemTable table = NewCustomerImportTable();
  // Thirteen columns with created_at last; that day does not exist in that month, so reading the
  // row fails and names the web id.
  table.AppendRows({{"58", "", "", "", "", "", "", "", "", "", "", "", "2024-02-30 10:00:00"}});
  EXPECT_THAT([&] { ReadWebCustomer(table, 0); },
              ::testing::ThrowsMessage<std::runtime_error>(
                  "Customer Import: web customer 58 has a created_at that cannot be read: "
                  "'2024-02-30 10:00:00' is not a valid date and time"));
}

}  // namespace
}  // namespace quorb::testing

// The registry exports from the demo back office to a web store in memory: the customers
// file, the gifts file, what is sent and called, and the gifts export without its query.
#include "registry/registry_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "registry/registry_lookups.h"
#include "registry_db_test.h"
#include "support/failing_write_env.h"
#include "support/fake_web_store.h"

namespace quorb::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class RegistryExportTest : public RegistryDbTest {
 protected:
  FakeWebStore store;
};

// Every customer with an e-mail address, of every subsidiary, with or without a first
// address; none without one (NULL or empty). A quote in a name is doubled.
TEST_F(RegistryExportTest, CustomersFileHoldsEveryCustomerWithAnEmailAddress) {
  demo.Owner().Run(
      "insert into customer (cust_sid, sbs_no, first_name, last_name, email_addr) values "
      "(8100000000007, 2, 'Zoe \"Z\"', 'Nil', 'zoe@nil.example')");
  demo.Owner().Run(
      "insert into customer (cust_sid, sbs_no, first_name, last_name, email_addr) values "
      "(8100000000008, 1, 'No', 'Mail', '')");
  RegistryExportLookups lookups(*database);

  btnExportCustomersClick(f.services, lookups, store);

  const std::string expected =
      "\"rpro_customer_sid\",\"customer_first_name\",\"customer_last_name\",\"email\"\r\n"
      "\"8100000000001\",\"Alice\",\"Walker\",\"alice@walker.example\"\r\n"
      "\"8100000000002\",\"Bob\",\"Chen\",\"bob.chen@mail.example\"\r\n"
      "\"8100000000003\",\"Carol\",\"Diaz\",\"carol.diaz@mail.example\"\r\n"
      "\"8100000000005\",\"Erin\",\"Walker\",\"erin@walker.example\"\r\n"
      "\"8100000000007\",\"Zoe \"\"Z\"\"\",\"Nil\",\"zoe@nil.example\"\r\n";
  EXPECT_EQ(ReadText(f.folders.WorkingFolder() / "registry_customers.csv"), expected);
  EXPECT_THAT(store.calls, ElementsAre("connect", "put /var/import/registry_customers.csv", "close",
                                       "call /magmi/tarnwick/import/giftregistry/customers.php"));
  EXPECT_EQ(store.files["/var/import/registry_customers.csv"], expected);
  EXPECT_EQ(f.ui.statuses.back(), "Exporting Customer Complete");
  EXPECT_FALSE(f.errors.ErrorReported());
}

// A customers file that cannot be written whole leaves the old one and sends nothing; a
// failing upload is reported too. Both with the run's prefix.
TEST_F(RegistryExportTest, CustomersExportFailuresAreReportedWithTheirPrefix) {
  const auto file = f.folders.WorkingFolder() / "registry_customers.csv";
  WriteText(file, "old");
  FailingWriteEnv failing(f.env, "registry_customers.csv", 150);
  RunServices services{f.log, f.errors, f.ui, failing, f.folders};
  RegistryExportLookups lookups(*database);

  btnExportCustomersClick(services, lookups, store);
  EXPECT_EQ(failing.failures(), 1);
  EXPECT_THAT(f.ui.messages, ElementsAre("Error creating customers: Cannot write file \"" +
                                         file.string() + "\". No space left on device"));
  EXPECT_EQ(ReadText(file), "old");
  EXPECT_EQ(f.env.ListFolder(f.folders.WorkingFolder()).size(), 2u);  // the file, Archive
  EXPECT_TRUE(store.calls.empty());

  store.put_error = "disk full";
  btnExportCustomersClick(f.services, lookups, store);
  EXPECT_EQ(f.ui.messages.back(), "Error creating customers: disk full");
  EXPECT_THAT(store.calls,
              ElementsAre("connect", "put /var/import/registry_customers.csv", "close"));
}

// Three items of one registry, quantities rounded (2.5 gives 3, 0 an empty field), a name
// with a double quote, a registry without items.
TEST_F(RegistryExportTest, GiftsFileFromTheOpenRegistryQuery) {
  demo.Owner().Run(
      "insert into so (so_sid, sbs_no, so_no, so_type, cust_sid, note, cust_po_no) values "
      "(8200000000009, 1, '7002', 4, 8100000000002, 'The \"Big\" Day', 'Baby')");
  demo.Owner().Run(
      "insert into so_item (so_sid, item_pos, item_sid, ord_qty) values "
      "(8200000000009, 1, 7200000000011, 2.5), (8200000000009, 2, 7200000000012, 0), "
      "(8200000000009, 3, 7200000000021, 1)");
  demo.Owner().Run(
      "insert into so (so_sid, sbs_no, so_no, so_type, cust_sid, note, cust_po_no) values "
      "(8200000000010, 1, '7003', 3, 8100000000001, 'Nothing yet', 'Wedding')");
  Query qryRegistries(database->ors(), "qryRegistries");
  RegistryExportLookups::OpenRegistries(qryRegistries, 1);

  btnExportRegistriesClick(f.services, qryRegistries, store);

  const std::string expected =
      "\"rpro_customer_sid\",\"rpro_registry_sid\",\"registry_name\",\"registry_type\","
      "\"item_sid\",\"item_qty\",\"item_registry_comment\"\r\n"
      "\"8100000000003\",\"8200000000004\",\"Carol and "
      "Sam\",\"Wedding\",\"7200000000051\",\"2\",\"\"\r\n"
      "\"8100000000003\",\"8200000000004\",\"Carol and "
      "Sam\",\"Wedding\",\"7200000000021\",\"1\",\"\"\r\n"
      "\"8100000000002\",\"8200000000009\",\"The \"\"Big\"\" "
      "Day\",\"Baby\",\"7200000000011\",\"3\",\"\"\r\n"
      "\"8100000000002\",\"8200000000009\",\"The \"\"Big\"\" "
      "Day\",\"Baby\",\"7200000000012\",\"\",\"\"\r\n"
      "\"8100000000002\",\"8200000000009\",\"The \"\"Big\"\" "
      "Day\",\"Baby\",\"7200000000021\",\"1\",\"\"\r\n"
      "\"8100000000001\",\"8200000000010\",\"Nothing yet\",\"Wedding\",\"\",\"\",\"\"\r\n";
  EXPECT_EQ(ReadText(f.folders.WorkingFolder() / "registry_gifts.csv"), expected);
  EXPECT_THAT(store.calls, ElementsAre("connect", "put /var/import/registry_gifts.csv", "close",
                                       "call /magmi/tarnwick/import/giftregistry/gifts.php"));
  EXPECT_EQ(store.files["/var/import/registry_gifts.csv"], expected);
  EXPECT_EQ(f.ui.statuses.back(), "Remote Import Complete");
}

TEST_F(RegistryExportTest, GiftsExportWithoutTheRegistryQueryWritesAndSendsNothing) {
  Query qryRegistries(database->ors(), "qryRegistries");
  try {
    btnExportRegistriesClick(f.services, qryRegistries, store);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("The registry query is not open: start the program with "
                                    "/REGISTRY, or switch Registry on"));
  }
  EXPECT_FALSE(std::filesystem::exists(f.folders.WorkingFolder() / "registry_gifts.csv"));
  EXPECT_TRUE(store.calls.empty());
}

}  // namespace
}  // namespace quorb::testing

// The store's registry customers as Customer.xml: one element per web customer, found or
// new, escaped names, and web ids that cannot be used.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "registry/registry_import.h"
#include "registry_fixture.h"
#include "support/log_messages.h"

namespace quorb {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using testing::LogMessages;
using testing::ReadText;
using testing::RegistryCustomersTable;
using testing::RegistryFixture;

// 5001 is in the back office, 77 is not; each comes twice. A web id that is no positive
// integer is left out and reported.
TEST(RegistryCustomersInboundXML, OneElementPerWebCustomerFoundOrNew) {
  RegistryFixture f;
  f.lookups.customers["5001"] = {"8100000000003", "Carol", "Diaz"};
  const MemTable table = RegistryCustomersTable({
      {"5001", "Carol", "Diaz", "carol.diaz@mail.example"},
      {"77", "Ann & Co", "O'Hara", "ann@o.example"},
      {"5001", "Carol", "Diaz-Other", "carol@other.example"},
      {"77", "Ann", "Second", "ann2@o.example"},
      {"7.5", "Bad", "Id", "bad@id.example"},
  });

  CreateRegistryCustomersInboundXML(f.ctx, f.settings, f.services, f.lookups, table);

  const std::string expected = testing::ExpectedDocument("registry_customers.xml");
  EXPECT_EQ(ReadText(f.inbound / "Customer.xml"), expected);
  EXPECT_EQ(ReadText(f.folders.ArchiveFolder() / "Customer-Registry.xml"), expected);
  EXPECT_THAT(f.lookups.asked, ElementsAre("customer 5001", "customer 77", "new sid"));
  const auto lines = LogMessages(f.log);
  EXPECT_THAT(lines, Contains("Customer 77 not found in rpro, creating as new."));
  EXPECT_THAT(lines, Contains("Customer 5001 comes again in row 3; its first row is imported."));
  EXPECT_THAT(lines,
              Contains("!! Customer refused, web id '7.5' is not a positive integer (row 5)."));
  EXPECT_THAT(f.ui.messages, ElementsAre("Registry Customer Import: 1 customer(s) not imported, "
                                         "web id not a positive integer: '7.5'"));
  EXPECT_EQ(f.ui.progress_position, 5);
}

TEST(RegistryCustomersInboundXML, NoCustomersNoDocument) {
  RegistryFixture f;
  CreateRegistryCustomersInboundXML(f.ctx, f.settings, f.services, f.lookups,
                                    RegistryCustomersTable({}));
  EXPECT_THAT(f.ui.messages, ElementsAre("No Customers to Import"));
  EXPECT_FALSE(std::filesystem::exists(f.inbound / "Customer.xml"));
}

}  // namespace
}  // namespace quorb

// The registries of the store's file as SO.xml: one entry per registry whatever the order of
// its rows, customers and registries found or new, escaping, and registries refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "registry/registry_import.h"
#include "registry_fixture.h"
#include "support/log_messages.h"

namespace quorb {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using testing::GiftsTable;
using ::testing::HasSubstr;
using testing::LogMessages;
using ::testing::Not;
using testing::ReadText;
using testing::RegistryFixture;

// Registry 101 (customer 501, known) has three rows, the last apart from the others behind
// registry 102 (customer 502, unknown), whose name needs escaping. 101 is already in the back
// office.
TEST(RegistrySOInboundXML, InterleavedRegistriesGiveOneEntryEachWithEveryRow) {
  RegistryFixture f;
  // Customer 501 is known, so no new SID is drawn for it. Registry 101 maps to an existing so_sid,
  // which makes its entry an update of that sales order.
  f.lookups.customers["501"] = {"8100000000004", "Dan", "O'Brien"};
  f.lookups.registries["101"] = "8200000000004";
  // Row 4 belongs to registry 101 but comes after registry 102's row. It is still merged into
  // 101's single entry, and the log notes the gap.
  const MemTable table = GiftsTable({
      {"501", "101", "Dan & Ann", "Wedding", "7200000000051", "2"},
      {"501", "101", "Dan & Ann", "Wedding", "7200000000021", "0"},
      {"502", "102", "Tom \"T\" <3>", "Baby & Co", "7200000000011", "1"},
      {"501", "101", "Dan & Ann", "Wedding", "7200000000012", "12"},
  });

  CreateRegistrySOInboundXML(f.ctx, f.settings, f.services, f.lookups, table);

  const std::string expected = testing::ExpectedDocument("registry_so.xml");
  EXPECT_EQ(ReadText(f.inbound / "SO.xml"), expected);
  // The same document is also kept in the archive under a registry-specific name.
  EXPECT_EQ(ReadText(f.folders.ArchiveFolder() / "SO-Registry.xml"), expected);
  // Each customer and registry is looked up once, at its first row. 501 and 101 are found, so they
  // draw no SID. Unknown 502 and unknown 102 draw one each. Row 4 asks nothing more.
  EXPECT_THAT(f.lookups.asked, ElementsAre("customer 501", "registry 101", "customer 502",
                                           "new sid", "registry 102", "new sid"));
  const auto& lines = LogMessages(f.log);
  EXPECT_THAT(lines, Contains("Registry 101: row 4 of the file is apart from the registry's "
                              "earlier rows; it goes into the same entry."));
  EXPECT_THAT(lines, Contains("Registry found in Retail Pro, sending it as an update of sales "
                              "order 8200000000004."));
  EXPECT_THAT(lines, Contains("Registry doesn't exist in Retail Pro. Processing Order. 102"));
  // Customer 502 is not among the fake lookups' customers, so this message is expected. Its
  // registry still gets an entry.
  EXPECT_THAT(lines, Contains("Registry Customer not found --possible erorr when importing the "
                              "customer?? This should not happen."));
  // Progress advances once per row of the table, not once per registry.
  EXPECT_EQ(f.ui.progress_position, 4);
  // Unknown customers and registries are not reported as errors.
  EXPECT_FALSE(f.errors.ErrorReported());
}

TEST(RegistrySOInboundXML, AnUnknownCustomerGetsOneNewSidForAllItsRegistries) {
  RegistryFixture f;
  const MemTable table = GiftsTable({
      {"601", "201", "A", "T", "7200000000051", "1"},
      {"602", "202", "B", "T", "7200000000051", "1"},
      {"601", "203", "C", "T", "7200000000051", "1"},
  });
  CreateRegistrySOInboundXML(f.ctx, f.settings, f.services, f.lookups, table);
  const std::string document = ReadText(f.inbound / "SO.xml");
  // Customers 9000001 and 9000003, registries 9000002, 9000004 and 9000005.
  for (const char* tag : {"so_no=\"201\"", "so_no=\"202\"", "so_no=\"203\""}) {
    EXPECT_THAT(document, HasSubstr(tag));
  }
  // New SIDs are drawn in lookup order. Customer 601 gets 9000001, registry 201 gets 9000002,
  // customer 602 gets 9000003 and registry 202 gets 9000004. Row 3 reuses 601's SID without asking
  // again, so registry 203 gets 9000005.
  EXPECT_THAT(document, HasSubstr("<SO so_sid=\"9000005\""));
  EXPECT_THAT(f.lookups.asked,
              ElementsAre("customer 601", "new sid", "registry 201", "new sid", "customer 602",
                          "new sid", "registry 202", "new sid", "registry 203", "new sid"));
  EXPECT_THAT(document, HasSubstr(" <CUSTOMER cust_sid=\"9000001\" cust_id=\"601\""));
  EXPECT_THAT(document, HasSubstr(" <CUSTOMER cust_sid=\"9000003\" cust_id=\"602\""));
  // A second SID for 601 would have been 9000006, so its absence shows the reuse.
  EXPECT_THAT(document, Not(HasSubstr("cust_sid=\"9000006\"")));
}

// A web id that is not a positive integer cannot become an order number nor name a customer:
// that registry is left out and reported; the others go on.
TEST(RegistrySOInboundXML, RegistriesWithUnusableWebIdsAreRefusedTheRestGoesOn) {
  RegistryFixture f;
  const MemTable table = GiftsTable({
      {"501", "12x", "A", "T", "7200000000051", "1"},
      {"-5", "301", "B", "T", "7200000000051", "1"},
      {"501", "302", "C", "T", "7200000000051", "1"},
      {"501", "", "D", "T", "7200000000051", "1"},
      {"501", "12x", "A", "T", "7200000000052", "1"},
  });
  CreateRegistrySOInboundXML(f.ctx, f.settings, f.services, f.lookups, table);

  const std::string document = ReadText(f.inbound / "SO.xml");
  EXPECT_THAT(document, HasSubstr("so_no=\"302\""));
  EXPECT_THAT(document, AllOf(Not(HasSubstr("so_no=\"301\"")), Not(HasSubstr("12x"))));
  // Refused registries cause no lookups at all. Only 501 and 302 are asked about.
  EXPECT_THAT(f.lookups.asked, ElementsAre("customer 501", "new sid", "registry 302", "new sid"));
  // Registry '12x' has rows 1 and 5, and both are counted in the one refusal.
  EXPECT_THAT(LogMessages(f.log),
              Contains("!! Registry refused, registry '12x': its web id is not a positive "
                       "integer; its 2 row(s) are not imported."));
  // A refusal counts as an error, unlike a customer or registry that is merely new.
  EXPECT_TRUE(f.errors.ErrorReported());
  // The refusals are listed in order of first row. An id that is not an integer is quoted.
  // Registry 301 is unquoted because only its customer's id is unusable.
  EXPECT_THAT(f.ui.messages,
              ElementsAre("Registry Import: 3 registries not imported: registry '12x': its web "
                          "id is not a positive integer; registry 301: its customer's web id "
                          "'-5' is not a positive integer; registry '': its web id is not a "
                          "positive integer"));
}

TEST(RegistrySOInboundXML, NothingToImportOrNowhereToPutItWritesNoDocument) {
  RegistryFixture f;
  CreateRegistrySOInboundXML(f.ctx, f.settings, f.services, f.lookups, GiftsTable({}));
  EXPECT_THAT(f.ui.messages, ElementsAre("No Orders to Import"));
  EXPECT_THAT(LogMessages(f.log), Contains("No orders to import."));

  // Without an inbound folder the call throws before any lookup, so nothing is asked and no
  // document is written.
  f.settings.InRcvdFolder = "";
  EXPECT_THROW(CreateRegistrySOInboundXML(f.ctx, f.settings, f.services, f.lookups,
                                          GiftsTable({{"1", "2", "A", "T", "3", "1"}})),
               std::runtime_error);
  EXPECT_TRUE(f.lookups.asked.empty());
  EXPECT_FALSE(std::filesystem::exists(f.inbound / "SO.xml"));
}

}  // namespace
}  // namespace quorb

// The registry imports' questions on the back office: customers by the web id in their
// notes, registries by the web id in pkg_no, both within the subsidiary and compared as text.
#include "registry/registry_lookups.h"

#include <gtest/gtest.h>

#include "registry_db_test.h"

namespace quorb::testing {
namespace {

class RegistryLookupsTest : public RegistryDbTest {};

TEST_F(RegistryLookupsTest, CustomersAndRegistriesByWebIdWithinTheSubsidiary) {
  DatabaseRegistryLookups lookups(*database);
  const auto carol = lookups.CustomerByWebId(1, "5001");
  ASSERT_TRUE(carol);
  EXPECT_EQ(carol->cust_sid, "8100000000003");
  EXPECT_EQ(carol->first_name, "Carol");
  EXPECT_EQ(carol->last_name, "Diaz");
  EXPECT_EQ(lookups.RegistrySoSid(1, "7001"), "8200000000004");

  // Another subsidiary, a text that only looks like the id, and values that would change a
  // statement pasted together find nothing.
  for (const char* web_id : {"05001", "5001 ", "5001 or 1=1", "' or ''='"}) {
    EXPECT_FALSE(lookups.CustomerByWebId(1, web_id)) << web_id;
    EXPECT_FALSE(lookups.RegistrySoSid(1, web_id)) << web_id;
  }
  EXPECT_FALSE(lookups.CustomerByWebId(2, "5001"));
  EXPECT_FALSE(lookups.RegistrySoSid(2, "7001"));

  const std::string first = lookups.NewSid();
  EXPECT_NE(first, lookups.NewSid());
}

TEST_F(RegistryLookupsTest, RegistryQueryGivesARowPerItemAndOneForARegistryWithoutItems) {
  demo.Owner().Run(
      "insert into so (so_sid, sbs_no, so_no, so_type, cust_sid, note, cust_po_no) values "
      "(8200000000009, 1, '7002', 4, 8100000000002, 'Empty', 'Baby')");
  demo.Owner().Run(
      "insert into so (so_sid, sbs_no, so_no, so_type, cust_sid, note) values "
      "(8200000000010, 2, '7003', 3, 8100000000005, 'Other subsidiary')");
  Query qryRegistries(database->ors(), "qryRegistries");
  const Rows& rows = RegistryExportLookups::OpenRegistries(qryRegistries, 1);
  ASSERT_EQ(rows.Count(), 3u);
  const auto row = [&](std::size_t r) {
    return rows.Value(r, "so_sid") + " " + rows.Value(r, "cust_sid") + " " +
           rows.Value(r, "item_sid") + " " + rows.Value(r, "RegistryName") + " " +
           rows.Value(r, "RegistryType") + " [" + rows.Value(r, "registryComment") + "]";
  };
  EXPECT_EQ(row(0), "8200000000004 8100000000003 7200000000051 Carol and Sam Wedding []");
  EXPECT_EQ(row(1), "8200000000004 8100000000003 7200000000021 Carol and Sam Wedding []");
  EXPECT_EQ(row(2), "8200000000009 8100000000002  Empty Baby []");
  EXPECT_TRUE(qryRegistries.IsOpen());
}

}  // namespace
}  // namespace quorb::testing

/*
 * Checks ItemFields and SetItemUdf on the demo back office. ItemFieldValue reads an item's value
 * from a source that is either a column name or "UDF" followed by a number; GetItemUdf reads one
 * UDF of an item. SetItemUdf writes through qry_ors_custom and shows some failures as messages in
 * the RecordingUi, where each test reads them. udf_val holds the values and invn_sbs_suppl links
 * items to them.
 */
#include "backoffice/item_fields.h"

#include <gtest/gtest.h>

#include "back_office_test.h"
#include "support/recording_ui.h"

namespace quorb::testing {
namespace {

class ItemFieldsTest : public BackOfficeTest {
 protected:
  // fields is built only when the base SetUp left a database open.
  void SetUp() override {
    BackOfficeTest::SetUp();
    if (database) fields = std::make_unique<ItemFields>(*database);
  }
  // UDF 3 of an item in subsidiary 1.
  std::string Udf3Of(const char* sid) { return fields->GetItemUdf(1, "3", sid); }

  std::unique_ptr<ItemFields> fields;
  RecordingUi ui;
};

struct FieldCase {
  int sbs_no;
  const char* item_sid;
  const char* source;
  const char* expected;
};

TEST_F(ItemFieldsTest, ItemFieldValueReadsColumnsAndUdfs) {
  // Column names are trimmed and compared without case, as with " description1 " and
  // "INVENTORY.UPC". A source that is not one plain column of the item's tables, or is in both
  // tables, reads as empty instead of failing; a negative sid is looked up as given.
  const FieldCase cases[] = {
      {1, "7200000000011", "attr", "Red"},
      {1, "7200000000011", "invn_sbs.item_size", "8"},
      {1, "7200000000011", "INVENTORY.UPC", "400000000011"},
      {1, "7200000000011", " description1 ", "Trail Runner"},
      {1, "7200000000011", "cost", "42.5"},
      {1, "7200000000011", "UDF3", "Mesh"},
      {1, "7200000000031", "UDF3", "Nylon \"\"Storm\"\" shell"},  // cleaned: quotes doubled
      {1, "7200000000021", "description2", "Crew neck"},
      {1, "-7200000000041", "alu", "CT-NAT"},
      {2, "7200000000051", "UDF3", "Stainless Steel"},
      {1, "7200000000051", "UDF3", ""},            // no value of that UDF
      {1, "7200000000011", "UDF5", ""},            // a UDF the item has not
      {2, "7200000000011", "attr", ""},            // item missing in the subsidiary
      {1, "7200000000011", "no_such_column", ""},  // a column that does not exist
      {1, "7200000000011", "inventory.attr", ""},  // a column of the other table
      {1, "7200000000011", "item_sid", ""},        // in both tables: the query fails
      {1, "7200000000011", "upper(attr)", ""},     // not a column name
      {1, "7200000000011", "attr, upc", ""},
      {1, "7200000000011", "", ""},
  };
  for (const auto& c : cases) {
    // The message names the case that failed.
    EXPECT_EQ(fields->ItemFieldValue(c.sbs_no, c.item_sid, c.source), c.expected)
        << "sbs " << c.sbs_no << " item " << c.item_sid << " source '" << c.source << "'";
  }
}

TEST_F(ItemFieldsTest, UdfNumberIsTheSourceWithoutUdf) {
  // The number is the source with every "UDF" removed, so "xUDF1UDF2" gives "x12". Lower-case
  // "udf" is not matched and gives nullopt.
  EXPECT_EQ(UdfNumberOf("UDF3"), "3");
  EXPECT_EQ(UdfNumberOf("UDF12"), "12");
  EXPECT_EQ(UdfNumberOf("xUDF1UDF2"), "x12");
  EXPECT_EQ(UdfNumberOf("udf3"), std::nullopt);  // lower case: a column source
}

TEST_F(ItemFieldsTest, SetItemUdfAddsANewValueThenFindsIt) {
  // The first write of a new value adds it to udf_val; the second item then reuses that row, so
  // udf_val stays as it was after the first write.
  const std::string values_before = demo.Snapshot("udf_val");
  SetItemUdf(ui, 1, "3", "Recycled Mesh", "7200000000014", database->qry_ors_custom);
  EXPECT_EQ(Udf3Of("7200000000014"), "Recycled Mesh");
  const std::string values_after = demo.Snapshot("udf_val");
  EXPECT_NE(values_after, values_before);
  EXPECT_NE(values_after.find("Recycled Mesh"), std::string::npos);

  // The second item finds the value added for the first: no second copy of it.
  SetItemUdf(ui, 1, "3", "Recycled Mesh", "7200000000015", database->qry_ors_custom);
  EXPECT_EQ(Udf3Of("7200000000015"), "Recycled Mesh");
  EXPECT_EQ(demo.Snapshot("udf_val"), values_after);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ItemFieldsTest, SetItemUdfReplacesTheItemsValue) {
  // Replacing a value reuses the item's row in invn_sbs_suppl, so its row count does not change.
  const std::size_t assignments = demo.Owner().Fetch("select * from invn_sbs_suppl").Count();
  SetItemUdf(ui, 1, "3", "Merino Wool", "7200000000011", database->qry_ors_custom);
  EXPECT_EQ(Udf3Of("7200000000011"), "Merino Wool");
  EXPECT_EQ(Udf3Of("7200000000012"), "Mesh");  // its neighbour keeps its value
  EXPECT_EQ(demo.Owner().Fetch("select * from invn_sbs_suppl").Count(), assignments);
  // Web status written as the export does, into another UDF of the same item.
  SetItemUdf(ui, 1, "4", "disabled", "7200000000011", database->qry_ors_custom);
  EXPECT_EQ(fields->GetItemUdf(1, "4", "7200000000011"), "disabled");
  EXPECT_EQ(Udf3Of("7200000000011"), "Merino Wool");
}

TEST_F(ItemFieldsTest, SetItemUdfOfAnUndefinedUdfChangesNothing) {
  const std::string values = demo.Snapshot("udf_val");
  const std::string assignments = demo.Snapshot("invn_sbs_suppl");
  // UDF 9 is not defined in subsidiary 1: exactly one message names it and neither table changes.
  SetItemUdf(ui, 1, "9", "anything", "7200000000011", database->qry_ors_custom);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Item UDF 9 is not defined in subsidiary 1."});
  EXPECT_EQ(demo.Snapshot("udf_val"), values);
  EXPECT_EQ(demo.Snapshot("invn_sbs_suppl"), assignments);
}

TEST_F(ItemFieldsTest, SetItemUdfShowsAFailedWriteAndGoesOn) {
  // Blocks inserts into invn_sbs_suppl, on PostgreSQL by revoking them from the custom role and on
  // SQLite with an aborting trigger.
  if (demo.OnPostgresql()) {
    demo.Owner().Run("revoke insert on invn_sbs_suppl from custom");
  } else {
    demo.Owner().Run(
        "create trigger locked before insert on invn_sbs_suppl begin select raise(abort, "
        "'assignments are locked'); end");
  }
  // The blocked insert becomes one non-empty message, not an exception. The item gets no value,
  // while the udf_val row written before the insert stays.
  EXPECT_NO_THROW(SetItemUdf(ui, 1, "3", "Cork", "7200000000016", database->qry_ors_custom));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_FALSE(ui.messages[0].empty());
  EXPECT_EQ(Udf3Of("7200000000016"), "");
  EXPECT_NE(demo.Snapshot("udf_val").find("Cork"), std::string::npos);  // the first write stays
}

}  // namespace
}  // namespace quorb::testing

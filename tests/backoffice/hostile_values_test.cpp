// A value holding quotes and SQL, given to every lookup of the back office, finds nothing
// and changes nothing: values are bound, never pasted, and names are checked.
#include <gtest/gtest.h>

#include <stdexcept>

#include "back_office_test.h"
#include "backoffice/database_error.h"
#include "backoffice/item_fields.h"
#include "backoffice/item_query.h"
#include "support/recording_ui.h"

namespace quorb::testing {
namespace {

// A value built to break out of a quoted string: pasted into SQL it would make a where clause true
// for every row.
constexpr const char* kHostile = "x' or '1'='1";
// An item that exists in subsidiary 1, so in each lookup only the hostile part can make it fail.
constexpr const char* kSid = "7200000000011";

class HostileValuesTest : public BackOfficeTest {
 protected:
  // Joins snapshots of the five tables that a lookup or a write could touch; an equal string
  // before and after means nothing changed.
  std::string State() {
    std::string state;
    for (const char* table : {"tov_web", "udf", "udf_val", "invn_sbs_suppl", "invn_sbs"}) {
      state += demo.Snapshot(table);
    }
    return state;
  }
};

TEST_F(HostileValuesTest, LookupsFindNothingAndChangeNothing) {
  const std::string before = State();
  ItemFields fields(*database);
  // Hostile sids, hostile sources and sources carrying SQL all read as empty text.
  EXPECT_EQ(fields.ItemFieldValue(1, kHostile, "attr"), "");
  EXPECT_EQ(fields.ItemFieldValue(1, kHostile, "UDF3"), "");
  EXPECT_EQ(fields.ItemFieldValue(1, kSid, kHostile), "");
  EXPECT_EQ(fields.ItemFieldValue(1, kSid, "attr from dual --"), "");
  EXPECT_EQ(fields.ItemFieldValue(1, kSid, "attr' or '1'='1"), "");
  EXPECT_EQ(fields.ItemFieldValue(1, kSid, "UDF3' or '1'='1"), "");
  EXPECT_EQ(fields.GetItemUdf(1, kHostile, kSid), "");
  EXPECT_EQ(fields.GetItemUdf(1, "3", kHostile), "");
  EXPECT_EQ(fields.GetItemUdf(1, "3 or 1=1", kSid), "");

  RecordingUi ui;
  // A hostile item sid or UDF number makes the write throw DatabaseError; State below shows that
  // nothing was written.
  EXPECT_THROW(SetItemUdf(ui, 1, "3", "Mesh", kHostile, database->qry_ors_custom), DatabaseError);
  EXPECT_THROW(SetItemUdf(ui, 1, kHostile, "Mesh", kSid, database->qry_ors_custom), DatabaseError);

  Query items(database->ors(), "ItemsQry");
  RunContext ctx;
  ctx.SbsNo = 1;
  Settings settings;
  std::vector<std::string> memQry;
  settings.QtyAvail = kHostile;
  // A hostile QtyAvail is refused with std::runtime_error.
  EXPECT_THROW(PrepareItemQuery(items, ctx, settings, memQry), std::runtime_error);
  settings.QtyAvail = "Company";
  settings.PrcLvl = kHostile;
  // Either outcome passes: the query runs and every Price is empty, or the database refuses the
  // value.
  try {
    // A bound price level that is not a number matches no price (or is refused).
    PrepareItemQuery(items, ctx, settings, memQry);
    ASSERT_FALSE(items.Result().Empty());
    for (std::size_t i = 0; i < items.Result().Count(); ++i) {
      EXPECT_EQ(items.Result().Value(i, "Price"), "");
    }
  } catch (const DatabaseError&) {
  }
  // Nothing was shown to the user, and all five tables are as they were at the start.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(State(), before);
}

// The hostile value is stored as plain text for one item only: its neighbours keep their own
// values and exactly one udf_val row holds it.
TEST_F(HostileValuesTest, SetItemUdfStoresTheValueAsTextForThatItemOnly) {
  RecordingUi ui;
  ItemFields fields(*database);
  SetItemUdf(ui, 1, "3", kHostile, kSid, database->qry_ors_custom);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(fields.GetItemUdf(1, "3", kSid), kHostile);
  EXPECT_EQ(fields.GetItemUdf(1, "3", "7200000000012"), "Mesh");
  EXPECT_EQ(fields.GetItemUdf(1, "3", "7200000000021"), "Merino Wool");
  EXPECT_EQ(
      demo.Owner()
          .Fetch("select count(*) from udf_val where udf_value = :value", {{"value", kHostile}})
          .At(0, 0),
      "1");
}

}  // namespace
}  // namespace quorb::testing

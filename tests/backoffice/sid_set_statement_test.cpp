// SidSetStatement on both back ends: SIDs gathered and written a set at a time, bound as
// integers, a value per SID where the statement sets one, a failed statement writing none of
// its rows, SIDs that could name no row refused.
#include "backoffice/sid_set_statement.h"

#include <gtest/gtest.h>

#include "back_office_test.h"
#include "backoffice/database_error.h"

namespace quorb::testing {
namespace {

class SidSetStatementTest : public BackOfficeTest {
 protected:
  std::string Changed() {
    const Rows rows = demo.Owner().Fetch(
        "select item_sid, changed, checksum from tov_web where sbs_no = 1 and changed > 1 "
        "order by item_sid");
    std::string text;
    for (std::size_t i = 0; i < rows.Count(); ++i) {
      text += rows.At(i, 0) + "=" + rows.At(i, 1) + "/" + rows.At(i, 2) + " ";
    }
    return text;
  }
};

TEST_F(SidSetStatementTest, WritesASetAtATimeAndOnFlush) {
  SidSetStatement statement(database->ors(),
                            "update tov_web set changed = 7 where sbs_no = :sbs_no and item_sid "
                            "in (:SIDS)",
                            {{"sbs_no", "1", true}}, "", 2);
  const std::uint64_t before = database->StatementCount();
  EXPECT_TRUE(statement.Add("7200000000011"));
  EXPECT_EQ(database->StatementCount(), before);  // gathered, not written
  EXPECT_FALSE(statement.Add("not a sid"));
  EXPECT_FALSE(statement.Add("1 or 1=1"));
  EXPECT_TRUE(statement.Add("7200000000011"));   // once in a set
  EXPECT_TRUE(statement.Add("-7200000000041"));  // the second SID writes both
  EXPECT_EQ(database->StatementCount(), before + 1);
  EXPECT_EQ(statement.Pending(), 0u);
  EXPECT_TRUE(statement.Add("7200000000051"));
  statement.Flush();
  statement.Flush();  // nothing left: no statement
  EXPECT_EQ(database->StatementCount(), before + 2);
  EXPECT_EQ(Changed(), "-7200000000041=7/ 7200000000011=7/ 7200000000051=7/ ");
}

TEST_F(SidSetStatementTest, EachSidGetsItsOwnValueTheLastOneGiven) {
  SidSetStatement statement(database->ors(),
                            "update tov_web set checksum = :VALUE_BY_SID, changed = 2 where "
                            "sbs_no = :sbs_no and item_sid in (:SIDS)",
                            {{"sbs_no", "1", true}}, "item_sid");
  statement.Add("7200000000011", "111");
  statement.Add("7200000000021", "'; drop table x; --");
  statement.Add("7200000000011", "112");
  statement.Flush();
  EXPECT_EQ(Changed(), "7200000000011=2/112 7200000000021=2/'; drop table x; -- ");
  // The other subsidiary's row of the same item is left alone.
  EXPECT_EQ(
      demo.Owner().Fetch("select count(*) from tov_web where sbs_no = 2 and changed = 2").At(0, 0),
      "0");
}

TEST_F(SidSetStatementTest, AFailedStatementWritesNoneOfItsRows) {
  // An item given the UDF twice is refused by the index: with it, the whole set.
  demo.Owner().Run("create unique index suppl_once on invn_sbs_suppl (item_sid, udf_id)");
  SidSetStatement statement(database->ors_custom(),
                            "insert into invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id) "
                            "select item_sid, sbs_no, 999, 1 from tov_web where sbs_no = 1 and "
                            "item_sid in (:SIDS)");
  statement.WriteOne("7200000000011", "");
  const std::string before = demo.Snapshot("invn_sbs_suppl");
  statement.Add("7200000000021");
  statement.Add("7200000000011");
  EXPECT_THROW(statement.Flush(), DatabaseError);
  ASSERT_EQ(statement.FailedSids().size(), 2u);
  EXPECT_EQ(statement.Pending(), 0u);
  EXPECT_EQ(demo.Snapshot("invn_sbs_suppl"), before);
  statement.WriteOne("7200000000021", "");  // alone, the new item is written
  EXPECT_NE(demo.Snapshot("invn_sbs_suppl"), before);
}

// An integer parameter that is not a whole number fails the set on every back end, as it
// fails a single statement, rather than standing for 0.
TEST_F(SidSetStatementTest, AnIntegerParameterThatIsNoNumberFailsTheSet) {
  SidSetStatement statement(database->ors(),
                            "update tov_web set changed = 7 where sbs_no = :sbs_no and item_sid "
                            "in (:SIDS)",
                            {{"sbs_no", "1x", true}});
  statement.Add("7200000000011");
  EXPECT_THROW(statement.Flush(), DatabaseError);
  EXPECT_EQ(Changed(), "");
}

}  // namespace
}  // namespace quorb::testing

// StatementBatch on both back ends: rows written in bounded transactions with integer SIDs,
// a failed transaction writing none of its rows, rows that could match nothing refused.
#include "backoffice/statement_batch.h"

#include <gtest/gtest.h>

#include "back_office_test.h"
#include "backoffice/database_error.h"

namespace quorb::testing {
namespace {

class StatementBatchTest : public BackOfficeTest {};

TEST_F(StatementBatchTest, WritesInTransactionsOfBoundedSizeAndOnFlush) {
  StatementBatch batch(database->ors(),
                       "update tov_web set changed=:changed where item_sid = :item_sid and "
                       "sbs_no = :sbs_no",
                       {{"changed", false}, {"item_sid", true}, {"sbs_no", true}}, 2);
  const std::uint64_t before = database->StatementCount();
  EXPECT_TRUE(batch.Add({"7", "7200000000011", "1"}));
  EXPECT_EQ(database->StatementCount(), before);  // gathered, not written
  EXPECT_FALSE(batch.Add({"7", "not a sid", "1"}));
  EXPECT_TRUE(batch.Add({"7", "7200000000021", "1"}));  // the second row writes both
  EXPECT_EQ(database->StatementCount(), before + 1);
  EXPECT_EQ(batch.Pending(), 0u);
  EXPECT_TRUE(batch.Add({"8", "7200000000051", "1"}));
  batch.Flush();
  const Rows rows = demo.Owner().Fetch(
      "select item_sid, changed from tov_web where sbs_no = 1 and changed > 1 order by item_sid");
  ASSERT_EQ(rows.Count(), 3u);
  EXPECT_EQ(rows.Row(0), (std::vector<std::string>{"7200000000011", "7"}));
  EXPECT_EQ(rows.Row(1), (std::vector<std::string>{"7200000000021", "7"}));
  EXPECT_EQ(rows.Row(2), (std::vector<std::string>{"7200000000051", "8"}));
}

TEST_F(StatementBatchTest, AFailedTransactionWritesNoneOfItsRows) {
  StatementBatch batch(database->ors_custom(),
                       "insert into udf_val (udf_val_id, udf_id, udf_value) values (:id, 1, "
                       ":value)",
                       {{"id", true}, {"value", false}});
  const std::string before = demo.Snapshot("udf_val");
  batch.Add({"9001", "new"});
  batch.Add({"9001", "the same id again"});
  EXPECT_THROW(batch.Flush(), DatabaseError);
  ASSERT_EQ(batch.FailedRows().size(), 2u);
  EXPECT_EQ(demo.Snapshot("udf_val"), before);
  batch.RunOne(batch.FailedRows()[0]);  // alone, the first row is written
  EXPECT_NE(demo.Snapshot("udf_val"), before);
}

}  // namespace
}  // namespace quorb::testing

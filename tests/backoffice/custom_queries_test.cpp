/*
 * Checks the custom-attribute queries against the demo back office. OpenCustomQuery fills a Query
 * with the custom field rows of a subsidiary. OpenCustomHeader reads the option data from which
 * CustomOptionTitles takes four titles. Subsidiary 2 has none, so both come back empty for it.
 */
#include "backoffice/custom_queries.h"

#include <gtest/gtest.h>

#include "back_office_test.h"

namespace quorb::testing {
namespace {

using CustomQueriesTest = BackOfficeTest;

TEST_F(CustomQueriesTest, CustomAttributesOfTheSubsidiary) {
  Query qryCustom(database->ors(), "qryCustom");
  OpenCustomQuery(qryCustom, 1);
  ASSERT_EQ(qryCustom.Result().Count(), 2u);
  // Joining the two field names checks their content and their row order in one comparison.
  EXPECT_EQ(qryCustom.Result().Value(0, "fieldname") + qryCustom.Result().Value(1, "fieldname"),
            "materialupc");
  EXPECT_EQ(qryCustom.Result().Value(1, "rprofield"), "inventory.upc");
  OpenCustomQuery(qryCustom, 2);
  EXPECT_TRUE(qryCustom.Result().Empty());
}

TEST_F(CustomQueriesTest, OptionTitlesAreTheTextBeforeTheFirstSlash) {
  Query header(database->ors(), "qryCustomHeader");
  OpenCustomHeader(header, 1);
  // Custom8Data holds only "Red,Blue": without a "/" no title comes from it.
  EXPECT_EQ(CustomOptionTitles(header.Result()),
            (std::array<std::string, 4>{"Lace colour", "Gift wrap", "Hood", ""}));

  // Owner() edits the demo tables directly. A value starting with "/" has an empty title before
  // its first slash, and the NULL Custom7Data clears the third title, "Hood".
  demo.Owner().Run("update tov_web set Custom8Data = '/no title' where item_sid = 7200000000012");
  demo.Owner().Run("update tov_web set Custom7Data = NULL where item_sid = 7200000000031");
  OpenCustomHeader(header, 1);
  EXPECT_EQ(CustomOptionTitles(header.Result()),
            (std::array<std::string, 4>{"Lace colour", "Gift wrap", "", ""}));

  OpenCustomHeader(header, 2);
  EXPECT_EQ(CustomOptionTitles(header.Result()), (std::array<std::string, 4>{}));
}

}  // namespace
}  // namespace quorb::testing

// The export's lookups read ahead on a connection of their own answer as the lookups that read
// when first asked; a read-ahead that fails leaves the failure to them.
#include "catalogue/catalogue_lookups.h"

#include <gtest/gtest.h>

#include "backoffice/database_error.h"
#include "support/demo_back_office.h"
#include "support/test_env.h"

namespace quorb::testing {
namespace {

// The sources the read-ahead loads; kSources adds sources it does not load, a column that does not
// exist and UDF4, which is not expected.
const std::vector<std::string> kExpected = {"UDF3", "inventory.upc"};
const std::vector<std::string> kSources = {"UDF3",           "inventory.upc", "attr",
                                           "item_size",      "invn_sbs.attr", "invn_sbs.item_size",
                                           "no_such_column", "UDF4"};

class CatalogueLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    database = demo.Open();
  }
  std::vector<std::string> Sids(const std::string& query) {
    std::vector<std::string> sids;
    const Rows rows = demo.Owner().Fetch(query);
    for (std::size_t i = 0; i < rows.Count(); ++i) sids.push_back(rows.At(i, 0));
    // SID 0 names no item, so the comparison also covers lookups that find nothing.
    sids.push_back("0");  // no such item
    return sids;
  }
  // The reader connection and its counter are destroyed when this returns; a failed read-ahead
  // returns null, as the second test shows.
  std::unique_ptr<CatalogueLookups::ReadAhead> ReadAhead() {
    std::uint64_t statements = 0;
    const auto reader = database->OpenReader(&statements);
    return CatalogueLookups::ReadAheadOn(*reader, 1, kExpected);
  }

  TempDir program;
  DemoBackOffice demo{program.path()};
  std::unique_ptr<Database> database;
};

TEST_F(CatalogueLookupsTest, WhatIsReadAheadIsWhatWouldHaveBeenRead) {
  // asked reads when first asked; ahead answers from an adopted read-ahead, and every answer must
  // match.
  CatalogueLookups asked(database->ors(), 1);
  asked.ExpectSources(kExpected);
  CatalogueLookups ahead(database->ors(), 1);
  ahead.ExpectSources(kExpected);
  auto read = ReadAhead();
  ASSERT_NE(read, nullptr);
  ahead.Adopt(std::move(read));

  // Only the main connection's statements are counted from here.
  const std::uint64_t before = database->StatementCount();
  for (const std::string& sid : Sids("select item_sid from invn_sbs where sbs_no = 1")) {
    for (const std::string& source : kSources) {
      EXPECT_EQ(ahead.FieldValue(sid, source), asked.FieldValue(sid, source)) << sid << source;
    }
    EXPECT_EQ(ahead.ItemPictures(sid).lengths, asked.ItemPictures(sid).lengths) << sid;
    EXPECT_EQ(ahead.ItemPictures(sid).present, asked.ItemPictures(sid).present) << sid;
  }
  for (const std::string& sid :
       Sids("select style_sid from tov_web_style_image where sbs_no = 1")) {
    EXPECT_EQ(ahead.StylePictures(sid).lengths, asked.StylePictures(sid).lengths) << sid;
  }
  // Some item has a value and some pictures: the comparison compares something.
  EXPECT_EQ(asked.FieldValue("7200000000011", "UDF3"), "Mesh");
  EXPECT_NE(asked.ItemPictures("7200000000011").present, 0);
  // Only the lookups that were asked read the back office (UDF4 is not expected: both read it).
  const std::uint64_t asked_reads = database->StatementCount() - before;
  // A fresh read-ahead, so nothing in it has been used yet.
  CatalogueLookups again(database->ors(), 1);
  again.ExpectSources(kExpected);
  again.Adopt(ReadAhead());
  const std::uint64_t ahead_before = database->StatementCount();
  again.FieldValue("7200000000011", "UDF3");
  again.FieldValue("7200000000011", "attr");
  again.ItemPictures("7200000000011");
  // Asking through an adopted read-ahead adds no statement on the main connection.
  EXPECT_EQ(database->StatementCount(), ahead_before);
  // The lookups that read when asked did read more than three times, so the zero above shows the
  // read-ahead answering.
  EXPECT_GT(asked_reads, 3u);
}

TEST_F(CatalogueLookupsTest, AFailedReadAheadLeavesTheFailureToTheLookups) {
  // With the table renamed the read-ahead fails and returns null.
  demo.Owner().Run("alter table invn_sbs_suppl rename to invn_sbs_suppl_gone");
  EXPECT_EQ(ReadAhead(), nullptr);
  CatalogueLookups lookups(database->ors(), 1);
  lookups.ExpectSources(kExpected);
  lookups.Adopt(nullptr);
  // Adopting null leaves the lookups reading when asked, so the failure surfaces as a
  // DatabaseError at the first lookup.
  EXPECT_THROW(lookups.FieldValue("7200000000011", "UDF3"), DatabaseError);
}

}  // namespace
}  // namespace quorb::testing

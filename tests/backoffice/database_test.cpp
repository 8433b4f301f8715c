/*
 * Checks the Database that BackOfficeTest opens on the demo back office, through its two
 * connections qry and qry_ors_custom. OpenQuery returns Rows in which every value is text, NULL
 * and empty read the same, and column names compare without case. The tests also cover
 * case-sensitive LIKE, new sids, picture blobs read through the backend's Dialect, and the checks
 * made at open: the fee-map table must exist, and an unreachable database must fail without
 * leaking its password.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "back_office_test.h"
#include "backoffice/database_error.h"
#include "backoffice/dialect.h"

namespace quorb::testing {
namespace {

using DatabaseTest = BackOfficeTest;

TEST_F(DatabaseTest, CountsEveryStatementOnBothConnections) {
  const std::uint64_t at_open = database->StatementCount();
  EXPECT_EQ(at_open, 1u);  // the fee map, opened with the database
  OpenQuery(database->qry, "select * from dual");
  // The update on the second connection counts just like the select on the first, even though "set
  // note = note" changes no value.
  ExecuteStatement(database->qry_ors_custom, "update so set note = note where so_sid = 0");
  EXPECT_EQ(database->StatementCount(), at_open + 2);
}

TEST_F(DatabaseTest, ReadsEveryValueAsTextWithNullAndEmptyAlike) {
  // The bound :so_sid picks one so row, joined to two items; the order by fixes which item is row
  // 0 and which is row 1.
  const Rows& rows = OpenQuery(
      database->qry,
      "select tov_web.item_sid, invn_sbs.cost, invn_sbs.style_sid, tov_web.attr_set_name, "
      "so.created_date, so.note from tov_web, invn_sbs, so where tov_web.item_sid = "
      "invn_sbs.item_sid and tov_web.sbs_no = invn_sbs.sbs_no and so.so_sid = :so_sid and "
      "tov_web.item_sid in (7200000000013, 7200000000051) and tov_web.sbs_no = 1 "
      "order by tov_web.item_sid",
      {{"so_sid", "1100001"}});
  ASSERT_EQ(rows.Count(), 2u);
  EXPECT_EQ(rows.Value(0, "ITEM_SID"), "7200000000013");  // names compare without case
  EXPECT_EQ(rows.Value(0, "cost"), "42.5");
  EXPECT_EQ(rows.Value(1, "cost"), "6.4");
  EXPECT_EQ(rows.Value(0, "attr_set_name"), "");  // stored as ''
  EXPECT_EQ(rows.Value(0, "style_sid"), "7100000000001");
  EXPECT_EQ(rows.Value(1, "style_sid"), "");  // NULL
  // Timestamps come back as "YYYY-MM-DD HH:MM:SS" text.
  EXPECT_EQ(rows.Value(0, "created_date"), "2024-03-01 08:30:00");
  EXPECT_EQ(rows.Value(0, "note"), "");
  // An unknown column name throws instead of reading as empty text.
  EXPECT_THROW(rows.Value(0, "no_such_column"), DatabaseError);

  const Rows& none = OpenQuery(database->qry, "select item_sid, sbs_no from tov_web where 1=0");
  EXPECT_TRUE(none.Empty());
  // An empty result still reports its two columns.
  EXPECT_EQ(none.Columns().size(), 2u);
}

TEST_F(DatabaseTest, ComparesTextWithCaseAsTheDeploymentDatabaseDoes) {
  // Runs a LIKE count with the pattern bound; At(0, 0) is the count as text.
  const auto count = [&](const std::string& pattern) {
    return OpenQuery(database->qry,
                     "select count(*) as n from tov_web where product_name like :pattern",
                     {{"pattern", pattern}})
        .At(0, 0);
  };
  // Six names start with "Trail Runner", and the lower-case pattern finds none, so LIKE compares
  // with case here.
  EXPECT_EQ(count("Trail Runner%"), "6");
  EXPECT_EQ(count("trail runner%"), "0");
}

TEST_F(DatabaseTest, GivesNewRandomSidsOnTheSecondConnection) {
  std::set<std::string> sids;
  // Three calls must give three distinct sids, each made of 18 decimal digits.
  for (int i = 0; i < 3; ++i) sids.insert(GetNewSid(database->qry_ors_custom));
  EXPECT_EQ(sids.size(), 3u);
  for (const std::string& sid : sids) {
    EXPECT_EQ(sid.size(), 18u) << sid;
    EXPECT_EQ(sid.find_first_not_of("0123456789"), std::string::npos) << sid;
  }
}

TEST_F(DatabaseTest, ReadsPictureBytesAndLengthsAsStored) {
  const std::string expected = ReadText(DbFolder() / "pictures/item-7200000000011-1.jpg");
  const Dialect& dialect = database->dialect();
  // BlobLength and DecodeBlob come from the dialect, so one query text serves each backend. image3
  // holds nothing for this item, and its length reads as empty text.
  const Rows& rows =
      OpenQuery(database->qry,
                "select image, " + dialect.BlobLength("image") + " as size1, " +
                    dialect.BlobLength("image3") + " as size3 from inventory where item_sid = :sid",
                {{"sid", "7200000000011"}});
  ASSERT_EQ(rows.Count(), 1u);
  EXPECT_EQ(dialect.DecodeBlob(rows.Value(0, "image")), expected);
  EXPECT_EQ(rows.Value(0, "size1"), std::to_string(expected.size()));
  EXPECT_EQ(rows.Value(0, "size3"), "");
}

TEST_F(DatabaseTest, OpensOnlyWhereTheFeeMapExists) {
  database.reset();
  demo.Owner().Run("drop table tov_web_fee_map");
  try {
    // Open must throw a DatabaseError that names the missing table; reaching FAIL means it opened.
    demo.Open();
    FAIL() << "opened without tov_web_fee_map";
  } catch (const DatabaseError& error) {
    EXPECT_NE(std::string(error.what()).find("tov_web_fee_map"), std::string::npos) << error.what();
  }
}

TEST_F(DatabaseTest, UnreachableDatabaseIsAnErrorWithoutPasswordOrNewFile) {
  // The password, the file and the database name are all made wrong, so the open fails whichever
  // backend the demo uses.
  DatabaseLocation location = demo.Location();
  location.reportuser_password = "Wr0ng-Secret";
  location.file = program.path() / "missing.db";
  location.database = "no_such_database";
  try {
    Database::Open(location);
    FAIL() << "opened an unreachable database";
  } catch (const DatabaseError& error) {
    const std::string message = error.what();
    EXPECT_TRUE(message.starts_with("Cannot connect to ")) << message;
    // The error must not contain the wrong password.
    EXPECT_EQ(message.find("Wr0ng-Secret"), std::string::npos) << message;
  }
  // A failed SQLite open must not leave the missing file behind.
  EXPECT_FALSE(std::filesystem::exists(location.file));
}

}  // namespace
}  // namespace quorb::testing

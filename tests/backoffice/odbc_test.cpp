// The path of a deployment: the alias rproods as an ODBC data source, here led to the test
// PostgreSQL server through unixODBC and the PostgreSQL ODBC driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "back_office_test.h"
#include "backoffice/bound_list.h"
#include "backoffice/item_fields.h"
#include "backoffice/item_query.h"
#include "backoffice/sid_set_statement.h"

namespace quorb::testing {
namespace {

using OdbcTest = BackOfficeTest;

TEST_F(OdbcTest, OpensBothConnectionsAndRunsTheItemQuery) {
  // The data source written below points at the test PostgreSQL server, so the test cannot run on
  // another back end.
  if (!demo.OnPostgresql()) {
    GTEST_SKIP() << "the ODBC smoke test reaches the test PostgreSQL server; it runs with "
                    "QUORB_TEST_BACKEND=postgresql";
  }
  // QUORB_TEST_ODBC_DRIVER names the driver library when set; otherwise a fixed library path is
  // used.
  const char* driver = std::getenv("QUORB_TEST_ODBC_DRIVER");
  const DatabaseLocation& server = demo.Location();
  TempDir odbc;
  // The section name of odbcinst.ini must match the Driver entry of the rproods source in
  // odbc.ini, or the driver is not found.
  WriteText(
      odbc / "odbcinst.ini",
      "[PostgreSQL Unicode]\nDriver=" +
          std::string(driver != nullptr ? driver : "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so") +
          "\n");
  WriteText(odbc / "odbc.ini", "[rproods]\nDriver=PostgreSQL Unicode\nServername=" + server.host +
                                   "\nPort=" + server.port + "\nDatabase=" + server.database +
                                   "\n");
  // unixODBC reads the driver list from the folder in ODBCSYSINI and the data sources from
  // ODBCINI; both must be set before Database::Open.
  setenv("ODBCSYSINI", odbc.path().c_str(), 1);
  setenv("ODBCINI", (odbc / "odbc.ini").c_str(), 1);

  DatabaseLocation location = server;
  // Only the transport differs from the direct location, so the results below can match those of
  // the native connection.
  location.transport = Transport::kOdbc;
  const auto through_odbc = Database::Open(location);
  EXPECT_EQ(through_odbc->dialect().flavour(), SqlFlavour::kPostgresql);

  Query items(through_odbc->ors(), "ItemsQry");
  RunContext ctx;
  ctx.SbsNo = 1;
  Settings settings;
  settings.SRPPrcLvl = "2";
  std::vector<std::string> memQry;
  PrepareItemQuery(items, ctx, settings, memQry);
  const Rows& rows = items.Result();
  // The same 17 rows, first and last, as ItemQueryTest expects with subsidiary 1 and default
  // settings.
  ASSERT_EQ(rows.Count(), 17u);
  EXPECT_EQ(rows.Value(0, "item_sid"), "7200000000011");
  EXPECT_EQ(rows.Value(0, "Qty"), "11");
  EXPECT_EQ(rows.Value(0, "Price"), "89.99");
  EXPECT_EQ(rows.Value(0, "MSRP"), "99.99");
  EXPECT_EQ(rows.Value(16, "item_sid"), "7200000000072");

  ItemFields fields(*through_odbc);
  EXPECT_EQ(fields.ItemFieldValue(1, "7200000000011", "UDF3"), "Mesh");
  EXPECT_EQ(fields.ItemFieldValue(1, "7200000000011", "inventory.upc"), "400000000011");
  // A new SID is 18 characters long.
  EXPECT_EQ(GetNewSid(through_odbc->qry_ors_custom).size(), 18u);

  const std::string picture = ReadText(DbFolder() / "pictures/item-7200000000011-1.jpg");
  const Rows& image =
      OpenQuery(through_odbc->qry, "select image from inventory where item_sid = :sid",
                {{"sid", "7200000000011"}});
  // The blob read through ODBC decodes to exactly the bytes of the picture file.
  EXPECT_EQ(through_odbc->dialect().DecodeBlob(image.At(0, 0)), picture);

  // The set-based writes and reads of the runs: SIDs bound as integers in IN lists, a value
  // per SID.
  SidSetStatement checksums(through_odbc->ors(),
                            "update tov_web set checksum = :VALUE_BY_SID where sbs_no = :sbs_no "
                            "and item_sid in (:SIDS)",
                            {{"sbs_no", "1", true}}, "item_sid");
  checksums.Add("7200000000011", "4711");
  checksums.Add("-7200000000041", "4712");
  // One statement writes a value for each of the two SIDs, the negative one included.
  checksums.Flush();
  SidSetStatement completed(through_odbc->ors_custom(),
                            "update so set note = 'WEB_COMPLETED' where so_sid in (:SIDS)");
  completed.Add("1100001");
  completed.Flush();
  Params params{{"sbs_no", "1", true}};
  // The true flag binds each SID as an integer, as with sbs_no, so the order by below puts
  // -7200000000041 first.
  const std::string in = BoundList("s", {"7200000000011", "-7200000000041"}, true, params);
  std::string read;
  through_odbc->ors().ForEachRow(
      "select item_sid, checksum from tov_web where sbs_no = :sbs_no and item_sid in (" + in +
          ") order by item_sid",
      params,
      [&read](const std::vector<std::string>& row) { read += row[0] + "=" + row[1] + " "; });
  EXPECT_EQ(read, "-7200000000041=4712 7200000000011=4711 ");
  EXPECT_EQ(demo.Owner().Fetch("select note from so where so_sid = 1100001").At(0, 0),
            "WEB_COMPLETED");

  // The item export reads ahead on a connection of its own, counted on its own.
  std::uint64_t reader_statements = 0;
  // The reader connection counts its statements in reader_statements, apart from the main
  // connection's count; one fetch makes it 1.
  const std::unique_ptr<Connection> reader = through_odbc->OpenReader(&reader_statements);
  const std::string count = "select count(*) from tov_web where sbs_no = :sbs_no";
  const Params sbs{{"sbs_no", "1", true}};
  EXPECT_EQ(reader->Fetch(count, sbs).At(0, 0), through_odbc->ors().Fetch(count, sbs).At(0, 0));
  EXPECT_EQ(reader_statements, 1u);
}

}  // namespace
}  // namespace quorb::testing

/*
 * Runs the real back-office start-up steps through StartUp for subsidiary 1 with /EXPORT, and
 * checks what the BackOffice holds afterwards. The fixture registers the steps once in its
 * constructor with AddBackOfficeSteps, and each test calls Start, which parses a fixed command
 * line and passes those steps and the timer to StartUp. Tests that need data first build a
 * DemoBackOffice in the fixture's program folder and skip when it is not available. The other
 * tests break one thing (no database, a dropped table, a bad store list, a wrong password) and
 * check the exit code and the log.
 */
#include <gtest/gtest.h>

#include "app/back_office.h"
#include "app/command_line.h"
#include "support/demo_back_office.h"
#include "support/run_fixture.h"

namespace quorb::testing {
namespace {

// The back-office steps of start-up, as an unattended start runs them.
class StartupStepsTest : public ::testing::Test {
 protected:
  // The steps are built once, with the start marked unattended and AutoRun. The window test
  // switches unattended off after this and gets a different result, so the steps read the
  // fixture's state when they run.
  StartupStepsTest() {
    fixture.ui.unattended = true;
    fixture.ctx.AutoRun = true;
    AddBackOfficeSteps(steps, back_office, fixture.ctx, fixture.settings, fixture.services);
  }
  StartUpResult Start() {
    const CommandLine command_line = ParseCommandLine({"/SBSNO", "1", "/EXPORT"});
    return StartUp(fixture.ctx, fixture.settings, fixture.services, command_line, steps, timer);
  }
  std::string Log() const { return fixture.log.Text(); }

  RunFixture fixture;
  BackOffice back_office;
  StartUpSteps steps;
  ResidencyTimer timer;
};

TEST_F(StartupStepsTest, OpensTheConnectionsAndTheStartQueries) {
  DemoBackOffice demo(fixture.program_folder.path());
  QUORB_REQUIRE_BACK_OFFICE(demo);
  const StartUpResult result = Start();
  EXPECT_EQ(result.exit_code, kExitOk) << Log();
  ASSERT_TRUE(back_office.IsOpen());
  // The two custom rows and the one header row come from the demo back office's data.
  EXPECT_EQ(back_office.qryCustom().Result().Count(), 2u);
  // Prepared, not opened: no window shows its rows, and the export streams them.
  EXPECT_FALSE(back_office.ItemsQry().IsOpen());
  EXPECT_EQ(back_office.qryCustomHeader().Result().Count(), 1u);
  ASSERT_EQ(back_office.memQry.size(), 1u);
  // The stock query text carries the store list as an in-clause, here store 250.
  EXPECT_NE(back_office.memQry[0].find("iq.store_no in (250)"), std::string::npos);
}

TEST_F(StartupStepsTest, WithAWindowTheItemQueryIsOpenForItsGrid) {
  DemoBackOffice demo(fixture.program_folder.path());
  QUORB_REQUIRE_BACK_OFFICE(demo);
  fixture.ui.unattended = false;
  Start();
  // With a window the item query is opened, and the demo back office's items give 17 rows.
  EXPECT_EQ(back_office.ItemsQry().Result().Count(), 17u);
}

TEST_F(StartupStepsTest, WithoutTheDatabaseTheStartStops) {
  // No DemoBackOffice is built here, so the program folder has no database file. The last check
  // shows that the failed connect does not create one.
  const StartUpResult result = Start();
  EXPECT_TRUE(result.end_program);
  EXPECT_EQ(result.exit_code, kExitRunError);
  EXPECT_FALSE(back_office.IsOpen());
  EXPECT_NE(Log().find("Cannot connect to the embedded database"), std::string::npos) << Log();
  EXPECT_NE(Log().find("the database file does not exist."), std::string::npos) << Log();
  EXPECT_FALSE(std::filesystem::exists(fixture.program_folder / "rproods.db"));
}

TEST_F(StartupStepsTest, WithoutTheFeeMapTheStartStopsWithTheDatabasesMessage) {
  DemoBackOffice demo(fixture.program_folder.path());
  QUORB_REQUIRE_BACK_OFFICE(demo);
  // Dropping the fee map leaves the database reachable but incomplete, and the start reports the
  // missing table by name.
  demo.Owner().Run("drop table tov_web_fee_map");
  const StartUpResult result = Start();
  EXPECT_EQ(result.exit_code, kExitRunError);
  EXPECT_NE(Log().find("tov_web_fee_map"), std::string::npos) << Log();
  EXPECT_FALSE(back_office.IsOpen());
}

TEST_F(StartupStepsTest, AStoreListThatIsNotNumbersStopsTheStart) {
  DemoBackOffice demo(fixture.program_folder.path());
  QUORB_REQUIRE_BACK_OFFICE(demo);
  // QtyAvail is checked as a list of store numbers before it reaches any query, so neither the
  // item query nor memQry is built.
  WriteText(fixture.folders.SettingsFile(), "[General]\r\nQtyAvail=1;drop table\r\n");
  const StartUpResult result = Start();
  EXPECT_EQ(result.exit_code, kExitRunError);
  EXPECT_NE(Log().find("QtyAvail \"1;drop table\" is not a list of store numbers"),
            std::string::npos)
      << Log();
  EXPECT_FALSE(back_office.ItemsQry().IsOpen());
  EXPECT_TRUE(back_office.memQry.empty());
}

TEST_F(StartupStepsTest, AWrongPasswordNeverReachesTheLog) {
  DemoBackOffice demo(fixture.program_folder.path());
  QUORB_REQUIRE_BACK_OFFICE(demo);
  // A wrong password can only fail on PostgreSQL, so the test is skipped on the embedded backend.
  if (!demo.OnPostgresql()) GTEST_SKIP() << "the embedded database has no passwords";
  const DatabaseLocation& location = demo.Location();
  WriteText(DatabaseConfigFile(fixture.program_folder.path()),
            "[rproods]\r\nBackend=postgresql\r\nHost=" + location.host +
                "\r\nPort=" + location.port + "\r\nDatabase=" + location.database +
                "\r\nReportUserPassword=Not-The-Password-42\r\nCustomPassword=x\r\n");
  const StartUpResult result = Start();
  EXPECT_EQ(result.exit_code, kExitRunError);
  EXPECT_NE(Log().find("Cannot connect to the PostgreSQL database"), std::string::npos) << Log();
  // The log may report the failed connection, but it must not contain the password text from the
  // configuration file.
  EXPECT_EQ(Log().find("Not-The-Password-42"), std::string::npos) << Log();
}

}  // namespace
}  // namespace quorb::testing

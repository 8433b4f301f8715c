// The hand-off ledger end to end, as a scheduler starts the import (/SBSNO 1 /IMPORT) against
// the web store simulator, the ECM stand-in and the demo back office, and as a person asks
// /RECONCILE where the orders stand: the orders that reach the back office, the ones an ECM
// that imports nothing leaves stuck (reported once, after the set time), and their clearing
// once ECM works again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "app/program.h"
#include "captured_run.h"
#include "ledger/hand_off_ledger.h"
#include "order_lines.h"
#include "program_home.h"
#include "support/demo_back_office.h"
#include "support/ecm_stand_in.h"
#include "support/smtp_sink.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kHeading =
    "Stuck: handed to ECM more than 30 minutes ago and not in the back office.\n"
    "\n"
    "Order      Received     Dropped      Taken        Back office  Completed    Where it stands\n";

class HandOffEndToEnd : public ::testing::Test, public ProgramHome {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    MakeFolders();
    WriteWebIni("[General]\r\nSoPrefix=WEB\r\n" + EcmSection() + NotificationsSection(sink));
    store.PutScenario("orders.csv", RegisteredAndGuestOrders());
  }

  // Runs the program at hh:mm:09 on 03/15/2024; returns its exit status, keeps its output
  // and counts the alert mails it sent.
  int Run(std::vector<std::string> switches, int hour, int minute, Env* through = nullptr) {
    env.Set({2024, 3, 15, hour, minute, 9, 0});
    const std::size_t mails_before = sink.Received().size();
    std::vector<std::string> arguments = {"/SBSNO", "1"};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    const CapturedRun run = RunCapturing(arguments, {home.path(), through ? through : &env});
    output = run.out;
    alerts = sink.Received().size() - mails_before;
    return run.status;
  }
  int Import(int hour, int minute) { return Run({"/IMPORT"}, hour, minute); }
  // /RECONCILE's report: the output from its first line on.
  std::string Report() const {
    const std::size_t at = output.find("Hand-offs of subsidiary");
    return at == std::string::npos ? output : output.substr(at);
  }

  SmtpSink sink;
  NoSleepEnv env;
  fs::path ledger_file = working / "ledger.sqlite";
  std::string output;
  std::size_t alerts = 0;
};

TEST_F(HandOffEndToEnd, EveryOrderReachesTheBackOfficeAndReconcileChangesNothing) {
  ASSERT_EQ(Import(14, 5), 0) << output;
  // The store ships the guest's order in full; the next run reports it and the store
  // confirms its completion.
  demo.Owner().Run("update so_item set sent_qty = ord_qty where so_sid = 1100000901");
  ASSERT_EQ(Import(14, 10), 0) << output;
  EXPECT_THAT(output, HasSubstr("Order #100000901 status set to completed"));

  // What a killed run left: only a run holding the subsidiary's lock removes it.
  WriteText(working / ".orders.csv.tmp-999999999-1", "half");
  const std::string ledger = ReadText(ledger_file);
  const std::vector<std::string> archive = FolderEntries(working / "Archive");
  const std::vector<std::string> work = FolderEntries(working);
  const std::size_t requests = store.Requests().size();
  const std::size_t ecm_calls = ecm.Calls().size();

  ASSERT_EQ(Run({"/RECONCILE"}, 14, 50), 0) << output;
  EXPECT_EQ(Report(),
            std::string("Hand-offs of subsidiary 1: the orders received since 03/08/2024 "
                        "14:50:09 (the last 7 days).\n") +
                kHeading +
                "100000900  03/15 14:05  03/15 14:05  03/15 14:05  03/15 14:05  -            "
                "in the back office\n"
                "100000901  03/15 14:05  03/15 14:05  03/15 14:05  03/15 14:05  03/15 14:10  "
                "completed on the store\n"
                "\n"
                "2 orders: 1 completed on the store, 1 in the back office.\n"
                "No order is stuck.\n");
  EXPECT_EQ(ReadText(ledger_file), ledger);
  EXPECT_EQ(FolderEntries(working / "Archive"), archive);
  EXPECT_EQ(FolderEntries(working), work);
  EXPECT_EQ(store.Requests().size(), requests);
  EXPECT_EQ(ecm.Calls().size(), ecm_calls);
  EXPECT_EQ(alerts, 0u);

  // /DAYS looks back that many days; a bad value ends the query with an error.
  ASSERT_EQ(Run({"/RECONCILE", "/DAYS", "1"}, 14, 50), 0) << output;
  EXPECT_THAT(Report(), HasSubstr("since 03/14/2024 14:50:09 (the last 1 day)"));
  EXPECT_EQ(Run({"/RECONCILE", "/DAYS", "0"}, 14, 50), 1);
  EXPECT_THAT(output, HasSubstr("Invalid option for /DAYS parameter: '0' is not a number of days"));
  EXPECT_THAT(output, Not(HasSubstr("Hand-offs of subsidiary")));
}

TEST_F(HandOffEndToEnd, AnEcmThatImportsNothingLeavesTheOrdersStuckUntilItWorksAgain) {
  ecm.ImportNothing(true);
  ASSERT_EQ(Import(14, 5), 0) << output;
  EXPECT_EQ(alerts, 0u);
  ASSERT_EQ(Import(14, 20), 0) << output;  // sent again, taken again, 15 minutes: not yet
  EXPECT_EQ(alerts, 0u);
  EXPECT_THAT(output, Not(HasSubstr("!! Stuck")));

  // More than 30 minutes after ECM first took them: stuck, logged and alerted once.
  EXPECT_EQ(Import(14, 36), 1) << output;
  EXPECT_EQ(alerts, 1u);
  for (const char* line :
       {"!! Stuck: Order 100000900: sales order 1100000900 (SO.xml) was taken by ECM at "
        "03/15/2024 14:05:09, 31 minutes ago, and is not in the back office.",
        "!! Stuck: Order 100000901: sales order 1100000901 (SO.xml) was taken by ECM at "
        "03/15/2024 14:05:09, 31 minutes ago, and is not in the back office.",
        "2 web order(s) handed to ECM more than 30 minutes ago are not in the back office: "
        "100000900, 100000901 (quorbsynch /RECONCILE lists where each order stands)."}) {
    EXPECT_THAT(output, HasSubstr(line));
  }
  EXPECT_THAT(sink.Received().back().data,
              HasSubstr("2 web order(s) handed to ECM more than 30 minutes ago"));

  // Still stuck at the next run: logged and counted, not alerted again.
  EXPECT_EQ(Import(14, 50), 0) << output;
  EXPECT_EQ(alerts, 0u);
  EXPECT_THAT(output, HasSubstr("!! Stuck: Order 100000901"));
  EXPECT_THAT(output, HasSubstr("2 stuck."));
  EXPECT_THAT(output, HasSubstr("   orders stuck, not in the back office: 2\n"));

  EXPECT_EQ(Run({"/RECONCILE"}, 14, 51), 1) << output;
  EXPECT_EQ(Report(),
            std::string("Hand-offs of subsidiary 1: the orders received since 03/08/2024 "
                        "14:51:09 (the last 7 days).\n") +
                kHeading +
                "100000900  03/15 14:05  03/15 14:05  03/15 14:05  -            -            "
                "STUCK: taken by ECM, not in the back office\n"
                "100000901  03/15 14:05  03/15 14:05  03/15 14:05  -            -            "
                "STUCK: taken by ECM, not in the back office\n"
                "\n"
                "2 orders: 2 stuck.\n"
                "Stuck orders:\n"
                "  Order 100000900: sales order 1100000900 (SO.xml) was taken by ECM at "
                "03/15/2024 14:05:09, 46 minutes ago, and is not in the back office.\n"
                "  Order 100000901: sales order 1100000901 (SO.xml) was taken by ECM at "
                "03/15/2024 14:05:09, 46 minutes ago, and is not in the back office.\n");
  EXPECT_EQ(alerts, 0u);

  // ECM works again: the next run's documents come in, and the orders are cleared.
  ecm.ImportNothing(false);
  EXPECT_EQ(Import(15, 5), 0) << output;
  EXPECT_EQ(alerts, 0u);
  EXPECT_THAT(output, HasSubstr("Order 100000900, reported stuck, is in the back office now."));
  EXPECT_THAT(output, Not(HasSubstr("!! Stuck")));
  EXPECT_EQ(Run({"/RECONCILE"}, 15, 6), 0) << output;
  EXPECT_THAT(Report(), HasSubstr("100000901  03/15 14:05  03/15 14:05  03/15 14:05  03/15 15:05  "
                                  "-            in the back office\n"));
  EXPECT_THAT(Report(), HasSubstr("No order is stuck.\n"));
}

// Each step is in the ledger once it is done: while ECM runs, another reader already sees the
// orders received and dropped, so a run killed there loses none of it.
class LedgerReaderAtEcm : public EnvWrapper {
 public:
  LedgerReaderAtEcm(Env& target, fs::path ledger)
      : EnvWrapper(target), ledger_(std::move(ledger)) {}
  int RunAndWait(const fs::path& program, const std::vector<std::string>& arguments,
                 const fs::path& working_folder) override {
    seen = HandOffLedger::OpenForReading(ledger_)->ReceivedSince({2024, 1, 1});
    return EnvWrapper::RunAndWait(program, arguments, working_folder);
  }
  std::vector<LedgerEntry> seen;

 private:
  fs::path ledger_;
};

TEST_F(HandOffEndToEnd, EachStepIsRecordedAsItHappens) {
  LedgerReaderAtEcm reader(env, ledger_file);
  ASSERT_EQ(Run({"/IMPORT"}, 14, 5, &reader), 0) << output;
  ASSERT_EQ(reader.seen.size(), 2u);
  for (const LedgerEntry& e : reader.seen) {
    EXPECT_EQ(e.received_at, "2024-03-15 14:05:09");
    EXPECT_EQ(e.orders_file, "Orders - 03-15-2024-14-05-09.csv");
    EXPECT_EQ(e.dropped_at, "2024-03-15 14:05:09");
    EXPECT_EQ(e.document_file, (inbound / "SO.xml").string());
    EXPECT_EQ(e.taken_at, "");
  }
}

}  // namespace
}  // namespace quorb::testing

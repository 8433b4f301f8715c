// Faults a scheduled deployment meets, each run twice through the whole program against the
// store simulator, the ECM stand-in, the demo back office and an SMTP sink: the first run
// meets the fault, the second runs clean. Afterwards no item's latest data is missing from the
// store, no order is lost or imported twice, the failed run did not exit 0, and no run mailed
// more than two alerts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "app/program.h"
#include "captured_run.h"
#include "order_lines.h"
#include "program_home.h"
#include "support/demo_back_office.h"
#include "support/ecm_stand_in.h"
#include "support/failing_write_env.h"
#include "support/smtp_sink.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::Not;

// The item whose price changes between the store's last import and the faulty run.
constexpr const char* kChangedItem = "7200000000011";
constexpr const char* kNewPrice = "77.77";
// The orders of RegisteredAndGuestOrders().
const std::vector<std::string> kOrders = {"100000900", "100000901"};

// An Env on which every picture write fails, as on a full disk.
class NoRoomForPicturesEnv : public EnvWrapper {
 public:
  using EnvWrapper::EnvWrapper;
  std::unique_ptr<AtomicFile> NewAtomicFile(const fs::path& path,
                                            FileAccess access = FileAccess::kShared) override {
    if (path.parent_path().filename() == "Images") {
      throw std::runtime_error("Cannot create file \"" + path.string() +
                               "\". No space left on device");
    }
    return EnvWrapper::NewAtomicFile(path, access);
  }
  void WriteScratchFile(const fs::path& path, std::string_view data) override {
    if (path.parent_path().filename() == "Images") {
      throw std::runtime_error("Cannot write file \"" + path.string() +
                               "\". No space left on device");
    }
    EnvWrapper::WriteScratchFile(path, data);
  }
};

class FaultScenario;

struct Scenario {
  const char* name;
  const char* run;  // "/EXPORT" or "/IMPORT"
  std::function<void(FaultScenario&)> fault;
  std::function<void(FaultScenario&)> clear;  // besides switching every store fault off
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

class FaultScenario : public ::testing::TestWithParam<Scenario>, public ProgramHome {
 public:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    MakeFolders();
    WriteWebIni("[General]\r\nSoPrefix=WEB\r\n" + EcmSection() + NotificationsSection(sink));
    WriteAccessWord();
    store.PutScenario("orders.csv", RegisteredAndGuestOrders());
  }

  // Runs the program; returns its exit status and counts the alert mails it sent.
  int Run(const std::string& what, Env* through = nullptr) {
    env.Set({2024, 3, 15, 14, minute_++, 9, 42});
    const std::size_t mails_before = sink.Received().size();
    ProgramOptions options{home.path(), through != nullptr ? through : &env};
    options.store_time_limit = std::chrono::seconds(2);
    const CapturedRun run = RunCapturing({"/SBSNO", "1", what}, options);
    output = run.out;
    alerts.push_back(sink.Received().size() - mails_before);
    return run.status;
  }

  void ClearStoreFaults() const {
    store.RefuseLogin(false);
    store.BreakTransfers(false);
    store.AnswerScriptsWith(0);
    store.OmitEndMarker(false);
    store.HangScripts(0);
    store.DropAfterCommit(false);
  }

  std::string Value(const std::string& query) { return demo.Owner().Fetch(query).At(0, 0); }

  // Times the ECM stand-in imported the sales order of `order` over all its calls.
  int TimesImported(const std::string& order) {
    int times = 0;
    for (const std::string& call : ecm.Calls()) {
      if (call.find("\"SO WEB" + order + " (") != std::string::npos) ++times;
    }
    return times;
  }

  SmtpSink sink;
  NoSleepEnv env;
  std::unique_ptr<Env> faulty_env;  // the first run's Env, when the fault lies there
  std::vector<std::size_t> alerts;  // alert mails of each run
  std::string output;

 private:
  int minute_ = 5;
};

TEST_P(FaultScenario, NothingIsLostAndEveryFailureIsReported) {
  const Scenario& s = GetParam();
  const bool exporting = std::string(s.run) == "/EXPORT";
  if (exporting) {
    // The store holds the catalogue of an earlier export; then a price changes.
    ASSERT_EQ(Run(s.run), 0) << output;
    demo.Owner().Run(std::string("update invn_sbs_price set price = ") + kNewPrice +
                     " where item_sid = " + kChangedItem + " and sbs_no = 1 and price_lvl = 1");
    alerts.clear();
  }

  s.fault(*this);
  EXPECT_NE(Run(s.run, faulty_env.get()), 0) << output;
  ClearStoreFaults();
  if (s.clear) s.clear(*this);
  // Nothing of ours that is not whole lies where the store or ECM reads.
  EXPECT_THAT(FolderEntries(store.LiveFile("/var/import")),
              Each(Not(HasSubstr("quorbsynch-part"))));
  EXPECT_THAT(FolderEntries(store.LiveFile("/media/import")),
              Each(Not(HasSubstr("quorbsynch-part"))));
  EXPECT_THAT(FolderEntries(inbound), Each(Not(HasSubstr(".tmp"))));

  EXPECT_EQ(Run(s.run), 0) << output;
  EXPECT_THAT(alerts, Each(::testing::Le(2u)));
  if (exporting) {
    EXPECT_THAT(store.ImportedItem(kChangedItem), HasSubstr("\n" + std::string(kNewPrice) + "\n"));
    EXPECT_EQ(Value(std::string("select changed from tov_web where sbs_no = 1 and item_sid = ") +
                    kChangedItem),
              "0");
  } else {
    for (const std::string& order : kOrders) {
      EXPECT_EQ(TimesImported(order), 1) << order;
      EXPECT_EQ(Value("select count(*) from so where so_no = 'WEB" + order + "'"), "1") << order;
    }
  }
}

void RemoveEcm(FaultScenario& t) {
  fs::rename(t.ecm.PathToECM(), t.home / "ecmproc.away");
}
void RestoreEcm(FaultScenario& t) {
  fs::rename(t.home / "ecmproc.away", t.ecm.PathToECM());
}
fs::path EcmIni(FaultScenario& t) {
  return t.ecm.PathToECM().parent_path() / "ecmproc.ini";
}
// Another session holds the tables a run reads and writes, as a long back-office job can;
// the program waits a second for them (LockWaitSeconds) and fails rather than hang.
void LockBackOffice(FaultScenario& t) {
  ::setenv("QUORBSYNCH_RPROODS_LOCKWAITSECONDS", "1", 1);
  if (t.demo.OnPostgresql()) {
    t.demo.Owner().Run("begin");
    t.demo.Owner().Run("lock table tov_web, so, customer in access exclusive mode");
  } else {
    t.demo.Owner().Run("begin exclusive");
  }
}
void UnlockBackOffice(FaultScenario& t) {
  t.demo.Owner().Run("rollback");
  ::unsetenv("QUORBSYNCH_RPROODS_LOCKWAITSECONDS");
}

const Scenario kScenarios[] = {
    {"UploadRefused", "/EXPORT", [](FaultScenario& t) { t.store.RefuseLogin(); }, nullptr},
    {"PictureArchiveUploadCut", "/EXPORT",
     [](FaultScenario& t) { t.store.BreakTransfersOf("images.tar"); }, nullptr},
    {"ProductImportHttp500", "/EXPORT", [](FaultScenario& t) { t.store.AnswerScriptsWith(500); },
     nullptr},
    {"ProductImportWithoutEndMarker", "/EXPORT", [](FaultScenario& t) { t.store.OmitEndMarker(); },
     nullptr},
    {"ProductImportHangs", "/EXPORT", [](FaultScenario& t) { t.store.HangScripts(5); }, nullptr},
    {"ProductImportDropsAfterCommit", "/EXPORT",
     [](FaultScenario& t) { t.store.DropAfterCommit(); }, nullptr},
    {"DiskFullForPictures", "/EXPORT",
     [](FaultScenario& t) { t.faulty_env = std::make_unique<NoRoomForPicturesEnv>(t.env); },
     nullptr},
    {"DatabaseLockedForTheExport", "/EXPORT", LockBackOffice, UnlockBackOffice},
    {"OrderExportHttp500", "/IMPORT", [](FaultScenario& t) { t.store.AnswerScriptsWith(500); },
     nullptr},
    {"ScriptsWithoutEndMarker", "/IMPORT", [](FaultScenario& t) { t.store.OmitEndMarker(); },
     nullptr},
    {"OrderExportDropsAfterCommit", "/IMPORT", [](FaultScenario& t) { t.store.DropAfterCommit(); },
     nullptr},
    {"OrdersDownloadCut", "/IMPORT",
     [](FaultScenario& t) { t.store.BreakTransfersOf("orders.csv"); }, nullptr},
    {"StatusUploadRefused", "/IMPORT",
     [](FaultScenario& t) { t.store.BreakTransfersOf("orderupdate.csv"); }, nullptr},
    {"EcmMissing", "/IMPORT", RemoveEcm, RestoreEcm},
    {"EcmFails", "/IMPORT",
     [](FaultScenario& t) { WriteText(EcmIni(t), ReadText(EcmIni(t)) + "exit=3\n"); },
     [](FaultScenario& t) {
       const std::string ini = ReadText(EcmIni(t));
       WriteText(EcmIni(t), ini.substr(0, ini.find("exit=3\n")));
     }},
    {"DatabaseLockedForTheImport", "/IMPORT", LockBackOffice, UnlockBackOffice},
    {"DiskFullForTheDepositInvoices", "/IMPORT",
     [](FaultScenario& t) {
       t.faulty_env = std::make_unique<FailingWriteEnv>(t.env, "Invoice.xml", 100);
     },
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Faults, FaultScenario, ::testing::ValuesIn(kScenarios),
                         [](const auto& scenario) { return std::string(scenario.param.name); });

}  // namespace
}  // namespace quorb::testing

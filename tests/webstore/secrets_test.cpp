// Canary test: distinctive values planted in every password, the API key and the access
// word must not show up in the run log, an error text, an alert or any file the program
// writes, whatever the exchange goes through. The run log's own masking of known secrets
// is left off here, so that only the exchange's care is tested.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "support/run_fixture.h"
#include "support/smtp_sink.h"
#include "support/web_store_sim.h"
#include "webstore/connection_profile.h"
#include "webstore/curl_web_store.h"
#include "webstore/remote_paths.h"
#include "webstore/smtp_mail_sender.h"

namespace quorb {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::WebStoreSim;
using testing::WriteText;

// Each canary is a distinctive string, so a leak anywhere shows up as a plain substring match.
constexpr const char* kLivePassword = "CANARY-live-pw-7731";
constexpr const char* kDevPassword = "CANARY-dev-pw-4410";
constexpr const char* kApiKey = "CANARY-api-key-9921";
constexpr const char* kAccessWord = "CANARY-access-word-5532";
constexpr const char* kMailPassword = "CANARY-mail-pw-3318";
// Values the server refuses must not leak either, so the wrong password and the wrong word are
// canaries too.
constexpr const char* kWrongPassword = "CANARY-wrong-pw-6604";
constexpr const char* kWrongWord = "CANARY-wrong-word-1187";
// Every collected text is checked against each entry of this list.
const char* const kCanaries[] = {kLivePassword, kDevPassword,   kApiKey,   kAccessWord,
                                 kMailPassword, kWrongPassword, kWrongWord};

class Canary : public ::testing::Test {
 protected:
  // The simulator fills the connection settings, and mail goes to a local SMTP sink, so that each
  // reported failure also produces an alert. Items.csv and the orders scenario give the upload and
  // the download something to carry.
  Canary() {
    sim.FillSettings(f.settings);
    f.ctx.AutoRun = true;
    f.settings.Enabled = true;
    f.settings.EmailHost = "127.0.0.1";
    f.settings.EmailPort = smtp.port();
    f.settings.EmailUser = "alerts";
    f.settings.EmailPass = kMailPassword;
    f.settings.EmailList = "ops@example.com";
    f.settings.FromEmail = "sync@example.com";
    WriteText(f.folders.WorkingFolder() / "Items.csv", "\"ITEM_SID\"\r\n\"12\"\r\n");
    sim.PutScenario("orders.csv", "OrderNumber\r\n100\r\n");
  }

  // One step of a run: logs what a run logs and reports a failure as a run does.
  void Step(const std::string& name, const std::function<void()>& body) {
    // The step's name is logged first, as in a run; any exception is collected and passed to
    // ReportError, which is where the mailed alerts checked later come from.
    f.services.AddLogLine(name);
    try {
      body();
    } catch (const std::exception& e) {
      errors.push_back(e.what());
      f.services.ReportError("Error during export: " + std::string(e.what()));
    }
  }
  void Transfers() {
    // All transfers share one step, so a failure part-way through skips CloseFileDrop, just as the
    // failure block of a run does.
    Step("Connecting to FTP..", [&] {
      store.ConnectFileDrop();
      store.PutFile(f.folders.WorkingFolder() / "Items.csv", remote::kItemsFile);
      store.GetFile(remote::kOrdersFile, f.folders.WorkingFolder() / "orders.csv");
      store.CloseFileDrop();
    });
  }
  void Call(const std::string& script) {
    // Only the masked URL is logged, while the reply is logged raw, so the server's replies are
    // checked for canaries as well.
    Step("Calling " + MaskQuery(ScriptUrl(f.settings, script)), [&] {
      const std::string reply = store.CallScript(script);
      f.services.AddLogLine("Server Response ------------------------------\r\n" + reply);
    });
  }
  void Scripts() {
    // The product import carries the access word in its query and the order export carries the API
    // key.
    Call(remote::ProductImportCall(kAccessWord));
    Call(remote::OrderExportCall(f.settings.APIKey));
    Call(std::string(remote::kOrderUpdateScript));
  }

  WebStoreSim sim{[] {
    WebStoreSim::Options o;
    o.live_password = kLivePassword;
    o.dev_password = kDevPassword;
    o.api_key = kApiKey;
    o.access_word = kAccessWord;
    return o;
  }()};
  // The sink requires STARTTLS and logs in with the canary mail password.
  testing::SmtpSink smtp{"alerts", kMailPassword, testing::SmtpTls::kStartTls};
  SmtpMailSender mail_sender{DefaultEnv(), smtp.CertificateFile()};
  testing::RunFixture f{1, &mail_sender};
  // The timeouts are cut to 1 s, so the 3-second hangs below fail quickly.
  WebStoreOptions options = [this] {
    WebStoreOptions o = sim.StoreOptions(f.program_folder.path() / "KnownHosts");
    o.script_timeout = std::chrono::seconds(1);
    o.operation_timeout = std::chrono::seconds(1);
    return o;
  }();
  // Declared after f and options, because it is built from both and members are initialised in
  // declaration order.
  CurlWebStore store{f.ctx, f.settings, f.env, options};
  std::vector<std::string> errors;
};

TEST_F(Canary, NoExchangeCaseLeavesASecretBehind) {
  // Each transfer failure mode is run under both the live and the dev profile.
  for (const bool dev : {false, true}) {
    f.ctx.DevMode = dev;
    Transfers();
    Scripts();
    sim.RefuseLogin();
    Transfers();
    sim.RefuseLogin(false);
    sim.BreakTransfers();
    Transfers();
    sim.BreakTransfers(false);
    sim.HangTransfers(3);
    Transfers();
    sim.HangTransfers(0);
  }
  f.ctx.DevMode = false;
  // A refused login with a wrong password is tried on the live profile only.
  f.settings.Password = kWrongPassword;
  Transfers();
  f.settings.Password = kLivePassword;
  Call(remote::ProductImportCall(kWrongWord));
  Call(remote::OrderExportCall(kWrongWord));
  for (const int status : {500, 404}) {
    sim.AnswerScriptsWith(status);
    Scripts();
  }
  sim.AnswerScriptsWith(0);
  sim.HangScripts(3);
  Scripts();
  sim.HangScripts(0);
  // A changed host key makes the connection be refused.
  sim.ChangeHostKey(WebStoreSim::KeyChange::kSameType);
  Transfers();
  fs::remove_all(f.program_folder / "KnownHosts");
  // A file in place of the KnownHosts folder makes the host-key record unusable.
  WriteText(f.program_folder / "KnownHosts", "not a folder");
  Transfers();
  const std::string host = f.settings.Host;
  // A closed port makes the script calls unreachable.
  f.settings.Host = "127.0.0.1:" + std::to_string(testing::ClosedPort());
  Transfers();
  Scripts();
  f.settings.Host = host;

  // Every kind of failure happened and was reported and mailed.
  EXPECT_GE(errors.size(), 20u);
  // ASSERT stops the test here, so the leak checks never run against an empty set of alerts.
  ASSERT_FALSE(smtp.Received().empty());

  std::vector<std::pair<std::string, std::string>> texts;  // where, what
  for (const std::string& error : errors) texts.emplace_back("error text", error);
  texts.emplace_back("run log", f.log.Text());
  for (const auto& mail : smtp.Received()) texts.emplace_back("alert", mail.envelope + mail.data);
  // Every file written under the program folder is scanned, including the host-key records and the
  // logs.
  for (const auto& entry : fs::recursive_directory_iterator(f.program_folder.path())) {
    if (entry.is_regular_file()) {
      texts.emplace_back(entry.path().string(), testing::ReadText(entry.path()));
    }
  }
  for (const auto& [where, text] : texts) {
    for (const char* canary : kCanaries) EXPECT_THAT(text, Not(HasSubstr(canary))) << where;
  }
  // The keys' places are still visible, masked.
  EXPECT_THAT(f.log.Text(), HasSubstr("/import/products/import.php?hash=****"));
}

}  // namespace
}  // namespace quorb

/*
 * Drives StartUp with a StepRecorder in place of the real steps, so each test sees which steps
 * ran, in what order, and what start-up did with the window, the log and mail. Start parses the
 * arguments, copies the parsed context into the fixture, and marks the window unattended when
 * AutoRun is set. It then calls StartUp with a fresh set of recorded steps. A step named in
 * failing throws instead of recording, and busy makes the lock check report another run. The
 * expected log lines all carry one fixed time.
 */
#include "app/startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_fixture.h"

namespace quorb {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::RunFixture;
using testing::WriteText;

// Records the order in which the steps ran; `failing` throws instead.
struct StepRecorder {
  std::vector<std::string> ran;
  std::string failing;
  bool busy = false;  // another run holds the subsidiary's lock

  // The slots are positional: each slot of StartUpSteps gets one recorder, in the order of the
  // braces. The fifteenth slot is the lock check, which records nothing and returns true only when
  // the subsidiary is free.
  StartUpSteps Steps() {
    auto step = [this](std::string name) {
      return [this, name] {
        // The throw comes before push_back, so a failing step never appears in ran.
        if (name == failing) throw std::runtime_error(name + " failed");
        ran.push_back(name);
      };
    };
    return {step("configuration"),    step("database"),      step("custom"),
            step("settings"),         step("items"),         step("header"),
            step("registry"),         step("orders"),        step("import"),
            step("reg-customers-in"), step("registries-in"), step("reg-customers-out"),
            step("registries-out"),   step("export"),        [this] { return !busy; },
            step("reconcile")};
  }
};

struct StartUpTest : ::testing::Test {
  RunFixture f{-1};
  StepRecorder steps;
  ResidencyTimer timer;

  StartUpResult Start(const std::vector<std::string>& args) {
    const CommandLine cl = ParseCommandLine(args);
    // The fixture's context is replaced by the parsed one, so StartUp and later checks such as
    // f.ctx.SbsNo see the same values.
    f.ctx = cl.ctx;
    f.ui.unattended = cl.ctx.AutoRun;
    return StartUp(f.ctx, f.settings, f.services, cl, steps.Steps(), timer);
  }
};

TEST_F(StartUpTest, UnattendedRunsImportBeforeExportThenEnds) {
  // The order of the switches does not matter: import runs before export and reconcile runs last.
  // Without their switches, the registry steps stay out.
  const auto result = Start({"/RECONCILE", "/EXPORT", "/SBSNO", "1", "/IMPORT"});
  EXPECT_TRUE(result.end_program);
  EXPECT_EQ(result.exit_code, kExitOk);
  EXPECT_THAT(steps.ran, ElementsAre("configuration", "database", "custom", "settings", "items",
                                     "header", "orders", "import", "export", "reconcile"));
}

TEST_F(StartUpTest, RegistrySwitchesRunUnattendedCustomersBeforeRegistries) {
  // Switches match regardless of case, as /sbsno shows. Registry customers go in before
  // registries, and go out before registries.
  const auto result = Start({"/EXPORTREGISTRIES", "/sbsno", "1", "/IMPORTREGISTRIES", "/EXPORT",
                             "/IMPORTREGISTRYCUSTOMERS", "/REGISTRY", "/EXPORTREGISTRYCUSTOMERS"});
  EXPECT_TRUE(result.end_program);
  EXPECT_EQ(result.exit_code, kExitOk);
  EXPECT_THAT(steps.ran,
              ElementsAre("configuration", "database", "custom", "settings", "items", "header",
                          "registry", "orders", "reg-customers-in", "registries-in",
                          "reg-customers-out", "registries-out", "export"));
}

TEST_F(StartUpTest, WhileAnotherRunHoldsTheSubsidiaryNothingIsTouched) {
  // The lock check fails, so StartUp ends with kExitBusy before the configuration step. Only the
  // busy line is logged.
  steps.busy = true;
  const StartUpResult r = Start({"/SBSNO", "4", "/IMPORT"});
  EXPECT_TRUE(r.end_program);
  EXPECT_EQ(r.exit_code, kExitBusy);
  EXPECT_THAT(steps.ran, IsEmpty());
  EXPECT_THAT(f.log.Lines(),
              ElementsAre("03/15/24 14:05:09:042 another run of subsidiary 4 is in progress"));
}

TEST_F(StartUpTest, InteractiveStartKeepsTheWindowAndShowsTheSwitches) {
  // Without AutoRun the sequence stops after orders and no run step follows. The window then lists
  // every switch with its value.
  const auto result = Start({"/SBSNO", "4", "/REGISTRY", "/INIT"});
  EXPECT_FALSE(result.end_program);
  EXPECT_THAT(steps.ran, ElementsAre("configuration", "database", "custom", "settings", "items",
                                     "header", "registry", "orders"));
  EXPECT_THAT(f.ui.switches,
              ElementsAre("Sbs No: 4", "No Lookup: False", "EDI Drop Ship: False",
                          "EDI Store Ship: False", "Wholesale: False", "Registry: True",
                          "SendDifferences: False", "Dev: False", "AllCustomers: False"));
}

TEST_F(StartUpTest, PromptForTheSubsidiary) {
  f.ui.next_inputs = {std::nullopt};  // cancelled: the default "1"
  EXPECT_FALSE(Start({}).end_program);
  EXPECT_EQ(f.ctx.SbsNo, 1);
  EXPECT_THAT(f.ui.input_titles, ElementsAre("Enter a subsidiary number"));
}

TEST_F(StartUpTest, BadSubsidiaryValueThenBadEntryEndsBeforeOpeningAnything) {
  f.ui.next_inputs = {std::string("abc")};
  // /SBSNO without a value fails to parse, and the typed "abc" is refused too, so the start ends
  // with no step run.
  const auto result = Start({"/SBSNO"});
  EXPECT_TRUE(result.end_program);
  EXPECT_THAT(f.ui.messages,
              ElementsAre("Invalid option for /SbsNo parameter: '' is not a valid integer value",
                          "Invalid sbs no, exiting"));
  EXPECT_THAT(steps.ran, IsEmpty());
}

TEST_F(StartUpTest, UnattendedWithoutSubsidiaryEndsWithoutWaiting) {
  // "/SBSNO=1" is not read as the switch with its value, so the unattended start has no subsidiary
  // and ends without prompting.
  const auto result = Start({"/EXPORT", "/SBSNO=1"});
  EXPECT_TRUE(result.end_program);
  EXPECT_EQ(result.exit_code, kExitNoSubsidiary);
  EXPECT_THAT(f.ui.input_titles, IsEmpty());
  EXPECT_THAT(f.log.Lines().back(), HasSubstr("needs /SBSNO"));
  EXPECT_THAT(steps.ran, IsEmpty());
}

TEST_F(StartUpTest, InteractiveFailureShowsTheErrorAndStopsTheSequence) {
  // Interactively, a failing step shows its message and the later steps are skipped, yet the
  // program stays open. A failing database step ends it instead.
  steps.failing = "items";
  const auto result = Start({"/SBSNO", "1"});
  EXPECT_FALSE(result.end_program);
  EXPECT_THAT(f.ui.messages, ElementsAre("items failed"));
  EXPECT_THAT(steps.ran, ElementsAre("configuration", "database", "custom", "settings"));

  // Resetting the recorder clears both ran and failing before the second start.
  steps = {};
  steps.failing = "database";
  EXPECT_TRUE(Start({"/SBSNO", "1"}).end_program);  // no database, no program
}

TEST_F(StartUpTest, UnattendedUnhandledErrorIsLoggedMailedAndEndsNonZero) {
  // This Web.ini supplies the store host named in the alert text and the notification settings
  // that route the mail.
  WriteText(f.program_folder / "TovWeb" / "1" / "Web.ini",
            "[Database]\nHost=shop.example\n[Notifications]\nEnabled=1\nEmailHost=127.0.0.1\n"
            "EmailPort=2525\nEmailList=ops@example.com\nFromEmail=sync@example.com\n");
  std::filesystem::create_directories(f.program_folder / "TovWeb" / "1" / "Archive");
  steps.failing = "export";
  const auto result = Start({"/SBSNO", "1", "/EXPORT"});
  EXPECT_TRUE(result.end_program);
  EXPECT_EQ(result.exit_code, kExitRunError);
  EXPECT_THAT(f.ui.messages, IsEmpty());
  // Unattended, the error goes to the log rather than a message box. One alert mail goes to the
  // port from Web.ini and names the host.
  EXPECT_EQ(f.log.Lines().front(), "03/15/24 14:05:09:042 export failed");
  ASSERT_EQ(f.mail.sent.size(), 1u);
  EXPECT_EQ(f.mail.sent[0].settings.port, 2525);
  EXPECT_THAT(f.mail.sent[0].body, HasSubstr("Host shop.example: export failed"));
}

TEST_F(StartUpTest, UnattendedDatabaseFailureReadsTheSettingsToAlert) {
  WriteText(f.program_folder / "TovWeb" / "1" / "Web.ini",
            "[Notifications]\nEnabled=1\nEmailHost=127.0.0.1\nEmailList=a@example.com\n");
  std::filesystem::create_directories(f.program_folder / "TovWeb" / "1" / "Archive");
  // The configuration step ran before the database step failed, so the notification settings can
  // still be read from Web.ini to send the alert.
  steps.failing = "database";
  EXPECT_EQ(Start({"/SBSNO", "1", "/IMPORT"}).exit_code, kExitRunError);
  ASSERT_EQ(f.mail.sent.size(), 1u);
  EXPECT_EQ(f.mail.sent[0].settings.recipients, "a@example.com");
  EXPECT_THAT(steps.ran, ElementsAre("configuration"));
}

TEST_F(StartUpTest, AConfigurationThatFailsItsCheckEndsTheStartWithoutReadingIt) {
  // The mail settings come from the configuration that failed: no alert goes out.
  WriteText(f.program_folder / "TovWeb" / "1" / "Web.ini",
            "[Notifications]\nEnabled=1\nEmailHost=127.0.0.1\nEmailList=a@example.com\n");
  // Failing the very first step leaves nothing recorded and no mail sent, but the log still names
  // the failure.
  steps.failing = "configuration";
  EXPECT_EQ(Start({"/SBSNO", "1", "/IMPORT"}).exit_code, kExitRunError);
  EXPECT_TRUE(f.mail.sent.empty());
  EXPECT_THAT(steps.ran, IsEmpty());
  EXPECT_THAT(f.log.Text(), HasSubstr("configuration failed"));
}

}  // namespace
}  // namespace quorb

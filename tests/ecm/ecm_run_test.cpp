/*
 * Tests for RunECMImport. It starts ecmproc.exe in the folder that PathToECM names and passes
 * ECMSwitches to it as separate arguments, with no shell. A failure to start, or a nonzero exit
 * status, is written to the log and reported as an error; when the run is interactive it also
 * appears in a message box. The expected call records show the working folder, the arguments and
 * the documents taken.
 */
#include "ecm/ecm_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/peer_process.h"
#include "support/run_fixture.h"

namespace quorb {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::RunFixture;
using testing::WriteText;

// An ECM folder holding the stand-in ecmproc.exe, as PathToECM names it.
struct EcmFixture : RunFixture {
  // The program is copied into an ECM folder under the fixture's program folder, and PathToECM is
  // pointed at the copy.
  EcmFixture() {
    fs::create_directories(ecm);
    fs::copy_file(testing::SourceDir() / "tools" / "ecmproc.exe", ecm / "ecmproc.exe");
    settings.PathToECM = (ecm / "ecmproc.exe").string();
  }
  std::string Calls() { return ReadText(ecm / "ecmproc-calls.txt"); }

  fs::path ecm = program_folder / "ECM";
};

TEST(RunECMImport, RunsTheProgramInTheEcmFolderAndItTakesTheDocuments) {
  EcmFixture f;
  const fs::path inbound = f.program_folder / "Inbound";
  WriteText(f.ecm / "ecmproc.ini", "inbound=" + inbound.string() + "\n");
  WriteText(f.ecm / "Polling" / "0010000" / "IN" / "RECVD" / "SO.xml", "<drop-ship SO/>");
  WriteText(inbound / "SO.xml", "<SO/>");
  WriteText(inbound / "Customer.xml", "<CUSTOMER/>");
  // The file with a leading dot and a temporary suffix must stay where it is: only finished .xml
  // documents are taken.
  WriteText(inbound / ".Invoice.xml.tmp-1-0", "half a docu");

  RunECMImport(f.settings, f.services);

  EXPECT_EQ(f.Calls(),
            "{\"cwd\": \"" + f.ecm.string() +
                "\", \"args\": [\"-in\"], \"taken\": [\"Polling/0010000/IN/RECVD/SO.xml\", "
                "\"inbound/Customer.xml\", \"inbound/SO.xml\"]}\n");
  EXPECT_EQ(ReadText(f.ecm / "Taken" / "1" / "inbound" / "Customer.xml"), "<CUSTOMER/>");
  EXPECT_EQ(ReadText(f.ecm / "Taken" / "1" / "Polling" / "0010000" / "IN" / "RECVD" / "SO.xml"),
            "<drop-ship SO/>");
  EXPECT_FALSE(fs::exists(inbound / "SO.xml"));
  EXPECT_TRUE(fs::exists(inbound / ".Invoice.xml.tmp-1-0"));
  // A run that succeeds writes no log lines.
  EXPECT_TRUE(f.log.Lines().empty());
}

TEST(RunECMImport, SwitchesBecomeArgumentsWithoutAShell) {
  EcmFixture f;
  // The double space, the quoted phrase and `$HOME;touch x` all become plain arguments. With no
  // shell there is no variable expansion and no second command, so no file x appears.
  f.settings.ECMSwitches = R"(-out  -note "two words" $HOME;touch x)";
  f.ctx.SbsNo = 1;
  RunECMImport(f.settings, f.services);
  RunECMImport(f.settings, f.services);
  const std::string call = "{\"cwd\": \"" + f.ecm.string() +
                           "\", \"args\": [\"-out\", \"-note\", \"two words\", \"$HOME;touch\", "
                           "\"x\"], \"taken\": []}\n";
  // Each run appends one record, so two runs give two identical lines.
  EXPECT_EQ(f.Calls(), call + call);
  EXPECT_FALSE(fs::exists(f.ecm / "x"));
}

TEST(RunECMImport, AnEcmThatCannotStartOrFailsIsAReportedError) {
  const std::string stay = "; the documents stay in its inbound folders for the next run.";
  EcmFixture f;
  f.ctx.AutoRun = true;
  // The program is removed, then the folder setting is cleared. Each failure gives its own log
  // line, and each line ends with the note that the documents stay for the next run.
  fs::remove(f.ecm / "ecmproc.exe");
  RunECMImport(f.settings, f.services);
  f.settings.PathToECM = "";
  RunECMImport(f.settings, f.services);
  EXPECT_THAT(f.log.Lines(),
              ::testing::ElementsAre(
                  "03/15/24 14:05:09:042 ECM could not be started: Cannot run \"" +
                      (f.ecm / "ecmproc.exe").string() + "\". No such file or directory" + stay,
                  "03/15/24 14:05:09:042 ECM could not be started: The ECM folder is not set: "
                  "PathToECM names no folder (\"\")" +
                      stay));
  EXPECT_TRUE(f.errors.ErrorReported());

  // Interactive: the message box shows it, and the log keeps it too.
  EcmFixture failing;
  // The exit status 3 is reported as an error, logged once and shown in one message box, since
  // AutoRun is not set.
  WriteText(failing.ecm / "ecmproc.ini", "exit=3\n");
  RunECMImport(failing.settings, failing.services);
  EXPECT_TRUE(failing.errors.ErrorReported());
  EXPECT_THAT(failing.log.Lines(),
              ::testing::ElementsAre("03/15/24 14:05:09:042 ECM ended with exit status 3; "
                                     "documents it did not take stay in its inbound folders for "
                                     "the next run."));
  EXPECT_EQ(failing.ui.messages.size(), 1u);
}

TEST(SplitSwitches, WordsAndQuotedParts) {
  const struct {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"-in", {"-in"}},
      {"", {}},
      {"  -in   -v ", {"-in", "-v"}},
      {R"(-log "C:\ECM Logs\in.log")", {"-log", R"(C:\ECM Logs\in.log)"}},
      {R"(-a "" -b)", {"-a", "", "-b"}},
      {"-x\t-y", {"-x", "-y"}},
  };
  // Spaces and tabs separate words. Quotes group a phrase and are dropped; an empty pair gives an
  // empty word. Backslashes are kept as they are.
  for (const auto& c : cases) EXPECT_EQ(SplitSwitches(c.text), c.words) << c.text;
}

}  // namespace
}  // namespace quorb

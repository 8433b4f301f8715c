// The real program started as a scheduler starts it: no display, nobody to answer.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/smtp_sink.h"
#include "support/test_env.h"

// Starts the built program as a child process the way a scheduler would, and checks what it
// prints, mails, writes and returns. Standard input comes from /dev/null, output and errors are
// captured to files, and display variables are removed from the environment. RunQuorbSynch builds
// argv and an environment from this process's environ, spawns the child, waits for it and reads
// both captured files back into a Finished. Each test gives it a fresh TempDir as the program
// folder, so no run sees another run's files. The statuses checked are 0 for help and version, 1
// for a start that failed or was refused, and 2 for a start that cannot go on without /SBSNO or a
// display.
extern char** environ;

namespace quorb {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::SmtpSink;
using testing::TempDir;
using testing::WriteText;

// One finished run. exit_status stays -1 when the child did not end by a normal exit, for example
// when a signal ended it.
struct Finished {
  int exit_status = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs quorbsynch with `arguments` and QUORBSYNCH_HOME=`home`, standard input closed, on a
// machine without a display (plus `display`, e.g. "DISPLAY=:93").
Finished RunQuorbSynch(const std::vector<std::string>& arguments, const std::filesystem::path& home,
                       const std::string& display = "") {
  // The child's streams go to files in a scratch folder and are read only after waitpid, so the
  // child never blocks on output while this process waits.
  TempDir scratch;
  const std::string out = (scratch / "stdout.txt").string();
  const std::string err = (scratch / "stderr.txt").string();
  // argv[0] is QUORB_PROGRAM, which posix_spawn also uses as the file to run. posix_spawn does not
  // search PATH, so this must be a path.
  std::vector<std::string> args{QUORB_PROGRAM};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers point into args, so args must outlive the spawn and must not grow after this
  // loop.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The chosen home and the optional display come first; the loop below then copies the rest of
  // this process's environment.
  std::vector<std::string> env_text{"QUORBSYNCH_HOME=" + home.string()};
  if (!display.empty()) env_text.push_back(display);
  // Copies each inherited variable except those starting with a listed prefix, so a QUORBSYNCH_
  // setting or a display in the test runner cannot reach the child. rfind(prefix, 0) == 0 is a
  // starts-with test. For example "DISPLAY=:0" matches "DISPLAY=" and is dropped, while
  // "DISPLAYNAME=a" does not match, because the prefix includes the equals sign.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view name(*e);
    bool dropped = false;
    for (const char* prefix : {"QUORBSYNCH_", "DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="})
      dropped |= name.rfind(prefix, 0) == 0;
    if (!dropped) env_text.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  // File actions run in the child before the program starts. Standard input becomes /dev/null, so
  // any read of an answer gets end-of-file at once, and stdout and stderr are truncated into the
  // scratch files.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // posix_spawn returns 0 on success; the child's environment is exactly envp, not this process's.
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  // Only a normal exit gives a status. A child ended by a signal reports -1, which matches none of
  // the statuses 0, 1 or 2 the tests expect.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing::ReadText(out),
          testing::ReadText(err)};
}

// A start that fails must print the error to both streams, send exactly one alert mail to the
// local sink, leave an error log in Archive and end with status 1.
TEST(UnattendedStart, UnhandledStartErrorIsPrintedMailedAndEndsNonZero) {
  SmtpSink sink;
  TempDir home;  // no back-office database here: the start fails at its connection
  // Web.ini turns notifications on and points the mail host at the sink's port on 127.0.0.1.
  // Host=shop.example is the name the mail is expected to carry.
  WriteText(home / "TovWeb" / "1" / "Web.ini",
            "[Database]\nHost=shop.example\n[Notifications]\nEnabled=1\nEmailHost=127.0.0.1\n"
            "EmailPort=" +
                std::to_string(sink.port()) +
                "\nEmailList=ops@example.com\nFromEmail=sync@example.com\n");
  // The Archive folder is made in advance; the test later looks there for the error log.
  std::filesystem::create_directories(home / "TovWeb" / "1" / "Archive");

  // /EXPROT is an argument the program does not know. The real /EXPORT beside it keeps this an
  // unattended run.
  const Finished run = RunQuorbSynch({"/SBSNO", "1", "/EXPROT", "/EXPORT"}, home.path());

  EXPECT_EQ(run.exit_status, 1);
  // Standard output keeps the whole log; standard error gets the errors only.
  EXPECT_THAT(run.output, HasSubstr("Cannot connect to the embedded database"));
  EXPECT_THAT(run.output, HasSubstr("ignored argument /EXPROT"));
  EXPECT_THAT(run.errors, HasSubstr("ignored argument /EXPROT"));
  EXPECT_THAT(run.errors, HasSubstr("Cannot connect to the embedded database"));
  // The alert banner goes only to standard output, never to standard error.
  EXPECT_THAT(run.errors, Not(HasSubstr("QuorbSynch Alert")));
  EXPECT_THAT(run.output, HasSubstr("---------QuorbSynch Alert--------"));
  // ASSERT ends the test here unless exactly one mail arrived, so Received()[0] below is only read
  // when it exists.
  ASSERT_EQ(sink.Received().size(), 1u);
  EXPECT_THAT(sink.Received()[0].data, HasSubstr("Host shop.example: Cannot connect"));
  bool error_log = false;
  // Any file in Archive whose name starts with "Error - Log - " counts; the rest of the name is
  // not checked.
  for (const auto& file : std::filesystem::directory_iterator(home / "TovWeb" / "1" / "Archive")) {
    error_log |= file.path().filename().string().rfind("Error - Log - ", 0) == 0;
  }
  EXPECT_TRUE(error_log);
}

// In each case one file or folder has too open a mode. The start must be refused with status 1 and
// a message naming the path and the chmod to use; after that chmod the start must get past the
// check.
TEST(UnattendedStart, LooseConfigurationPermissionsRefuseTheStartUntilChmod) {
  namespace fs = std::filesystem;
  // Used for files that hold a password and that group or others may read.
  const std::string read_rule =
      " may be read by other users; allow only its owner (chmod 600) "
      "and start again.";
  // Used for files without a password that group or others may change.
  const std::string write_rule =
      " may be changed by other users; allow only its owner to "
      "change it (chmod go-w) and start again.";
  struct Case {
    std::string name;
    std::string path;  // under the program folder
    std::string text;  // the file's content; none for the working folder
    fs::perms mode;
    std::string rule;
    fs::perms fixed;  // after the chmod the message names
  };
  // rw is 0600 and r adds group and others read, so rw | r is 0644.
  const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
  const fs::perms r = fs::perms::group_read | fs::perms::others_read;
  // Password files are refused when readable by group or others and fixed to 0600. Files without a
  // password are refused only when writable by group or others and fixed to 0644. The working
  // folder at fs::perms::all (0777) is fixed to 0755.
  const Case cases[] = {
      {"Web.ini with a password, readable by all", "TovWeb/1/Web.ini",
       "[Database]\nPassword=shop-pass-1\n", rw | r, read_rule, rw},
      {"Web.ini with the mail password, readable by the group", "TovWeb/1/Web.ini",
       "[Notifications]\nEmailPass=mail-pass-1\n", rw | fs::perms::group_read, read_rule, rw},
      {"Web.ini without a password, writable by the group", "TovWeb/1/Web.ini",
       "[ECM]\nPathToECM=/opt/ecm/ecmproc.exe\n", rw | r | fs::perms::group_write, write_rule,
       rw | r},
      {"Web.ini without a password, writable by all", "TovWeb/1/Web.ini",
       "[ECM]\nPathToECM=/opt/ecm/ecmproc.exe\n", rw | r | fs::perms::others_write, write_rule,
       rw | r},
      {"Database.ini with a password, readable by the group", "TovWeb/Database.ini",
       "[rproods]\nBackend=sqlite\nReportUserPassword=db-pass-1\n", rw | fs::perms::group_read,
       read_rule, rw},
      {"Database.ini without a password, writable by all", "TovWeb/Database.ini",
       "[rproods]\nBackend=sqlite\n", rw | r | fs::perms::others_write, write_rule, rw | r},
      {"the working folder, writable by all", "TovWeb/1", "", fs::perms::all,
       " may be changed by other users; allow only its owner to change what it holds (chmod "
       "go-w) and start again.",
       fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
           fs::perms::others_read | fs::perms::others_exec},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir home;
    const fs::path target = home / c.path;
    // Archive is made in every case, so in the folder case the target TovWeb/1 exists before its
    // mode is set.
    fs::create_directories(home / "TovWeb" / "1" / "Archive");
    // The folder case has empty text, so no file is written and the mode below applies to the
    // folder itself.
    if (!c.text.empty()) WriteText(target, c.text);
    fs::permissions(target, c.mode);

    const Finished refused = RunQuorbSynch({"/SBSNO", "1", "/EXPORT"}, home.path());
    EXPECT_EQ(refused.exit_status, 1);
    // The expected message is the target's full path followed directly by the rule, which begins
    // with a space.
    EXPECT_THAT(refused.output, HasSubstr(target.string() + c.rule));
    // Nothing else was tried, and no secret was shown.
    EXPECT_THAT(refused.output, ::testing::Not(HasSubstr("database")));
    EXPECT_THAT(refused.output, ::testing::Not(HasSubstr("pass-1")));

    // Applies the mode the message asked for, then starts again with the same arguments.
    fs::permissions(target, c.fixed);
    const Finished accepted = RunQuorbSynch({"/SBSNO", "1", "/EXPORT"}, home.path());
    EXPECT_THAT(accepted.output, ::testing::Not(HasSubstr("by other users")));
    // The start went on to the back office, which this folder does not have.
    EXPECT_THAT(accepted.output, HasSubstr("Cannot connect to the embedded database"));
  }
}

// An empty home is enough: the run ends with status 2 and names the missing /SBSNO.
TEST(UnattendedStart, WithoutASubsidiaryItEndsAtOnceWithStatusTwo) {
  TempDir home;
  const Finished run = RunQuorbSynch({"/IMPORT"}, home.path());
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_THAT(run.output, HasSubstr("needs /SBSNO"));
}

// The window needs a display; without one an interactive start says so and ends before
// anything is opened, while the same start with /EXPORT runs (and here fails at the missing
// back office, as it would anywhere).
TEST(UnattendedStart, AnInteractiveStartWithoutADisplaySaysSoAndEndsWithStatusTwo) {
  // Two ways to lack a display: no display variable at all, and a DISPLAY that cannot be reached.
  const struct {
    std::string display;
    std::string reason;
  } cases[] = {
      {"", "(neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      {"DISPLAY=:93", "(the display \":93\" cannot be reached)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    TempDir home;
    std::filesystem::create_directories(home / "TovWeb" / "1" / "Archive");
    const Finished interactive = RunQuorbSynch({"/SBSNO", "1"}, home.path(), c.display);
    EXPECT_EQ(interactive.exit_status, 2);
    // Standard error must be exactly this one line, ending in a newline, with the case's reason in
    // parentheses.
    EXPECT_EQ(interactive.errors, "No display: the main window cannot be shown " + c.reason +
                                      ". Start it where a display is reachable, or start an "
                                      "unattended run with /IMPORT, /EXPORT or a registry run "
                                      "switch, which needs none (see --help).\n");
    // The same home and display with /EXPORT needs no display, so the run reaches the back office
    // and fails there with status 1.
    const Finished unattended = RunQuorbSynch({"/SBSNO", "1", "/EXPORT"}, home.path(), c.display);
    EXPECT_EQ(unattended.exit_status, 1);
    EXPECT_THAT(unattended.output, HasSubstr("Cannot connect to the embedded database"));
  }
}

// /? prints help and ends with 0. The help must say that the main window opens without a run
// switch, and must not contain the text for a build without a window.
TEST(UnattendedStart, HelpListsTheSwitchesAndTellsWhatThisBuildCanDo) {
  TempDir home;
  const Finished run = RunQuorbSynch({"/?"}, home.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_THAT(run.output, HasSubstr("/SBSNO n"));
  EXPECT_THAT(run.output, HasSubstr("/EXPORT"));
  EXPECT_THAT(run.output, HasSubstr("Without a run switch the main window opens."));
  EXPECT_THAT(run.output, Not(HasSubstr("This build has no main window")));
  EXPECT_THAT(run.output, HasSubstr("Exit status:"));
  EXPECT_THAT(run.output, HasSubstr("TovWeb/<n>/Archive/"));

  const Finished version = RunQuorbSynch({"--version"}, home.path());
  EXPECT_EQ(version.exit_status, 0);
  // MatchesRegex must match the whole output: the name, a version starting with two dot-separated
  // numbers, and a final newline.
  EXPECT_THAT(version.output, ::testing::MatchesRegex("quorbsynch [0-9]+\\.[0-9]+.*\n"));
}

// Without a run switch the start is interactive. With no display here it ends with 2, after naming
// the unknown argument on standard error.
TEST(UnattendedStart, WithoutARunItNamesTheIgnoredArgumentsAndEnds) {
  TempDir home;
  const Finished run = RunQuorbSynch({"/SBSNO", "1", "/EXPROT"}, home.path());
  EXPECT_EQ(run.exit_status, 2);  // no display for the window here
  EXPECT_THAT(run.errors, HasSubstr("ignored argument /EXPROT\n"));
  EXPECT_THAT(run.errors, HasSubstr("No display: the main window cannot be shown"));
}

}  // namespace
}  // namespace quorb

// The configuration check through the whole program against the store simulator, the demo
// back office, the ECM stand-in and an SMTP sink: every check passes on a sound
// configuration, each broken thing gives one failing line that says what to fix, and
// nothing changes anywhere: no file under the program folder (host key records included), no
// script of the store, no row of the back office.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "app/program.h"
#include "captured_run.h"
#include "formats/text.h"
#include "program_home.h"
#include "support/demo_back_office.h"
#include "support/ecm_stand_in.h"
#include "support/smtp_sink.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"
#include "webstore/known_hosts.h"
#include "webstore/sftp_file_drop.h"

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Every file and folder under `folder` with its size, time and permissions.
std::string Listing(const fs::path& folder) {
  std::string listing;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // symlink_status describes a link itself rather than its target, so a link's permissions are
    // listed without following it.
    const auto status = entry.symlink_status();
    listing += entry.path().string() + " " + std::to_string(static_cast<int>(status.permissions()));
    // Size and write time are added only for regular files; folders and other entries are compared
    // by path and permissions alone.
    if (entry.is_regular_file()) {
      // The write time goes in as the raw tick count of the file clock, so two listings taken
      // around a run differ when a file was resized or its write time moved.
      listing += " " + std::to_string(entry.file_size()) + " " +
                 std::to_string(entry.last_write_time().time_since_epoch().count());
    }
    listing += "\n";
  }
  return listing;
}

// home, working, store, demo, ecm, inbound and MakeFolders come from ProgramHome. The fixture adds
// an SMTP sink, a fixed-clock environment and what the last check printed.
class ConfigurationCheck : public ::testing::Test, public ProgramHome {
 public:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    MakeFolders();
    // Written with no extra [Database] lines; a fault that needs another Web.ini rewrites it
    // before the run.
    WriteCheckedWebIni("");
    WriteAccessWord();
  }
  // The unreachable database fault sets these variables, and unsetting them here keeps it from
  // reaching the next test.
  void TearDown() override {
    ::unsetenv("QUORBSYNCH_RPROODS_FILE");
    ::unsetenv("QUORBSYNCH_RPROODS_PORT");
  }

  // Web.ini with alert mail, `extra_database_lines` added to the store's [Database] section.
  void WriteCheckedWebIni(const std::string& extra_database_lines) {
    // The store's [Database] section comes last, so the extra lines add keys to it, as
    // typo_in_a_key does with SFTPPrt. web_ini is kept so wrong_password can edit it.
    web_ini = "[General]\r\nSoPrefix=WEB\r\n" + EcmSection() + NotificationsSection(sink) +
              store.WebIniDatabaseSection() + extra_database_lines;
    WriteText(working / "Web.ini", web_ini);
  }

  // Runs the program with /CHECK; keeps what it printed.
  int Check(const std::vector<std::string>& extra = {}) {
    // The extra arguments come right after /CHECK, so a passed "mail" is read as /CHECK's value.
    std::vector<std::string> arguments = {"/SBSNO", "1", "/CHECK"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const CapturedRun run = RunCapturing(arguments, {home.path(), &env});
    output = run.out;
    errors = run.err;
    return run.status;
  }

  // The lines of the last output that start with prefix, e.g. every "FAIL" line.
  std::vector<std::string> Lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(output)) {
      if (line.starts_with(prefix)) lines.push_back(line);
    }
    return lines;
  }

  std::string DatabaseSnapshot() {
    std::string snapshot;
    // These four tables are snapshotted before and after a check to show that no row changed.
    for (const char* table : {"tov_web", "so", "customer", "tov_web_custom"}) {
      snapshot += demo.Snapshot(table);
    }
    return snapshot;
  }

  // Records the live file drop's host key, as the first run does.
  void RecordLiveHostKey() {
    RunContext ctx;
    const Settings settings = store.MakeSettings();
    // The store options point the drop at home/KnownHosts, the same folder LoadWebStoreOptions
    // gives the program, so the key recorded here is the one a later check compares with.
    SftpFileDrop drop(ctx, settings, env, store.StoreOptions(known_hosts));
    drop.Connect();
  }

  fs::path KnownHostsFile(int port) const {
    return KnownHosts(known_hosts, "127.0.0.1", port).file();
  }

  SmtpSink sink;
  FixedClockEnv env;
  fs::path known_hosts = home / "KnownHosts";
  std::string web_ini;
  std::string output;
  std::string errors;
};

TEST_F(ConfigurationCheck, ASoundConfigurationPassesEveryCheck) {
  // The test's own look at the database comes first: it leaves SQLite's shared files open.
  const std::string rows = DatabaseSnapshot();
  // Taken before the check, so any file the check creates or touches shows as a difference below.
  const std::string files = Listing(home.path());
  ASSERT_EQ(Check(), 0) << output;
  const std::string database = demo.Location().Describe();
  // The embedded database needs no Database.ini; the demo on PostgreSQL writes one.
  const fs::path file = home / "TovWeb" / "Database.ini";
  // On PostgreSQL the Database.ini the demo wrote is validated; otherwise its absence is reported
  // along with the database used in its place.
  const std::string database_ini =
      demo.OnPostgresql()
          ? "OK    Database.ini: " + file.string() +
                ": every section and key is known, every value of its kind\n"
          : "OK    Database.ini: none (" + file.string() + "), so " + database + " is used\n";
  const std::string live = std::to_string(store.sftp_port());
  const std::string dev = std::to_string(store.dev_sftp_port());
  // Twelve checks: Web.ini, Database.ini, permissions, two database logins, the tables, the two
  // file drops, the web server, ECM, its inbound folder and the alert mail server. No host key is
  // recorded yet, so both drops report it as new.
  EXPECT_EQ(
      output,
      "Checking the configuration of subsidiary 1 in " + home.path().string() +
          "; nothing is changed.\n"
          "OK    Web.ini: " +
          (working / "Web.ini").string() +
          ": every section and key is known, every value of its kind\n" + database_ini +
          "OK    permissions: Web.ini, Database.ini, import_access_word and the working folder "
          "are their owner's alone\n"
          "OK    database: reportuser logs in to " +
          database + "\nOK    database: custom logs in to " + database +
          "\nOK    database: the tables read at start are there (subsidiary 1)\n"
          "OK    file drop (live): shop@127.0.0.1:" +
          live + " logs in; its host key (ssh-ed25519) is new: the first run will record it in " +
          KnownHostsFile(store.sftp_port()).string() +
          "\nOK    file drop (dev): shopdev@127.0.0.1:" + dev +
          " logs in; its host key (ssh-ed25519) is new: the first run will record it in " +
          KnownHostsFile(store.dev_sftp_port()).string() +
          "\nOK    web server: http://127.0.0.1:" + std::to_string(store.http_port()) +
          "/ answers\n"
          "OK    ECM: " +
          ecm.PathToECM().string() + " may be run\nOK    ECM inbound folder: " + inbound.string() +
          " may be written\n"
          "OK    alert mail: 127.0.0.1:" +
          std::to_string(sink.port()) +
          " answers; no login is configured ([Notifications] EmailUser is empty)\n"
          "All 12 checks passed.\n");
  // Nothing failed, so nothing was printed to standard error.
  EXPECT_EQ(errors, "");

  // Nothing changed: no file (no log, no host key record), no script, no row, no mail.
  EXPECT_EQ(Listing(home.path()), files);
  // The web server check is the store's only request, and it asks for "/" alone, so no store
  // script was run.
  EXPECT_EQ(store.Requests(), std::vector<std::string>{"/"});
  EXPECT_EQ(DatabaseSnapshot(), rows);
  // Without the mail value the alert server is only contacted; no mail reaches the sink.
  EXPECT_TRUE(sink.Received().empty());

  // A recorded key is named as such.
  RecordLiveHostKey();
  // The same check after recording: the live drop now reports the recorded key instead of a new
  // one.
  ASSERT_EQ(Check(), 0) << output;
  EXPECT_THAT(output, HasSubstr("OK    file drop (live): shop@127.0.0.1:" + live +
                                " logs in; its host key (ssh-ed25519) is the one recorded in " +
                                KnownHostsFile(store.sftp_port()).string() + "\n"));
}

TEST_F(ConfigurationCheck, MailSendsATestAlert) {
  // With mail the check also sends one alert to the sink, which makes a thirteenth check.
  ASSERT_EQ(Check({"mail"}), 0) << output;
  EXPECT_THAT(output, HasSubstr("\nOK    test mail: sent to ops@example.com\nAll 13 checks"));
  ASSERT_EQ(sink.Received().size(), 1u);
  EXPECT_THAT(sink.Received()[0].data, HasSubstr("Subject: QuorbSynch Alert (test)\r\n"));
}

// make breaks one thing in the fixture before the check runs.
struct Fault {
  const char* name;
  std::function<void(ConfigurationCheck&)> make;
  // The one failing line (its start where the rest is the peer's own words).
  std::function<std::string(ConfigurationCheck&)> line;
};

void PrintTo(const Fault& fault, std::ostream* out) {
  *out << fault.name;
}

class BrokenConfiguration : public ConfigurationCheck,
                            public ::testing::WithParamInterface<Fault> {};

TEST_P(BrokenConfiguration, GivesOneFailingLineAndChangesNothing) {
  const Fault& fault = GetParam();
  // The fault is made before the snapshots, so "changes nothing" is measured from the broken
  // state, e.g. after the host key was recorded.
  fault.make(*this);
  // The test's own look at the database comes first: it leaves SQLite's shared files open.
  const std::string rows = DatabaseSnapshot();
  const std::string files = Listing(home.path());
  // Exit status 1 means at least one check failed.
  EXPECT_EQ(Check(), 1) << output;
  const std::vector<std::string> failed = Lines("FAIL");
  ASSERT_EQ(failed.size(), 1u) << output;
  EXPECT_THAT(failed[0], StartsWith(fault.line(*this)));
  // The failing line is printed to standard error as well, and nothing else is.
  EXPECT_EQ(errors, failed[0] + "\n");
  // The closing summary counts the one failure out of all checks run.
  EXPECT_THAT(output, HasSubstr("\n1 of "));
  // No password or key from the settings may appear in the output, not even inside an error text
  // the peer sent back.
  for (const char* secret : {"shop-password", "shopdev-password", "api-key-2024"}) {
    EXPECT_THAT(output, Not(HasSubstr(secret)));
  }
  EXPECT_EQ(Listing(home.path()), files);
  // Even a broken configuration may only lead to a request for "/", never a store script.
  for (const std::string& request : store.Requests()) EXPECT_EQ(request, "/");
  EXPECT_EQ(DatabaseSnapshot(), rows);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenConfiguration,
    ::testing::Values(
        Fault{"typo_in_a_key",
              [](ConfigurationCheck& c) { c.WriteCheckedWebIni("SFTPPrt=2222\r\n"); },
              [](ConfigurationCheck&) {
                // An unknown key is named along with the known key it is closest to.
                return "FAIL  Web.ini: [Database] SFTPPrt is not a key this program reads; did "
                       "you mean SFTPPort?";
              }},
        Fault{"wrong_password",
              [](ConfigurationCheck& c) {
                // Only the live drop's password changes, so only the live file drop check should
                // fail.
                WriteText(c.working / "Web.ini", ReplaceAll(c.web_ini, "\r\nPassword=shop-password",
                                                            "\r\nPassword=not-the-password"));
              },
              [](ConfigurationCheck& c) {
                return "FAIL  file drop (live): Cannot connect to the file drop shop@127.0.0.1:" +
                       std::to_string(c.store.sftp_port()) + ": ";
              }},
        Fault{"changed_host_key",
              [](ConfigurationCheck& c) {
                // The key is recorded first, then swapped for another key of the same type, so
                // only the stored key differs and the connection is refused.
                c.RecordLiveHostKey();
                c.store.ChangeHostKey(WebStoreSim::KeyChange::kSameType);
              },
              [](ConfigurationCheck& c) {
                return "FAIL  file drop (live): Cannot connect to the file drop shop@127.0.0.1:" +
                       std::to_string(c.store.sftp_port()) +
                       ": its host key (ssh-ed25519) differs from the key recorded in " +
                       c.KnownHostsFile(c.store.sftp_port()).string() +
                       "; the connection is refused.";
              }},
        Fault{"missing_ecm_program", [](ConfigurationCheck& c) { fs::remove(c.ecm.PathToECM()); },
              [](ConfigurationCheck& c) {
                // Removing the ECM program leaves its inbound folder in place, so only the ECM
                // line should fail.
                return "FAIL  ECM: the ECM program " + c.ecm.PathToECM().string() +
                       " ([ECM] PathToECM) is missing";
              }},
        Fault{"unreachable_database",
              [](ConfigurationCheck& c) {
                // PostgreSQL is pointed at a port with nothing listening; the embedded database is
                // pointed at a file under home that does not exist.
                if (c.demo.OnPostgresql()) {
                  ::setenv("QUORBSYNCH_RPROODS_PORT", std::to_string(ClosedPort()).c_str(), 1);
                } else {
                  ::setenv("QUORBSYNCH_RPROODS_FILE", (c.home / "gone.db").c_str(), 1);
                }
              },
              [](ConfigurationCheck&) { return "FAIL  database: Cannot connect to "; }},
        Fault{"web_ini_readable_by_others",
              [](ConfigurationCheck& c) { ::chmod((c.working / "Web.ini").c_str(), 0640); },
              [](ConfigurationCheck& c) {
                // Mode 0640 lets the group read Web.ini, which the permissions check refuses.
                return "FAIL  permissions: " + (c.working / "Web.ini").string() +
                       " may be read by other users; allow only its owner (chmod 600) and "
                       "start again.";
              }}));

}  // namespace
}  // namespace quorb::testing

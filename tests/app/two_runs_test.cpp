// Two processes for one subsidiary, as two scheduler entries that overlap start them: the
// program itself, started twice against the store simulator, the ECM stand-in and the demo
// back office.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "order_lines.h"
#include "support/demo_back_office.h"
#include "support/ecm_stand_in.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"

extern char** environ;

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// quorbsynch /SBSNO 1 /IMPORT started in the background with QUORBSYNCH_HOME=`home`.
class Started {
 public:
  Started(const fs::path& home, const fs::path& out) : out_(out) {
    std::vector<std::string> args{QUORB_PROGRAM, "/SBSNO", "1", "/IMPORT"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_text{"QUORBSYNCH_HOME=" + home.string()};
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string_view(*e).rfind("QUORBSYNCH_", 0) != 0) env_text.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  // The exit status (-1 when killed) and what it printed.
  std::pair<int, std::string> Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out_)};
  }
  void Kill() const { ::kill(pid_, SIGKILL); }

 private:
  fs::path out_;
  pid_t pid_ = -1;
};

class TwoRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    fs::create_directories(home / "TovWeb" / "1" / "Archive");
    fs::create_directories(inbound);
    WriteText(home / "TovWeb" / "1" / "Web.ini", "[ECM]\r\nPathToECM=" + ecm.PathToECM().string() +
                                                     "\r\nInRcvdFolder=" + inbound.string() +
                                                     "\r\n" + sim.WebIniDatabaseSection());
    sim.PutScenario("orders.csv", OrdersCsv({OrderLine().Set("OrderNumber", "100000900")}));
  }
  std::string Count(const std::string& query) { return demo.Owner().Fetch(query).At(0, 0); }
  // Waits until the store has received `n` script calls.
  void AwaitRequests(std::size_t n) const {
    for (int i = 0; i < 200 && sim.Requests().size() < n; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  TempDir home;
  TempDir scratch;
  DemoBackOffice demo{home.path()};
  WebStoreSim sim;
  fs::path inbound = home / "ECM" / "Inbound";
  EcmStandIn ecm{home / "ECM", inbound, demo};
};

TEST_F(TwoRuns, TheSecondStartOfASubsidiaryEndsAtOnceAndAKilledRunLeavesNoLock) {
  sim.HangScripts(2);  // the first run waits for the store's order export
  Started first(home.path(), scratch / "first.txt");
  AwaitRequests(1);
  Started second(home.path(), scratch / "second.txt");
  const auto [second_status, second_output] = second.Wait();
  const auto [first_status, first_output] = first.Wait();
  EXPECT_EQ(first_status, 0) << first_output;
  EXPECT_EQ(second_status, 3) << second_output;
  EXPECT_THAT(second_output, HasSubstr("another run of subsidiary 1 is in progress"));
  EXPECT_EQ(Count("select count(*) from so where so_no = 'WEB100000900'"), "1");
  EXPECT_EQ(ecm.Calls().size(), 1u);

  // A run killed while it waits for the store holds the lock no longer.
  sim.HangScripts(60);
  Started killed(home.path(), scratch / "killed.txt");
  AwaitRequests(4);  // the first run's two calls, then the killed run's order export
  killed.Kill();
  EXPECT_EQ(killed.Wait().first, -1);
  sim.HangScripts(0);
  const auto [next_status, next_output] = Started(home.path(), scratch / "next.txt").Wait();
  EXPECT_EQ(next_status, 0) << next_output;
  EXPECT_THAT(next_output, ::testing::Not(HasSubstr("in progress")));
}

}  // namespace
}  // namespace quorb::testing

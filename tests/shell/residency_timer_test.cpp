#include "shell/residency_timer.h"

#include <gtest/gtest.h>

#include <atomic>

namespace quorb {
namespace {

using namespace std::chrono_literals;

TEST(ResidencyTimer, FiresOnceWhileTheCallerIsBlocked) {
  std::atomic<int> fired = 0;
  ResidencyTimer timer;
  timer.Start(20ms, [&] { ++fired; });
  std::this_thread::sleep_for(300ms);  // a blocking call of the run's thread
  timer.Stop();
  EXPECT_EQ(fired, 1);
}

TEST(ResidencyTimer, StoppedBeforeItsTimeItNeverFires) {
  std::atomic<int> fired = 0;
  {
    ResidencyTimer timer;
    timer.Start(std::chrono::hours(1), [&] { ++fired; });
  }  // stopping does not wait for the hour
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace quorb

/*
 * Each Start runs one waiting thread. Stop sets stopping_ under the mutex, wakes that thread and
 * joins it, so a restart never overlaps a pending or running firing.
 */
#include "shell/residency_timer.h"

namespace quorb {

void ResidencyTimer::Start(std::chrono::milliseconds interval, std::function<void()> on_fire) {
  Stop();
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }
  thread_ = std::thread([this, interval, on_fire = std::move(on_fire)] {
    std::unique_lock lock(mutex_);
    // The predicate guards against spurious wakeups; true means Stop came before the interval
    // ended, so nothing fires.
    if (wake_.wait_for(lock, interval, [this] { return stopping_; })) return;
    lock.unlock();
    on_fire();
  });
}

void ResidencyTimer::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

}  // namespace quorb

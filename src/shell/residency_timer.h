// The residency timer (tmrNotify): fires once, a fixed time after it was started, to report
// a process that stays resident too long. It waits on its own thread, so it fires even while
// the run's thread is blocked in a long call (a two-hour script reply, a hung transfer).
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace quorb {

class ResidencyTimer {
 public:
  ResidencyTimer() = default;
  ResidencyTimer(const ResidencyTimer&) = delete;
  ResidencyTimer& operator=(const ResidencyTimer&) = delete;
  ~ResidencyTimer() { Stop(); }

  // Calls `on_fire` once, from the timer's thread, after `interval`; a later Start replaces
  // an earlier one that has not fired.
  void Start(std::chrono::milliseconds interval, std::function<void()> on_fire);
  // Cancels a pending firing and waits for a running one to finish.
  void Stop();

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace quorb

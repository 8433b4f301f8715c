/*
 * Hooks the run log's line and error listeners to standard output and standard error, and runs a
 * flusher thread that flushes standard output every 100 ms when something was written. One mutex
 * guards out_, unflushed_ and stop_ between the log's callers and that thread. The destructor
 * detaches both listeners, stops and joins the thread, and then flushes once more.
 */
#include "app/console_ui.h"

#include <chrono>
#include <string>

namespace quorb {

ConsoleUi::ConsoleUi(RunLog& log, std::FILE* out, std::FILE* err) : log_(log), out_(out) {
  // The thread may start at once because it only uses members declared and initialised before
  // flusher_.
  flusher_ = std::thread([this] { FlushEveryTenthOfASecond(); });
  log_.SetListener([this](const std::string& line) {
    const std::lock_guard lock(mutex_);
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    unflushed_ = true;
  });
  log_.SetErrorListener([this, err](const std::string& line) {
    const std::lock_guard lock(mutex_);
    // Pending standard output is flushed first, so a line logged before the error appears before
    // it. unflushed_ is cleared because nothing is left to flush.
    std::fflush(out_);
    unflushed_ = false;
    std::fputs(line.c_str(), err);
    std::fputc('\n', err);
    std::fflush(err);
  });
}

ConsoleUi::~ConsoleUi() {
  // The listeners are removed before the flusher stops, so no line can arrive once the final flush
  // has happened.
  log_.SetListener(nullptr);
  log_.SetErrorListener(nullptr);
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stop_requested_.notify_one();
  flusher_.join();
  std::fflush(out_);
}

void ConsoleUi::FlushEveryTenthOfASecond() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    // The wait ends on the destructor's notify or after 100 ms, and the loop then rechecks stop_.
    stop_requested_.wait_for(lock, std::chrono::milliseconds(100));
    if (unflushed_) {
      std::fflush(out_);
      unflushed_ = false;
    }
  }
}

void ConsoleUi::ShowMessage(std::string_view text) {
  log_.AddLogLine(text);
}

bool ConsoleUi::Ask(std::string_view question, bool unattended_answer) {
  // For example, "Overwrite?" with a No default is logged as "Overwrite? - answered No
  // (unattended)".
  log_.AddLogLine(std::string(question) + " - answered " + (unattended_answer ? "Yes" : "No") +
                  " (unattended)");
  return unattended_answer;
}

}  // namespace quorb

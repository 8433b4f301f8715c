// The front end of unattended runs: no window, nobody to answer. Log lines go to standard
// output as they are written, flushed within a tenth of a second by a thread of their own
// rather than one system call a line: an operator following the output sees at once what a
// run waits on, and a catalogue's hundreds of thousands of lines cost no more than their
// bytes. The lines of errors go to standard error too, at once (standard output flushed
// first, so the two keep their order where they meet), so that a scheduler that discards
// standard output still passes failures on. Message boxes become log lines; questions get
// their unattended answer, which is logged too.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "shell/run_log.h"
#include "shell/ui.h"

namespace quorb {

class ConsoleUi final : public Ui {
 public:
  // Prints every line `log` stores from now on to `out`, and every error line to `err`.
  ConsoleUi(RunLog& log, std::FILE* out, std::FILE* err);
  // Flushes what is left.
  ~ConsoleUi() override;
  ConsoleUi(const ConsoleUi&) = delete;
  ConsoleUi& operator=(const ConsoleUi&) = delete;

  bool Unattended() const override { return true; }
  void SetStatus(std::string_view) override {}
  void SetProgressMax(int) override {}
  void SetProgressPosition(int) override {}
  void StepProgress() override {}
  void ShowMessage(std::string_view text) override;
  bool Ask(std::string_view question, bool unattended_answer) override;
  std::optional<std::string> InputBox(std::string_view, std::string_view,
                                      std::string_view) override {
    return std::nullopt;
  }
  void ShowSwitches(const std::vector<std::string>&) override {}
  void ProcessMessages() override {}

 private:
  void FlushEveryTenthOfASecond();

  RunLog& log_;
  std::FILE* out_;
  std::mutex mutex_;
  std::condition_variable stop_requested_;
  bool stop_ = false;
  bool unflushed_ = false;
  std::thread flusher_;
};

}  // namespace quorb

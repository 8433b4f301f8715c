// The front end of unattended runs: no window, nobody to answer. Log lines go to standard
// output as they are written, and the lines of errors to standard error too (so that a
// scheduler that discards standard output still passes failures on); message boxes become log
// lines; questions get their unattended answer, which is logged too.
#pragma once

#include <cstdio>

#include "shell/run_log.h"
#include "shell/ui.h"

namespace quorb {

class ConsoleUi final : public Ui {
 public:
  // Prints every line `log` stores from now on to `out`, and every error line to `err`.
  ConsoleUi(RunLog& log, std::FILE* out, std::FILE* err);
  ~ConsoleUi() override;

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
  RunLog& log_;
};

}  // namespace quorb

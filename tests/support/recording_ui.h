// A Ui for tests: records everything the runs show and answers from a script.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/ui.h"

namespace quorb::testing {

class RecordingUi : public Ui {
 public:
  bool unattended = false;
  std::vector<std::string> statuses;
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<std::string> input_titles;
  std::vector<std::string> switches;
  int progress_max = 0;
  int progress_position = 0;
  int process_messages_calls = 0;

  // Answers for the next questions and input boxes; when empty, questions get their
  // unattended answer and input boxes are cancelled.
  std::deque<bool> next_answers;
  std::deque<std::optional<std::string>> next_inputs;
  // Called at every ProcessMessages (a user pressing "Cancel Export" meanwhile).
  std::function<void(int call)> on_process_messages;

  bool Unattended() const override { return unattended; }
  void SetStatus(std::string_view text) override { statuses.emplace_back(text); }
  void SetProgressMax(int maximum) override { progress_max = maximum; }
  void SetProgressPosition(int position) override { progress_position = position; }
  void StepProgress() override { ++progress_position; }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  bool Ask(std::string_view question, bool unattended_answer) override {
    questions.emplace_back(question);
    if (unattended || next_answers.empty()) return unattended_answer;
    const bool answer = next_answers.front();
    next_answers.pop_front();
    return answer;
  }
  std::optional<std::string> InputBox(std::string_view title, std::string_view,
                                      std::string_view) override {
    input_titles.emplace_back(title);
    if (next_inputs.empty()) return std::nullopt;
    auto answer = next_inputs.front();
    next_inputs.pop_front();
    return answer;
  }
  void ShowSwitches(const std::vector<std::string>& lines) override { switches = lines; }
  void ProcessMessages() override {
    ++process_messages_calls;
    if (on_process_messages) on_process_messages(process_messages_calls);
  }
};

}  // namespace quorb::testing

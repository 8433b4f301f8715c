// What the runs see of the window: status text, progress bar, message boxes, questions,
// and letting pending window messages through. The main window is one implementation, the
// console front end of unattended runs another, and tests use a recording fake. An
// unattended implementation never waits for anybody.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorb {

class Ui {
 public:
  virtual ~Ui() = default;

  // True when nobody is there to answer: questions get their unattended answer.
  virtual bool Unattended() const = 0;

  // The status label (Label2).
  virtual void SetStatus(std::string_view text) = 0;
  // The progress bar (pb).
  virtual void SetProgressMax(int maximum) = 0;
  virtual void SetProgressPosition(int position) = 0;
  virtual void StepProgress() = 0;

  // A message box with an OK button; unattended, the message goes to the run log.
  virtual void ShowMessage(std::string_view text) = 0;
  // A yes/no question; unattended, `unattended_answer` without asking.
  virtual bool Ask(std::string_view question, bool unattended_answer) = 0;
  // An input box; nullopt when cancelled (unattended: always nullopt).
  virtual std::optional<std::string> InputBox(std::string_view title, std::string_view prompt,
                                              std::string_view default_text) = 0;

  // The switch display, rebuilt after every change of the run switches.
  virtual void ShowSwitches(const std::vector<std::string>& lines) = 0;

  // Lets pending window messages through (repaint, "Cancel Export").
  virtual void ProcessMessages() = 0;
};

// Sets the status text and lets window messages through, so it shows at once.
inline void ShowStatus(Ui& ui, std::string_view text) {
  ui.SetStatus(text);
  ui.ProcessMessages();
}

}  // namespace quorb

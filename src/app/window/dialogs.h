// The window's message boxes, yes/no questions and input boxes. Tests answer them without
// showing anything: answers queued with SetNextAnswers are taken one per dialog, in order,
// and the texts of the dialogs so answered are kept for the test to read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace quorb {

// A message box with an OK button.
void ShowMessageBox(QWidget* parent, std::string_view text);
// A question with Yes and No; true for Yes.
bool AskYesNo(QWidget* parent, std::string_view question);
// An input box; nullopt when cancelled.
std::optional<std::string> AskText(QWidget* parent, std::string_view title, std::string_view prompt,
                                   std::string_view default_text);

// The test seam. An answer is "Yes" or "No" for a question, the entered text for an input
// box, kCancelAnswer to cancel an input box, and anything for a message box.
inline constexpr std::string_view kCancelAnswer = "<Cancel>";
void SetNextAnswers(std::vector<std::string> answers);
// The dialogs answered from the queue since the last call, each as "title: text" for an
// input box and as its text otherwise; the queue's unused answers stay.
std::vector<std::string> TakeAnsweredDialogs();
// Answers still queued.
std::size_t PendingAnswers();
// From now on no dialog is ever shown: one with no queued answer is recorded as
// "unanswered: " + its text and gets No, Cancel or OK.
void NeverShowDialogs();

}  // namespace quorb

/*
 * Wraps Qt's message box, yes/no question and text prompt so that answers queued by SetNextAnswers
 * are used in order instead of showing a dialog. Each dialog answered this way is recorded for
 * TakeAnsweredDialogs. After NeverShowDialogs, an empty queue answers with kCancelAnswer instead
 * of showing the dialog. The queue, the record and the flag are shared by every caller in the
 * process.
 */
#include "app/window/dialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QString>
#include <deque>
#include <utility>

namespace quorb {

namespace {

std::deque<std::string>& Queue() {
  static std::deque<std::string> answers;
  return answers;
}

std::vector<std::string>& Answered() {
  static std::vector<std::string> answered;
  return answered;
}

// Nothing here clears the flag once it is set.
bool never_show = false;

// The next queued answer, the dialog recorded as answered; nullopt when none is queued and
// the dialog must be shown.
std::optional<std::string> TakeAnswer(std::string shown) {
  // When the queue is empty and dialogs must not show, the dialog is recorded with the prefix
  // "unanswered: " and answered with kCancelAnswer.
  if (Queue().empty() && never_show) {
    Answered().push_back("unanswered: " + shown);
    return std::string(kCancelAnswer);
  }
  if (Queue().empty()) return std::nullopt;
  std::string answer = std::move(Queue().front());
  Queue().pop_front();
  Answered().push_back(std::move(shown));
  return answer;
}

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QString kCaption = QStringLiteral("Quorb Synch");

}  // namespace

void ShowMessageBox(QWidget* parent, std::string_view text) {
  // Any queued answer closes a message box; its text is not looked at.
  if (TakeAnswer(std::string(text))) return;
  QMessageBox::information(parent, kCaption, Q(text));
}

bool AskYesNo(QWidget* parent, std::string_view question) {
  // Only the exact answer "Yes" counts as yes.
  if (const auto answer = TakeAnswer(std::string(question))) return *answer == "Yes";
  return QMessageBox::question(parent, kCaption, Q(question), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<std::string> AskText(QWidget* parent, std::string_view title, std::string_view prompt,
                                   std::string_view default_text) {
  // The recorded text joins title and prompt, for example "Sbs No: Enter a subsidiary number".
  if (auto answer = TakeAnswer(std::string(title) + ": " + std::string(prompt))) {
    // kCancelAnswer stands for pressing Cancel; any other answer is returned as the typed text.
    if (*answer == kCancelAnswer) return std::nullopt;
    return answer;
  }
  bool ok = false;
  const QString text =
      QInputDialog::getText(parent, Q(title), Q(prompt), QLineEdit::Normal, Q(default_text), &ok);
  if (!ok) return std::nullopt;
  return text.toStdString();
}

void SetNextAnswers(std::vector<std::string> answers) {
  for (std::string& answer : answers) Queue().push_back(std::move(answer));
}

std::vector<std::string> TakeAnsweredDialogs() {
  // Returns the record and empties it, so each call sees only the dialogs answered since the
  // previous call.
  return std::exchange(Answered(), {});
}

std::size_t PendingAnswers() {
  return Queue().size();
}

void NeverShowDialogs() {
  never_show = true;
}

}  // namespace quorb

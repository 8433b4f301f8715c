/*
 * Shows the run log in a read-only memo. Follow first copies the lines the log already holds, then
 * registers itself as the log's one listener so each later line is appended. Lines from another
 * thread are queued to the memo's thread, and the destructor unregisters the listener.
 */
#include "app/window/log_memo.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

namespace quorb {

LogMemo::LogMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setObjectName("memLog");
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

LogMemo::~LogMemo() {
  // Without this, the log would keep calling a listener that captures a deleted memo.
  if (log_ != nullptr) log_->SetListener(nullptr);
}

void LogMemo::Follow(RunLog& log) {
  log_ = &log;
  for (const std::string& line : log.Lines()) AppendLine(QString::fromStdString(line));
  log.SetListener([this](const std::string& line) {
    const QString text = QString::fromStdString(line);
    // Widgets may only be changed on their own thread, so a line from another thread is queued
    // instead.
    if (QThread::currentThread() == thread()) {
      AppendLine(text);
    } else {
      QMetaObject::invokeMethod(
          this,
          [memo = QPointer<LogMemo>(this), text] {
            // The QPointer drops the line if the memo was deleted before the queued call ran.
            if (memo) memo->AppendLine(text);
          },
          Qt::QueuedConnection);
    }
  });
}

void LogMemo::AppendLine(const QString& line) {
  appendPlainText(line);
}

void LogMemo::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

}  // namespace quorb

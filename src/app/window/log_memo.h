// The log page's memo (memLog): every line of the run log, appended as it is written.
// Ctrl+A selects the whole log and the key press goes no further.
#pragma once

#include <QPlainTextEdit>

#include "shell/run_log.h"

namespace quorb {

class LogMemo final : public QPlainTextEdit {
 public:
  explicit LogMemo(QWidget* parent = nullptr);
  ~LogMemo() override;

  // Shows the lines `log` holds and every later one. A line written on another thread (the
  // residency alert) is appended on the window's thread.
  void Follow(RunLog& log);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void AppendLine(const QString& line);

  RunLog* log_ = nullptr;
};

}  // namespace quorb

#include "app/console_ui.h"

#include <string>

namespace quorb {

namespace {

RunLog::Listener PrintTo(std::FILE* file) {
  return [file](const std::string& line) {
    std::fputs(line.c_str(), file);
    std::fputc('\n', file);
    std::fflush(file);
  };
}

}  // namespace

ConsoleUi::ConsoleUi(RunLog& log, std::FILE* out, std::FILE* err) : log_(log) {
  log_.SetListener(PrintTo(out));
  log_.SetErrorListener(PrintTo(err));
}

ConsoleUi::~ConsoleUi() {
  log_.SetListener(nullptr);
  log_.SetErrorListener(nullptr);
}

void ConsoleUi::ShowMessage(std::string_view text) {
  log_.AddLogLine(text);
}

bool ConsoleUi::Ask(std::string_view question, bool unattended_answer) {
  log_.AddLogLine(std::string(question) + " - answered " + (unattended_answer ? "Yes" : "No") +
                  " (unattended)");
  return unattended_answer;
}

}  // namespace quorb

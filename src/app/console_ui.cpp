#include "app/console_ui.h"

#include <string>

namespace quorb {

ConsoleUi::ConsoleUi(RunLog& log, std::FILE* out) : log_(log) {
  log_.SetListener([out](const std::string& line) {
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
  });
}

ConsoleUi::~ConsoleUi() {
  log_.SetListener(nullptr);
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

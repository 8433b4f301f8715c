#include "ecm/ecm_run.h"

#include <exception>

#include "ecm/ecm_folders.h"
#include "shell/shell.h"

namespace quorb {

std::vector<std::string> SplitSwitches(std::string_view switches) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (const char c : switches) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word.push_back(c);
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

namespace {

// Logged whatever the mode, so an unattended log and an interactive one both keep it.
void ReportEcmFailure(Shell& shell, const std::string& message) {
  if (!shell.ctx.AutoRun) shell.AddLogLine(message);
  shell.ReportError(message);
}

}  // namespace

void RunECMImport(Shell& shell) {
  int status = 0;
  try {
    const std::filesystem::path folder = EcmFolder(shell.settings);
    status = shell.env.RunAndWait(folder / "ecmproc.exe", SplitSwitches(shell.settings.ECMSwitches),
                                  folder);
  } catch (const std::exception& e) {
    ReportEcmFailure(shell, std::string("ECM could not be started: ") + e.what() +
                                "; the documents stay in its inbound folders for the next run.");
    return;
  }
  if (status != 0) {
    ReportEcmFailure(shell, "ECM ended with exit status " + std::to_string(status) +
                                "; documents it did not take stay in its inbound folders for the "
                                "next run.");
  }
}

}  // namespace quorb

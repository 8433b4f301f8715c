#include "ecm/ecm_run.h"

#include <exception>

#include "ecm/ecm_folders.h"
#include "shell/run_services.h"
#include "shell/settings.h"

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

void RunECMImport(const Settings& settings, RunServices& services) {
  try {
    const std::filesystem::path folder = EcmFolder(settings);
    const int status = services.env.RunAndWait(folder / "ecmproc.exe",
                                               SplitSwitches(settings.ECMSwitches), folder);
    services.Summary().Add(status == 0 ? "ECM runs ended well" : "ECM runs ended with an error");
  } catch (const std::exception& e) {
    services.AddLogLine(std::string("ECM could not be started: ") + e.what());
    services.Summary().Add("ECM runs that could not start");
  }
}

}  // namespace quorb

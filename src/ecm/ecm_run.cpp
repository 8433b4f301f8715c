/*
 * Splits the ECMSwitches setting into argument words and runs ecmproc.exe with them. Every failure
 * becomes a logged report and a summary entry instead of an exception. A dry run only logs where
 * the documents were left.
 */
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
      // A quote toggles quoting and is dropped, and it also starts a word, so a pair of quotes
      // alone gives an empty argument: /x "a b" "" gives /x, a b and an empty word.
      quoted = !quoted;
      in_word = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) words.push_back(std::move(word));
      // The moved-from word is cleared so the next word starts empty.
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
  // Checked first, so a dry run neither needs PathToECM nor fails on it.
  if (services.DryRun()) {
    services.AddLogLine("Dry run: ECM is not run; the documents it would import are in " +
                        (services.WorkingFolder() / "ECM").string());
    services.Summary().Add("ECM runs left out, dry run");
    return;
  }
  int status = 0;
  try {
    const std::filesystem::path folder = EcmFolder(settings);
    status = services.env.RunAndWait(folder / "ecmproc.exe", SplitSwitches(settings.ECMSwitches),
                                     folder);
  } catch (const std::exception& e) {
    services.Summary().Add("ECM runs that could not start");
    services.ReportLogged(std::string("ECM could not be started: ") + e.what() +
                          "; the documents stay in its inbound folders for the next run.");
    return;
  }
  services.Summary().Add(status == 0 ? "ECM runs ended well" : "ECM runs ended with an error");
  if (status != 0) {
    services.ReportLogged("ECM ended with exit status " + std::to_string(status) +
                          "; documents it did not take stay in its inbound folders for "
                          "the next run.");
  }
}

}  // namespace quorb

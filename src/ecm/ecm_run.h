// The ECM run: ecmproc.exe imports whatever lies in its inbound folders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorb {

struct RunServices;
struct Settings;

// The words of a command-line switch text: separated by blanks, a part in double quotes
// keeps its blanks (the quotes are dropped). No shell ever sees them.
std::vector<std::string> SplitSwitches(std::string_view switches);

// Runs ecmproc.exe from the ECM folder (PathToECM's folder) with the words of ECMSwitches as
// its arguments, in the ECM folder, and waits for it without a time limit; its exit status is
// not read. An ECM that cannot be started (no ECM folder, no program) is skipped: the run log
// gets "ECM could not be started: " and the reason, the documents stay for the next run, and
// nothing is thrown.
void RunECMImport(const Settings& settings, RunServices& services);

}  // namespace quorb

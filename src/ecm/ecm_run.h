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
// its arguments, in the ECM folder, and waits for it without a time limit. An ECM that cannot
// be started (no ECM folder, no program) or that ends with a status other than 0 is an error
// of the run: logged and reported ("ECM could not be started: ", "ECM ended with exit
// status "), the documents stay for the next run, and nothing is thrown.
void RunECMImport(const Settings& settings, RunServices& services);

}  // namespace quorb

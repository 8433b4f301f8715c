// What a run needs before it may touch anything, checked before the first database write,
// upload or script call: a run that would fail half-way for want of a setting or a file must
// fail before any effect instead.
#pragma once

#include <string>

namespace quorb {

class Env;
class Folders;
struct RunContext;
struct Settings;

struct RunsRequested {
  bool import = false;     // the order import: the store, ECM and its inbound folder
  bool exporting = false;  // the item export: the store and the access word
};

// Checks the needs of the requested runs and throws std::runtime_error naming every file or
// key that is missing. `access_word` is the one read at start (empty when its file is missing
// or empty). Creates the archive folder when it is missing, as the pictures folder is.
void CheckRunNeeds(Env& env, const Folders& folders, const RunContext& ctx,
                   const Settings& settings, const std::string& access_word, RunsRequested runs);

}  // namespace quorb

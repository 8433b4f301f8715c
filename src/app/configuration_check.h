// The configuration check (/CHECK with /SBSNO n): reads Web.ini and Database.ini, looks at
// the files' permissions and reaches every peer the runs use, changing nothing anywhere: no
// file is written (not even a run log or a host key record), no script is called, nothing
// is written to the database. It takes no run lock, so it may run while a run works.
#pragma once

#include <cstdio>
#include <filesystem>

namespace quorb {

class Env;
struct CommandLine;

// Prints one line per check and a verdict; returns 0 when every check passed, 1 when one
// failed, and 2 without a subsidiary number. With `MAIL` after /CHECK a test mail is sent.
int RunConfigurationCheck(const CommandLine& command_line,
                          const std::filesystem::path& program_folder, Env& env, std::FILE* out,
                          std::FILE* err);

}  // namespace quorb

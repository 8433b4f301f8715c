// The command line: switches such as "/SBSNO 1 /IMPORT" into the run switches.
#pragma once

#include <string>
#include <vector>

#include "shell/run_context.h"

namespace quorb {

struct CommandLine {
  RunContext ctx;                 // start values with every switch applied
  bool import_requested = false;  // "/IMPORT"
  bool export_requested = false;  // "/EXPORT"
  // The registry runs, unattended like /IMPORT and /EXPORT.
  bool import_registry_customers = false;  // "/IMPORTREGISTRYCUSTOMERS"
  bool import_registries = false;          // "/IMPORTREGISTRIES"
  bool export_registry_customers = false;  // "/EXPORTREGISTRYCUSTOMERS"
  bool export_registries = false;          // "/EXPORTREGISTRIES"
  // "/RECONCILE": where the web orders of the last `days` days stand; changes nothing.
  bool reconcile_requested = false;
  int days = 7;                    // "/DAYS" and its value, a whole number from 1 on
  bool days_invalid = false;       // a /DAYS value that is not one
  bool help_requested = false;     // "--help", "-h" or "/?"
  bool version_requested = false;  // "--version"
  bool check_requested = false;    // "/CHECK": check the configuration, run nothing
  bool check_mail = false;         // "/CHECK MAIL": and send a test mail
  // "/DRYRUN file.csv": the orders file a dry run of the import reads instead of the last
  // downloaded one; an argument after /DRYRUN that matches no switch.
  std::string dry_run_orders_file;
  std::vector<std::string> messages;  // message boxes to show, in order
  // Arguments that matched no switch and were not a switch's value, as given (trimmed):
  // still ignored, but reported so that a typo in a scheduler line shows.
  std::vector<std::string> ignored;
};

// Each argument is trimmed and upper-cased, then compared whole with every switch; a
// switch that takes a value takes the next argument (which is compared with the switches
// too). Unknown arguments are ignored (and listed in `ignored`). A bad /SBSNO or /ALTSBSNO value
// leaves the number unchanged and adds "Invalid option for ... parameter: " + the conversion error;
// so does a bad /DAYS value, which is also marked (days_invalid).
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help: the switches, the exit statuses and the folder layout. Without the
// main window in the build, a start without a run switch only says so.
std::string UsageText(bool has_main_window);

// The text of --version.
std::string VersionText();

}  // namespace quorb

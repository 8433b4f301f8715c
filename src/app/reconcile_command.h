// /RECONCILE from the command line: the report of where the web orders stand, printed, and
// the start-up steps fitted to a query that changes nothing when it is the only run asked for.
#pragma once

#include <cstdio>

#include "app/back_office.h"
#include "app/command_line.h"
#include "app/startup.h"

namespace quorb {

// True when /RECONCILE is the only run of the command line.
bool ReconcileOnly(const CommandLine& command_line);

// Leaves the steps a read-only query needs: the configuration check, the database and the
// settings; no run lock (it may run beside an import of the subsidiary), no removal of
// what a killed run left, no item or registry query, none of the run needs checked.
void KeepReadOnlySteps(StartUpSteps& steps);

// The /RECONCILE step: prints the report to `out` and sets `stuck` to the number of stuck
// orders. A bad /DAYS value, a ledger that cannot be read or a failing lookup end the step
// with their error.
void AddReconcileStep(StartUpSteps& steps, const CommandLine& command_line, const RunContext& ctx,
                      const Settings& settings, RunServices& services, BackOffice& back_office,
                      std::FILE* out, int& stuck);

}  // namespace quorb

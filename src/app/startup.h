// The start-up sequence: from the parsed command line to the unattended runs. The steps
// that belong to the back office and the runs are handed in, in their fixed order, so the
// sequence itself stays small and can be tested with steps that fail.
#pragma once

#include <functional>

#include "app/command_line.h"
#include "shell/residency_timer.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "shell/settings.h"

namespace quorb {

struct StartUpSteps {
  std::function<void()> check_configuration;        // who may change or read the configuration
  std::function<void()> open_database;              // the main back-office connection
  std::function<void()> open_custom_query;          // qryCustom
  std::function<void()> settings_loaded;            // after Web.ini is read (secrets, profiles)
  std::function<void()> prepare_item_query;         // PrepareItemQuery
  std::function<void()> open_custom_header;         // qryCustomHeader
  std::function<void()> open_registry_query;        // qryRegistries, when Registry is on
  std::function<void()> open_orders_table;          // memTblImport
  std::function<void()> import_sales;               // ImportSalesClick
  std::function<void()> import_registry_customers;  // btnImportCustomersClick
  std::function<void()> import_registries;          // btnImportRegistriesClick
  std::function<void()> export_registry_customers;  // btnExportCustomersClick
  std::function<void()> export_registries;          // btnExportRegistriesClick
  std::function<void()> export_items;               // btnExportClick
  // Takes the subsidiary's run lock for the rest of the process; false when another run of
  // the subsidiary holds it. Runs first of all, so a second run touches nothing.
  std::function<bool()> lock_subsidiary;
  std::function<void()> reconcile = nullptr;  // /RECONCILE, after every run
};

struct StartUpResult {
  bool end_program = false;  // unattended, or the start failed for good
  int exit_code = 0;         // 0: no error reported
};

// Exit statuses of an ended program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRunError = 1;      // a run reported an error, or the start failed
inline constexpr int kExitNoSubsidiary = 2;  // no usable subsidiary number
inline constexpr int kExitBusy = 3;          // another run of the subsidiary is in progress

// The start prompt for SbsNo. False when the program must end (a bad entry, or an
// unattended start without a subsidiary: nobody can answer).
bool AskSubsidiary(RunContext& ctx, RunServices& services);

// Runs the whole sequence; `ctx` must hold the parsed command line, and `services` must
// report errors with `ctx` and `settings`, which the sequence fills in. A configuration that
// fails its check ends the program before anything is read from it (reported, never alerted:
// the mail settings come from that configuration). An error that no run handles ends the
// sequence: interactive, it is shown; unattended, it is logged and
// alerted and the program ends with a non-zero status.
StartUpResult StartUp(RunContext& ctx, Settings& settings, RunServices& services,
                      const CommandLine& command_line, const StartUpSteps& steps,
                      ResidencyTimer& residency_timer);

}  // namespace quorb

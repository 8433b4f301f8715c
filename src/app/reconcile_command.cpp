/*
 * Decides whether /RECONCILE is the only run asked for and, if it is, trims the start-up steps to
 * the read-only ones. It also installs the step that reconciles the web orders' hand-offs against
 * the back-office database, prints the report and passes the stuck count back to the caller.
 */
#include "app/reconcile_command.h"

#include <stdexcept>

#include "orders/order_lookups.h"
#include "orders/reconcile_hand_offs.h"

namespace quorb {

// /RECONCILE together with any import or export switch gives false, so the full steps stay and the
// reconcile step runs after the others.
bool ReconcileOnly(const CommandLine& cl) {
  return cl.reconcile_requested && !cl.import_requested && !cl.export_requested &&
         !cl.import_registry_customers && !cl.import_registries && !cl.export_registry_customers &&
         !cl.export_registries;
}

void KeepReadOnlySteps(StartUpSteps& steps) {
  // Moving three members into a fresh StartUpSteps leaves every other step empty, and StartUp
  // skips empty steps, including the lock.
  StartUpSteps kept;
  kept.check_configuration = std::move(steps.check_configuration);
  kept.open_database = std::move(steps.open_database);
  kept.reconcile = std::move(steps.reconcile);
  steps = std::move(kept);
}

void AddReconcileStep(StartUpSteps& steps, const CommandLine& command_line, const RunContext& ctx,
                      const Settings& settings, RunServices& services, BackOffice& back_office,
                      std::FILE* out, int& stuck) {
  // Captures by reference, so everything captured must outlive the call to StartUp; a throw leaves
  // `stuck` unchanged.
  steps.reconcile = [&command_line, &ctx, &settings, &services, &back_office, out, &stuck] {
    if (command_line.days_invalid) {
      throw std::runtime_error("Reconcile: /DAYS needs a whole number of days from 1 on.");
    }
    DatabaseOrderLookups lookups(back_office.database());
    const Reconciliation result =
        ReconcileHandOffs(ctx.SbsNo, settings, services, lookups, command_line.days);
    std::fputs(result.report.c_str(), out);
    std::fflush(out);
    stuck = result.stuck;
  };
}

}  // namespace quorb

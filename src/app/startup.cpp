#include "app/startup.h"

#include <chrono>
#include <cstdint>
#include <exception>

#include "formats/text.h"

namespace quorb {

namespace {

void Run(const std::function<void()>& step) {
  if (step) step();
}

void LoadSettingsOf(Settings& settings, RunServices& services, const StartUpSteps& steps) {
  settings = LoadSettings(services.env, services.folders.SettingsFile());
  for (const std::string* secret :
       {&settings.Password, &settings.devPassword, &settings.APIKey, &settings.EmailPass}) {
    services.log.AddSecret(*secret);
  }
  Run(steps.settings_loaded);
}

void StartResidencyTimer(const Settings& settings, RunServices& services, ResidencyTimer& timer) {
  const int hours = settings.NotifyHours;
  if (!settings.Enabled || hours <= 0) return;
  const std::string message =
      "QuorbSynch has been resident on the server for over " + std::to_string(hours) + " hour(s).";
  // The error log of the alert goes to the archive of the subsidiary the process started for.
  timer.Start(std::chrono::hours(hours),
              [&errors = services.errors, message, archive = services.ArchiveFolder()] {
                errors.SendAlertInto(message, archive);
              });
}

}  // namespace

bool AskSubsidiary(RunContext& ctx, RunServices& services) {
  if (services.ui.Unattended()) {
    services.log.AddErrorLine(
        "No subsidiary number given: an unattended start needs /SBSNO followed by a number.");
    return false;
  }
  const std::string entry =
      services.ui.InputBox("Enter a subsidiary number", "Sbs No", "1").value_or("1");
  const auto number = ParseInteger(entry);
  if (!number || *number < INT32_MIN || *number > INT32_MAX) {
    services.ui.ShowMessage("Invalid sbs no, exiting");
    return false;
  }
  ctx.SbsNo = static_cast<int>(*number);
  return true;
}

StartUpResult StartUp(RunContext& ctx, Settings& settings, RunServices& services,
                      const CommandLine& command_line, const StartUpSteps& steps,
                      ResidencyTimer& residency_timer) {
  for (const std::string& message : command_line.messages) services.ui.ShowMessage(message);
  if (ctx.SbsNo == -1 && !AskSubsidiary(ctx, services)) return {true, kExitNoSubsidiary};
  services.ui.ShowSwitches(SwitchDisplayLines(ctx));

  bool settings_loaded = false;
  // An error that no run handles ends the sequence. Nobody is there to close a message box
  // in an unattended start: the error is logged and alerted (with the settings read first,
  // if it came before them) and the program ends. Interactively the message box shows it;
  // the window stays unless the database could not be opened.
  const auto fail = [&](const std::exception& error, bool fatal) -> StartUpResult {
    if (ctx.AutoRun && !settings_loaded) LoadSettingsOf(settings, services, {});
    services.ReportError(error.what());
    return {fatal || ctx.AutoRun, kExitRunError};
  };
  try {
    if (steps.lock_subsidiary && !steps.lock_subsidiary()) {
      services.AddLogLine("another run of subsidiary " + std::to_string(ctx.SbsNo) +
                          " is in progress");
      return {true, kExitBusy};
    }
    Run(steps.check_configuration);
  } catch (const std::exception& error) {
    services.ReportError(error.what());
    return {true, kExitRunError};
  }
  try {
    Run(steps.open_database);
  } catch (const std::exception& error) {
    return fail(error, true);
  }
  try {
    Run(steps.open_custom_query);
    LoadSettingsOf(settings, services, steps);
    settings_loaded = true;
    StartResidencyTimer(settings, services, residency_timer);
    Run(steps.prepare_item_query);
    Run(steps.open_custom_header);
    if (ctx.Registry) Run(steps.open_registry_query);
    Run(steps.open_orders_table);
    if (command_line.import_requested) Run(steps.import_sales);
    // Registry customers before their registries: the registry import finds them.
    if (command_line.import_registry_customers) Run(steps.import_registry_customers);
    if (command_line.import_registries) Run(steps.import_registries);
    if (command_line.export_registry_customers) Run(steps.export_registry_customers);
    if (command_line.export_registries) Run(steps.export_registries);
    if (command_line.export_requested) Run(steps.export_items);
    if (command_line.reconcile_requested) Run(steps.reconcile);
  } catch (const std::exception& error) {
    return fail(error, false);
  }
  if (!ctx.AutoRun) return {false, kExitOk};
  return {true, services.errors.ErrorReported() ? kExitRunError : kExitOk};
}

}  // namespace quorb

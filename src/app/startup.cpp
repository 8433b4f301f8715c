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

void LoadSettingsOf(Shell& shell, const StartUpSteps& steps) {
  shell.settings = LoadSettings(shell.env, shell.folders.SettingsFile());
  for (const std::string* secret : {&shell.settings.Password, &shell.settings.devPassword,
                                    &shell.settings.APIKey, &shell.settings.EmailPass}) {
    shell.log.AddSecret(*secret);
  }
  Run(steps.settings_loaded);
}

void StartResidencyTimer(Shell& shell, ResidencyTimer& timer) {
  const int hours = shell.settings.NotifyHours;
  if (!shell.settings.Enabled || hours <= 0) return;
  const std::string message =
      "QuorbSynch has been resident on the server for over " + std::to_string(hours) + " hour(s).";
  // The error log of the alert goes to the archive of the subsidiary the process started for.
  timer.Start(std::chrono::hours(hours), [&shell, message, archive = shell.ArchiveFolder()] {
    shell.SendAlertInto(message, archive);
  });
}

}  // namespace

bool AskSubsidiary(Shell& shell) {
  if (shell.ui.Unattended()) {
    shell.AddLogLine(
        "No subsidiary number given: an unattended start needs /SBSNO followed by a number.");
    return false;
  }
  const std::string entry =
      shell.ui.InputBox("Enter a subsidiary number", "Sbs No", "1").value_or("1");
  const auto number = ParseInteger(entry);
  if (!number || *number < INT32_MIN || *number > INT32_MAX) {
    shell.ui.ShowMessage("Invalid sbs no, exiting");
    return false;
  }
  shell.ctx.SbsNo = static_cast<int>(*number);
  return true;
}

StartUpResult StartUp(Shell& shell, const CommandLine& command_line, const StartUpSteps& steps,
                      ResidencyTimer& residency_timer) {
  for (const std::string& message : command_line.messages) shell.ui.ShowMessage(message);
  if (shell.ctx.SbsNo == -1 && !AskSubsidiary(shell)) return {true, kExitNoSubsidiary};
  shell.ui.ShowSwitches(SwitchDisplayLines(shell.ctx));

  bool settings_loaded = false;
  // An error that no run handles ends the sequence. Nobody is there to close a message box
  // in an unattended start: the error is logged and alerted (with the settings read first,
  // if it came before them) and the program ends. Interactively the message box shows it;
  // the window stays unless the database could not be opened.
  const auto fail = [&](const std::exception& error, bool fatal) -> StartUpResult {
    if (shell.ctx.AutoRun && !settings_loaded) LoadSettingsOf(shell, {});
    shell.ReportError(error.what());
    return {fatal || shell.ctx.AutoRun, kExitRunError};
  };
  try {
    if (steps.lock_subsidiary && !steps.lock_subsidiary()) {
      shell.AddLogLine("another run of subsidiary " + std::to_string(shell.ctx.SbsNo) +
                       " is in progress");
      return {true, kExitBusy};
    }
    Run(steps.open_database);
  } catch (const std::exception& error) {
    return fail(error, true);
  }
  try {
    Run(steps.open_custom_query);
    LoadSettingsOf(shell, steps);
    settings_loaded = true;
    StartResidencyTimer(shell, residency_timer);
    Run(steps.prepare_item_query);
    Run(steps.open_custom_header);
    if (shell.ctx.Registry) Run(steps.open_registry_query);
    Run(steps.open_orders_table);
    if (command_line.import_requested) Run(steps.import_sales);
    if (command_line.export_requested) Run(steps.export_items);
  } catch (const std::exception& error) {
    return fail(error, false);
  }
  if (!shell.ctx.AutoRun) return {false, kExitOk};
  return {true, shell.ErrorReported() ? kExitRunError : kExitOk};
}

}  // namespace quorb

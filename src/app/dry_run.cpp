/*
 * Decides whether a /DRYRUN command line can be carried out, then prepares the dry run's own
 * working folder, points ECM at it and swaps the alert mail for a log line. DryRunRefusal gives ""
 * or the text to show instead of running. ClearDryRunFolder refuses to touch any folder when
 * Folders is not in dry-run mode.
 */
#include "app/dry_run.h"

#include <stdexcept>

#include "app/command_line.h"
#include "ecm/ecm_folders.h"
#include "shell/env.h"
#include "shell/folders.h"
#include "shell/run_log.h"
#include "shell/settings.h"

namespace quorb {

std::string DryRunRefusal(const CommandLine& command_line) {
  // When no dry run is asked for there is nothing to refuse.
  if (!command_line.ctx.DryRun) return "";
  const bool registry_run =
      command_line.import_registry_customers || command_line.import_registries ||
      command_line.export_registry_customers || command_line.export_registries;
  // Any registry switch is refused, even next to /IMPORT or /EXPORT, and so is a /DRYRUN with
  // neither of them.
  if (registry_run || (!command_line.import_requested && !command_line.export_requested)) {
    return "/DRYRUN rehearses /EXPORT and /IMPORT only; nothing was run.";
  }
  // For example, "/DRYRUN orders.csv /EXPORT" is refused here, while the same line with /IMPORT
  // passes.
  if (!command_line.dry_run_orders_file.empty() && !command_line.import_requested) {
    return "/DRYRUN names the orders file \"" + command_line.dry_run_orders_file +
           "\", which only /IMPORT reads; nothing was run.";
  }
  return "";
}

void ClearDryRunFolder(Env& env, const Folders& folders) {
  // Outside a dry run the working folder is the subsidiary's own, settings and ledger and all.
  if (!folders.DryRun()) throw std::logic_error("Only a dry run clears its working folder.");
  const std::filesystem::path folder = folders.WorkingFolder();
  // If the removal fails, the run stops with the folder's name. The empty folder is recreated only
  // after a successful removal.
  if (!env.RemoveFolder(folder)) {
    throw std::runtime_error("Cannot clear the dry run's folder \"" + folder.string() + "\".");
  }
  env.CreateFolders(folder);
}

void PointEcmIntoDryRun(Settings& settings, const Folders& folders, Env& env) {
  const std::filesystem::path ecm = folders.WorkingFolder() / "ECM";
  settings.InRcvdFolder = (ecm / "Inbound").string();
  settings.PathToECM = (ecm / "ecmproc.exe").string();
  // Only Inbound is created. ecmproc.exe is named in the settings but not put there.
  env.CreateFolders(ecm / "Inbound");
}

std::string DryRunMailSender::Send(const MailSettings&, std::string_view subject,
                                   std::string_view) {
  log_.AddLogLine("Dry run: the alert mail \"" + std::string(subject) + "\" is not sent.");
  // "" is the same result a mail that went out would give, so the caller takes the alert as
  // handled.
  return "";
}

}  // namespace quorb

#include "app/program.h"

#include <clocale>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/back_office.h"
#include "app/command_line.h"
#include "app/configuration_check.h"
#include "app/configuration_files.h"
#include "app/console_ui.h"
#include "app/dry_run.h"
#include "app/reconcile_command.h"
#include "app/run_needs.h"
#include "app/startup.h"
#include "app/window/frm_quorb_synch.h"
#include "app/window/window_toolkit.h"
#include "backoffice/custom_queries.h"
#include "catalogue/item_export.h"
#include "customers/customer_import.h"
#include "customers/customer_import_table.h"
#include "ecm/deposit_invoice.h"
#include "ledger/hand_off_ledger.h"
#include "orders/edi_lookups.h"
#include "orders/import_sales.h"
#include "orders/order_import_runs.h"
#include "orders/order_lookups.h"
#include "orders/orders_table.h"
#include "registry/registry_export.h"
#include "registry/registry_import.h"
#include "registry/registry_lookups.h"
#include "registry/registry_tables.h"
#include "shell/error_reporter.h"
#include "shell/left_temporaries.h"
#include "shell/run_lock.h"
#include "shell/run_services.h"
#include "webstore/access_word.h"
#include "webstore/curl_web_store.h"
#include "webstore/dry_run_web_store.h"
#include "webstore/smtp_mail_sender.h"

namespace quorb {

int RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options) {
  // File names in archives and documents are UTF-8 whatever the user's locale says.
  std::setlocale(LC_CTYPE, "C.UTF-8");

  const CommandLine command_line = ParseCommandLine(arguments);
  if (command_line.help_requested) {
    std::fputs(UsageText(kHasMainWindow).c_str(), options.out);
    return kExitOk;
  }
  if (command_line.version_requested) {
    std::fputs(VersionText().c_str(), options.out);
    return kExitOk;
  }

  if (const std::string refusal = DryRunRefusal(command_line); !refusal.empty()) {
    std::fprintf(options.err, "%s\n", refusal.c_str());
    return kExitRunError;
  }

  Env& env = options.env != nullptr ? *options.env : DefaultEnv();
  if (command_line.check_requested) {
    return RunConfigurationCheck(command_line, options.program_folder, env, options.out,
                                 options.err);
  }
  RunContext ctx = command_line.ctx;
  Settings settings;
  const Folders folders(options.program_folder, ctx);
  RunLog log(env);

  // An interactive start shows the main window; an unattended one creates no toolkit object.
  std::unique_ptr<WindowToolkit> toolkit;
  std::unique_ptr<frmQuorbSynch> window;
  std::optional<ConsoleUi> console;
  if (ctx.AutoRun) {
    console.emplace(log, options.out, options.err);
    // Still ignored, but named, so that a typo in a scheduler line shows.
    for (const std::string& argument : command_line.ignored) {
      log.AddErrorLine("ignored argument " + argument);
    }
  } else {
    for (const std::string& argument : command_line.ignored) {
      std::fprintf(options.err, "ignored argument %s\n", argument.c_str());
    }
    toolkit = WindowToolkit::Start(options.err);
    if (!toolkit) return kExitNoSubsidiary;
    window = std::make_unique<frmQuorbSynch>(log);
  }
  Ui& ui = window ? static_cast<Ui&>(*window) : *console;
  SmtpMailSender smtp_mail(env);
  DryRunMailSender dry_run_mail(log);
  MailSender& mail = ctx.DryRun ? static_cast<MailSender&>(dry_run_mail) : smtp_mail;
  ErrorReporter errors(ctx, settings, folders, log, ui, env, mail);
  RunServices services{log, errors, ui, env, folders};
  ResidencyTimer residency_timer;
  BackOffice back_office;
  // The web store of the runs; its SSH ports and the access word come with the settings.
  std::unique_ptr<WebStore> web_store;
  // A window stays open after a start that failed before the store was set up (an access word
  // others may read, say): its runs then say so instead of reaching for a store there is not.
  const auto store = [&]() -> WebStore& {
    if (!web_store) {
      throw std::runtime_error(
          "The start did not finish (see the log): put it right and start again.");
    }
    return *web_store;
  };
  std::string access_word;
  StartUpSteps steps;
  std::unique_ptr<RunLock> run_lock;  // held until the program ends
  // Takes the run lock of a subsidiary, which then stays held until the program ends or the
  // window changes subsidiary; false, keeping the lock held so far, when another run holds it.
  const auto lock_subsidiary = [&](int sbs_no) {
    auto lock =
        NewFileRunLock(WorkingFolderOf(options.program_folder, sbs_no) / std::string(kRunLockFile));
    if (!lock->TryAcquire()) return false;
    run_lock = std::move(lock);
    return true;
  };
  steps.lock_subsidiary = [&] { return lock_subsidiary(ctx.SbsNo); };
  steps.check_configuration = [&] { CheckConfigurationFiles(env, folders); };
  AddBackOfficeSteps(steps, back_office, ctx, settings, services);
  if (ctx.DryRun) {
    steps.open_database = [&, open = steps.open_database] {
      open();
      back_office.database().HoldWrites(
          [&log](const std::string& write) { log.AddLogLine("Dry run: not written: " + write); });
    };
  }
  steps.settings_loaded = [&] {
    if (ctx.DryRun) {
      ClearDryRunFolder(env, folders);
      log.AddLogLine(
          "Dry run: nothing is sent to the store, no store script is called, nothing "
          "is written to the back office and ECM is not run; the run's files go to " +
          folders.WorkingFolder().string());
    }
    access_word = LoadAccessWord(env, folders.SubsidiaryFolder() / kAccessWordFile);
    log.AddSecret(access_word);
    WebStoreOptions store_options = LoadWebStoreOptions(folders, settings);
    if (options.store_time_limit.count() > 0) {
      store_options.script_timeout = store_options.operation_timeout = options.store_time_limit;
    }
    if (ctx.DryRun) {
      const std::string& orders = command_line.dry_run_orders_file;
      web_store = std::make_unique<DryRunWebStore>(
          log, env, folders.SubsidiaryFolder(),
          orders.empty() ? std::filesystem::path() : std::filesystem::absolute(orders));
    } else {
      web_store = std::make_unique<CurlWebStore>(ctx, settings, env, store_options);
    }
    // Holding the lock, this run is the subsidiary's only one: what a killed run left half
    // written goes before anything is read or written.
    std::vector<std::filesystem::path> written = {folders.WorkingFolder(), folders.ArchiveFolder(),
                                                  folders.ImagesFolder()};
    if (!settings.InRcvdFolder.empty() && !ctx.DryRun)
      written.push_back(PathFromSetting(settings.InRcvdFolder));
    for (const std::filesystem::path& folder : written) {
      for (const std::string& name : RemoveLeftTemporaries(env, folder)) {
        log.AddLogLine("Removed \"" + name + "\", left in " + folder.string() +
                       " by a run that was stopped.");
      }
    }
    CheckRunNeeds(env, folders, ctx, settings, access_word,
                  {command_line.import_requested, command_line.export_requested});
    if (ctx.DryRun) PointEcmIntoDryRun(settings, folders, env);
  };
  // The deposit invoice template in use: the window's memDepInvc edits it.
  std::string memDepInvc(kDepositInvoiceTemplate);
  // The orders table lives as long as the program: each import adds the rows of its file.
  std::optional<MemTable> memTblImport;
  steps.open_orders_table = [&] {
    if (!memTblImport) memTblImport.emplace(NewOrdersTable());
  };
  // So does the web customer table: each customer import adds the rows of its file.
  MemTable memTblCustImport = NewCustomerImportTable();
  steps.import_sales = [&] {
    DatabaseOrderLookups lookups(back_office.database());
    DatabaseEdiLookups edi_lookups(back_office.database().qry);
    BackOfficeOrderImportRuns runs(ctx, settings, services, back_office.database(), store(),
                                   memTblCustImport);
    OrderImport run{ctx,           settings,
                    services,      store(),
                    *memTblImport, lookups,
                    edi_lookups,   memDepInvc,
                    runs,          folders.WorkingFolder() / std::string(kLedgerFileName)};
    ImportSalesClick(run);
  };
  // The registry tables live as long as the program; each import loads its fresh file.
  MemTable memTblRegImport = NewRegistryImportTable();
  MemTable memtblRegCustImport = NewRegistryCustomerImportTable();
  steps.import_registry_customers = [&] {
    DatabaseRegistryLookups lookups(back_office.database());
    btnImportCustomersClick(ctx, settings, services, lookups, store(), memtblRegCustImport);
  };
  steps.import_registries = [&] {
    DatabaseRegistryLookups lookups(back_office.database());
    btnImportRegistriesClick(ctx, settings, services, lookups, store(), memTblRegImport);
  };
  steps.export_registry_customers = [&] {
    services.AddLogLine("Registry Customer Export Started");
    RegistryExportLookups lookups(back_office.database());
    btnExportCustomersClick(services, lookups, store());
    services.AddLogLine("Registry Customer Export Ended");
  };
  steps.export_registries = [&] {
    services.AddLogLine("Registry Export Started");
    btnExportRegistriesClick(services, back_office.qryRegistries(), store());
    services.AddLogLine("Registry Export Ended");
  };
  steps.export_items = [&] {
    ItemExportSources sources{back_office.database(), back_office.ItemsQry(), back_office.memQry,
                              CustomAttributesOf(back_office.qryCustom().Result()),
                              CustomOptionTitles(back_office.qryCustomHeader().Result())};
    ItemExport(ctx, settings, services, sources, store(), access_word, window.get())
        .ExportItemsClick();
  };
  int stuck_orders = 0;
  AddReconcileStep(steps, command_line, ctx, settings, services, back_office, options.out,
                   stuck_orders);
  if (ReconcileOnly(command_line)) KeepReadOnlySteps(steps);
  const StartUpResult result =
      StartUp(ctx, settings, services, command_line, steps, residency_timer);
  if (window && !result.end_program) {
    steps.open_orders_table();
    window->Bind({ctx, services, steps,
                  [&] {
                    BitBtn1Click(ctx, settings, services, back_office.database(), store(),
                                 memTblCustImport);
                  },
                  lock_subsidiary, back_office.ItemsQry(), back_office.memQry, *memTblImport,
                  memTblRegImport, memDepInvc});
    toolkit->Run(*window, options.window_shown);
  }
  residency_timer.Stop();
  errors.SendGatheredAlert();
  // /RECONCILE ends with 1 while an order is stuck.
  if (result.exit_code == kExitOk && stuck_orders > 0) return kExitRunError;
  return result.exit_code;
}

}  // namespace quorb

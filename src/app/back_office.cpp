/*
 * Opens the back-office database with its query objects, and registers the start-up steps that
 * fill those queries. Each step is a lambda that captures the back office, context, settings and
 * services by reference, so they must outlive the steps. open_database must run before the other
 * steps, because their accessors dereference the queries that Open makes.
 */
#include "app/back_office.h"

#include "backoffice/custom_queries.h"
#include "backoffice/item_query.h"
#include "registry/registry_lookups.h"

namespace quorb {

void BackOffice::Open(const DatabaseLocation& location) {
  auto database = Database::Open(location);
  qryCustom_ = std::make_unique<Query>(database->ors(), "qryCustom");
  qryCustomHeader_ = std::make_unique<Query>(database->ors(), "qryCustomHeader");
  ItemsQry_ = std::make_unique<Query>(database->ors(), "ItemsQry");
  qryRegistries_ = std::make_unique<Query>(database->ors(), "qryRegistries");
  // database_ is set only after every query object exists, so IsOpen turns true only once all of
  // them are made.
  database_ = std::move(database);
}

void AddBackOfficeSteps(StartUpSteps& steps, BackOffice& back_office, const RunContext& ctx,
                        const Settings& settings, RunServices& services) {
  steps.open_database = [&back_office, &services] {
    const DatabaseLocation location =
        ResolveDatabaseAlias(services.env, services.folders.ProgramFolder());
    // The secrets are registered before the open is tried, so a log line about a failed open
    // already has them masked.
    for (const std::string& secret : location.Secrets()) services.log.AddSecret(secret);
    back_office.Open(location);
  };
  steps.open_custom_query = [&back_office, &ctx] {
    OpenCustomQuery(back_office.qryCustom(), ctx.SbsNo);
  };
  steps.prepare_item_query = [&back_office, &ctx, &settings, &services] {
    // Only a window shows the rows; an unattended export streams them from a query of its own.
    if (services.ui.Unattended()) {
      PrepareItemQueryText(back_office.ItemsQry(), ctx, settings, back_office.memQry);
    } else {
      PrepareItemQuery(back_office.ItemsQry(), ctx, settings, back_office.memQry);
    }
  };
  steps.open_custom_header = [&back_office, &ctx] {
    OpenCustomHeader(back_office.qryCustomHeader(), ctx.SbsNo);
  };
  steps.open_registry_query = [&back_office, &ctx] {
    RegistryExportLookups::OpenRegistries(back_office.qryRegistries(), ctx.SbsNo);
  };
}

}  // namespace quorb

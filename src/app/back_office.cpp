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
  database_ = std::move(database);
}

void AddBackOfficeSteps(StartUpSteps& steps, BackOffice& back_office, Shell& shell) {
  steps.open_database = [&back_office, &shell] {
    const DatabaseLocation location =
        ResolveDatabaseAlias(shell.env, shell.folders.ProgramFolder());
    for (const std::string& secret : location.Secrets()) shell.log.AddSecret(secret);
    back_office.Open(location);
  };
  steps.open_custom_query = [&back_office, &shell] {
    OpenCustomQuery(back_office.qryCustom(), shell.ctx.SbsNo);
  };
  steps.prepare_item_query = [&back_office, &shell] {
    PrepareItemQuery(back_office.ItemsQry(), shell.ctx, shell.settings, back_office.memQry);
  };
  steps.open_custom_header = [&back_office, &shell] {
    OpenCustomHeader(back_office.qryCustomHeader(), shell.ctx.SbsNo);
  };
  steps.open_registry_query = [&back_office, &shell] {
    RegistryExportLookups::OpenRegistries(back_office.qryRegistries(), shell.ctx.SbsNo);
  };
}

}  // namespace quorb

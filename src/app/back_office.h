// The back office as the main window owns it for the life of the program: the database
// with its two connections, the queries that start-up opens for the subsidiary of the
// start, and memQry, every item query text prepared in this process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "backoffice/database.h"
#include "backoffice/query.h"

namespace quorb {

class BackOffice {
 public:
  // Opens the database the alias leads to (see Database::Open) and makes the query
  // objects. Throws DatabaseError; the back office then stays closed.
  void Open(const DatabaseLocation& location);
  bool IsOpen() const { return database_ != nullptr; }

  // Valid once open.
  Database& database() { return *database_; }
  Query& qryCustom() { return *qryCustom_; }
  Query& qryCustomHeader() { return *qryCustomHeader_; }
  Query& ItemsQry() { return *ItemsQry_; }
  // The registries of the subsidiary, opened at start-up with /REGISTRY; closed otherwise.
  Query& qryRegistries() { return *qryRegistries_; }

  std::vector<std::string> memQry;

 private:
  std::unique_ptr<Database> database_;
  std::unique_ptr<Query> qryCustom_;
  std::unique_ptr<Query> qryCustomHeader_;
  std::unique_ptr<Query> ItemsQry_;
  std::unique_ptr<Query> qryRegistries_;
};

// The start-up steps of the back office: the connections (their passwords masked in the
// run log from then on), qryCustom, the item query, qryCustomHeader and qryRegistries.
void AddBackOfficeSteps(StartUpSteps& steps, BackOffice& back_office, const RunContext& ctx,
                        const Settings& settings, RunServices& services);

}  // namespace quorb

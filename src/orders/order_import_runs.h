// The runs the order import starts besides its own builders: the web customer import at its
// start (with AllCustomers) and the order status export as its last step. An interface, as
// the back-office lookups are one, so that the import's own steps are tested without a back
// office; the program gives the real runs.
#pragma once

#include <string>
#include <vector>

namespace quorb {

class Database;
class MemTable;
struct RunContext;
struct RunServices;
struct Settings;
class WebStore;

class OrderImportRuns {
 public:
  virtual ~OrderImportRuns() = default;
  // DownloadCustomerCSV, then CreateRetailCustomersInboundXMLFromCustomerCSV.
  virtual void ImportWebCustomers() = 0;
  // Returns the store's order numbers of the orders it confirmed as completed.
  virtual std::vector<std::string> ExportOrderStatus() = 0;
};

// The real runs on the back office and the web store. Everything given must outlive it;
// memTblCustImport lives as long as the program, each customer import adding its rows.
class BackOfficeOrderImportRuns final : public OrderImportRuns {
 public:
  BackOfficeOrderImportRuns(const RunContext& ctx, const Settings& settings, RunServices& services,
                            Database& database, WebStore& web_store, MemTable& memTblCustImport)
      : ctx_(ctx),
        settings_(settings),
        services_(services),
        database_(database),
        web_store_(web_store),
        memTblCustImport_(memTblCustImport) {}

  void ImportWebCustomers() override;
  std::vector<std::string> ExportOrderStatus() override;

 private:
  const RunContext& ctx_;
  const Settings& settings_;
  RunServices& services_;
  Database& database_;
  WebStore& web_store_;
  MemTable& memTblCustImport_;
};

}  // namespace quorb

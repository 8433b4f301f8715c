// A customer import test on a fresh demo back office (SQLite or PostgreSQL): the program's
// Database on it, a one-customer-at-a-time runner and readers of what the import left.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backoffice/database.h"
#include "customers/customer_import.h"
#include "customers/customer_import_table.h"
#include "import_shell.h"
#include "support/demo_back_office.h"
#include "tables/csv_loader.h"

namespace quorb::testing {

class CustomerDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    database = demo.Open();
  }

  // Builds Customer.xml from `lines` as the import would after loading them.
  void BuildDocument(ImportShell& shell, const std::vector<WebCustomerLine>& lines) {
    MemTable table = NewCustomerImportTable();
    LoadCsv(table, CustomersCsv(lines), "customers.csv");
    CreateRetailCustomersInboundXMLFromCustomerCSV(shell.ctx, shell.settings, shell.services,
                                                   *database, table);
  }

  int Count(const std::string& query, const Params& params) {
    return static_cast<int>(demo.Owner().Fetch(query, params).Count());
  }
  int MappingRows(int sbs_no, const std::string& web_id) {
    return Count("select * from tov_web_mage_cust where sbsno = :s and magecustID = :id",
                 {{"s", std::to_string(sbs_no)}, {"id", web_id}});
  }
  int MergeRows(int sbs_no, const std::string& web_id) {
    return Count("select * from tov_web_cust_merge where sbs_no = :s and cust_id = :id",
                 {{"s", std::to_string(sbs_no)}, {"id", web_id}});
  }

  TempDir program;
  DemoBackOffice demo{program.path()};
  std::unique_ptr<Database> database;
};

}  // namespace quorb::testing

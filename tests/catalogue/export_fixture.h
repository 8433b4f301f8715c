// A test of the item export against a fresh demo back office (SQLite, or PostgreSQL when
// the suite runs there), with what a run receives over a temporary program folder and the
// start-up queries open for subsidiary 1. The store is a fake unless the test brings one.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backoffice/custom_queries.h"
#include "backoffice/database.h"
#include "backoffice/text_helpers.h"
#include "catalogue/item_export.h"
#include "formats/text.h"
#include "support/demo_back_office.h"
#include "support/fake_web_store.h"
#include "support/run_fixture.h"

namespace quorb::testing {

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    database = demo.Open();
    ItemsQry = std::make_unique<Query>(database->ors(), "ItemsQry");
    qryCustom = std::make_unique<Query>(database->ors(), "qryCustom");
    qryCustomHeader = std::make_unique<Query>(database->ors(), "qryCustomHeader");
    OpenCustomQuery(*qryCustom, 1);
    OpenCustomHeader(*qryCustomHeader, 1);
    fixture.ctx.AutoRun = true;
    fixture.ui.unattended = true;
    // A store that imported nothing but answered completely.
    store.reply = [](const std::string&) { return std::string(kEndMarker) + "\n"; };
  }

  ItemExportSources Sources() {
    return {*database, *ItemsQry, memQry, CustomAttributesOf(qryCustom->Result()),
            CustomOptionTitles(qryCustomHeader->Result())};
  }
  // The "Export Items" button against `store`.
  void Export(WebStore& web_store) {
    ItemExportSources sources = Sources();
    ItemExport run(fixture.ctx, fixture.settings, fixture.services, sources, web_store,
                   kAccessWord);
    running = &run;
    run.ExportItemsClick();
    running = nullptr;
  }
  void Export() { Export(store); }

  std::filesystem::path Working(const std::string& name) const {
    return fixture.folders.WorkingFolder() / name;
  }
  std::string ItemsCsv() const { return ReadText(Working("Items.csv")); }
  std::string Log() const { return fixture.log.Text(); }
  // One value of a tov_web row.
  std::string WebValue(const std::string& sid, int sbs_no, const std::string& column) {
    const Rows rows =
        demo.Owner().Fetch("select " + column + " from tov_web where item_sid = " + sid +
                           " and sbs_no = " + std::to_string(sbs_no));
    return rows.Empty() ? "<no row>" : rows.At(0, 0);
  }
  void Sql(const std::string& statement) { demo.Owner().Run(statement); }

  // Makes the store confirm every line of the items file it receives, as a store that
  // imported everything does.
  void ConfirmEverything() {
    store.reply = [this](const std::string&) {
      std::string reply;
      for (const std::string& line : SplitLines(ItemsCsv())) {
        const std::string sid = PieceOf(line, 1, "\",\"").substr(1);
        if (sid == "ITEM_SID") continue;
        reply += sid + (PieceOf(line, 26, "\",\"") == "2" ? " has been disabled.\n"
                                                          : " imported successfully.\n");
      }
      return reply + std::string(kEndMarker) + "\n";
    };
  }

  static constexpr const char* kAccessWord = "access-word-2024";

  RunFixture fixture;
  ItemExport* running = nullptr;  // the export under way, for "Cancel Export"
  DemoBackOffice demo{fixture.program_folder.path()};
  std::unique_ptr<Database> database;
  std::unique_ptr<Query> ItemsQry;
  std::unique_ptr<Query> qryCustom;
  std::unique_ptr<Query> qryCustomHeader;
  std::vector<std::string> memQry;
  FakeWebStore store;
};

}  // namespace quorb::testing

// The whole program started as a scheduler starts it: /SBSNO 1 /EXPORT against the store
// simulator, with the settings and the access word where a deployment keeps them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "app/program.h"
#include "support/demo_back_office.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"
#include "webstore/remote_paths.h"

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ExportProgram, AnUnattendedExportSendsTheCatalogueAndEnds) {
  TempDir program;
  DemoBackOffice demo(program.path());
  QUORB_REQUIRE_BACK_OFFICE(demo);
  WebStoreSim sim;
  const fs::path working = program / "TovWeb" / "1";
  fs::create_directories(working / "Archive");
  WriteText(working / "Web.ini", "[General]\r\nThreshold=1\r\n" + sim.WebIniDatabaseSection());
  WriteText(working / "import_access_word", sim.options().access_word + "\n");
  ::chmod((working / "import_access_word").c_str(), 0600);
  FixedClockEnv env;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);

  const int status = RunProgram({"/SBSNO", "1", "/EXPORT"}, {program.path(), &env, out});

  std::rewind(out);
  std::string printed;
  for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
    printed.push_back(static_cast<char>(c));
  std::fclose(out);
  EXPECT_EQ(status, 0) << printed;
  EXPECT_THAT(printed, HasSubstr("function CreateRetailInventoryOutboundCSV Started"));
  EXPECT_THAT(printed, HasSubstr("Item 7200000000011 was marked Changed and has been Imported "
                                 "Successfully"));
  EXPECT_THAT(printed, ::testing::Not(HasSubstr(sim.options().access_word)));
  EXPECT_EQ(ReadText(sim.LiveFile(remote::kItemsFile)), ReadText(working / "Items.csv"));
  EXPECT_THAT(sim.Requests(), ElementsAre("/magmi/tarnwick/import/products/import.php?hash=" +
                                          sim.options().access_word));
  EXPECT_TRUE(fs::exists(working / "Archive" / "Items - Log - 03-15-2024-14-05-09.txt"));
}

}  // namespace
}  // namespace quorb::testing

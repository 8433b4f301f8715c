// A registry test on a fresh demo back office (SQLite or PostgreSQL): the program's Database
// on it, and the run inputs over the same program folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "backoffice/database.h"
#include "registry_fixture.h"
#include "support/demo_back_office.h"

namespace quorb::testing {

class RegistryDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    database = demo.Open();
  }

  RegistryFixture f;
  DemoBackOffice demo{f.program_folder.path()};
  std::unique_ptr<Database> database;
};

}  // namespace quorb::testing

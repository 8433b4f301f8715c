// A test with a fresh demo back office and the program's Database open on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "backoffice/database.h"
#include "support/demo_back_office.h"
#include "support/test_env.h"

namespace quorb::testing {

class BackOfficeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    database = demo.Open();
  }

  TempDir program;
  DemoBackOffice demo{program.path()};
  std::unique_ptr<Database> database;
};

}  // namespace quorb::testing

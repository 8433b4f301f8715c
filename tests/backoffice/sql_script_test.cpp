/*
 * Checks that SplitSqlScript cuts only at semicolons outside line comments, block comments, quoted
 * strings with doubled quotes and dollar-quoted bodies, drops empty statements and the line
 * comment, and keeps a last statement that has no semicolon.
 */
#include "backoffice/sql_script.h"

#include <gtest/gtest.h>

namespace quorb {
namespace {

TEST(SplitSqlScript, CutsOnlyAtSemicolonsThatEndStatements) {
  const std::vector<std::string> statements = SplitSqlScript(
      "-- a comment; not a cut\n"
      "CREATE TABLE t (a INTEGER);\n"
      "INSERT INTO t VALUES ('x;y'); INSERT INTO t VALUES ('it''s; fine');\n"
      "CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$;\n"
      "/* block; comment */ SELECT 1;\n"
      ";;\n"
      "SELECT 2");
  const std::vector<std::string> expected = {
      "CREATE TABLE t (a INTEGER)",           "INSERT INTO t VALUES ('x;y')",
      "INSERT INTO t VALUES ('it''s; fine')", "CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$",
      "/* block; comment */ SELECT 1",        "SELECT 2",
  };
  EXPECT_EQ(statements, expected);
}

}  // namespace
}  // namespace quorb

// Running the schema and demo data scripts of db/ through a connection, so that SQLite and
// PostgreSQL are loaded by the same code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backoffice/connection.h"

namespace quorb {

// The statements of a script, cut at every ";" that stands outside a quoted text, a
// comment and a dollar-quoted body ($$ ... $$); empty statements are dropped.
std::vector<std::string> SplitSqlScript(std::string_view script);

// Runs every statement of `script` in order. Throws DatabaseError naming the statement's
// first line when one fails; the statements before it stay done.
void RunSqlScript(Connection& connection, std::string_view script);

}  // namespace quorb

/*
 * Splits a script into statements at semicolons that lie outside quotes, comments and $$ bodies,
 * then runs them one by one. A failing statement is named by its first line. For example, "a;
 * 'x;y'; -- c;\n b" gives "a", "'x;y'" and "b".
 */
#include "backoffice/sql_script.h"

#include "backoffice/database_error.h"
#include "formats/text.h"

namespace quorb {

std::vector<std::string> SplitSqlScript(std::string_view script) {
  std::vector<std::string> statements;
  std::string current;
  // Trims each statement and drops any that are empty, so ";;" or a trailing ";" adds nothing.
  const auto finish = [&] {
    std::string statement = Trim(current);
    if (!statement.empty()) statements.push_back(std::move(statement));
    current.clear();
  };
  std::size_t at = 0;
  while (at < script.size()) {
    const char c = script[at];
    std::size_t end = at + 1;  // one past the piece that is copied unchanged
    // A quote with no closing partner copies the rest of the script as text.
    if (c == '\'' || c == '"') {
      end = script.find(c, at + 1);
      // A doubled quote inside the text is found as an end followed by a new start.
      end = end == std::string_view::npos ? script.size() : end + 1;
    } else if (c == '-' && script.substr(at, 2) == "--") {
      end = script.find('\n', at);
      // Only the comment is skipped; its newline is copied on the next pass, so the lines around
      // it stay apart.
      at = end == std::string_view::npos ? script.size() : end;  // comments are dropped
      continue;
    } else if (c == '/' && script.substr(at, 2) == "/*") {
      // Block comments are kept in the statement text, unlike line comments.
      end = script.find("*/", at + 2);
      end = end == std::string_view::npos ? script.size() : end + 2;
    } else if (c == '$' && script.substr(at, 2) == "$$") {
      end = script.find("$$", at + 2);
      end = end == std::string_view::npos ? script.size() : end + 2;
    } else if (c == ';') {
      finish();
      ++at;
      continue;
    }
    current.append(script.substr(at, end - at));
    at = end;
  }
  finish();
  return statements;
}

void RunSqlScript(Connection& connection, std::string_view script) {
  for (const std::string& statement : SplitSqlScript(script)) {
    try {
      connection.Run(statement);
    } catch (const DatabaseError& error) {
      // Only the statement's first line is added, keeping the message short for multi-line
      // statements.
      throw DatabaseError(std::string(error.what()) + " (in: " + SplitLines(statement).front() +
                          ")");
    }
  }
}

}  // namespace quorb

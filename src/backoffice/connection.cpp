#include "backoffice/connection.h"

#include <soci/odbc/soci-odbc.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "backoffice/column_text.h"
#include "backoffice/database_error.h"
#include "backoffice/held_write.h"
#include "backoffice/soci_include.h"
#include "backoffice/sqlite_connection.h"
#include "formats/text.h"

namespace quorb {

struct Connection::Impl {
  soci::session session;
  int cursors = 0;  // cursors of ForEachRow open on PostgreSQL, each named by its depth
};

namespace {

// A libpq connection parameter value: single-quoted, with ' and \ escaped.
std::string PqValue(std::string_view value) {
  std::string quoted = "'";
  for (const char c : value) {
    if (c == '\'' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  return quoted + "'";
}

// An ODBC connect string value; in braces when it holds characters that would end or
// split it (not every driver takes braces around plain values).
std::string OdbcValue(std::string_view value) {
  if (value.find_first_of(";{}=") == std::string_view::npos && Trim(value) == value) {
    return std::string(value);
  }
  return "{" + ReplaceAll(value, "}", "}}") + "}";
}

// The backends' classes carry no exported type information, so the undefined-behaviour
// sanitizer cannot check this downcast (and would not link); the backend is the one the
// session was opened with.
__attribute__((no_sanitize("vptr"))) SqlFlavour FlavourBehindOdbc(soci::session& session) {
  auto* backend = static_cast<soci::odbc_session_backend*>(session.get_backend());
  switch (backend->get_database_product()) {
    case soci::odbc_session_backend::prod_postgresql:
      return SqlFlavour::kPostgresql;
    case soci::odbc_session_backend::prod_sqlite:
      return SqlFlavour::kSqlite;
    default:
      return SqlFlavour::kOracle;  // what a deployment's alias leads to
  }
}

// The values a statement binds; they must outlive it, since SOCI reads them when it executes.
struct BoundValues {
  std::vector<std::string> texts;
  std::vector<long long> integers;
};

bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The order in which `params` appear in `text` as ":name" (outside quotes, not a "::" cast),
// when every one appears exactly once and nothing else does; nullopt otherwise.
std::optional<std::vector<std::size_t>> OrderInText(std::string_view text, const Params& params) {
  std::unordered_map<std::string_view, std::size_t> index;
  for (std::size_t i = 0; i < params.size(); ++i) index.emplace(params[i].name, i);
  if (index.size() != params.size()) return std::nullopt;
  std::vector<std::size_t> order;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'') {
      quoted = !quoted;
    } else if (!quoted && text[i] == ':' && i + 1 < text.size() && IsNameCharacter(text[i + 1]) &&
               (i == 0 || text[i - 1] != ':')) {
      std::size_t end = i + 1;
      while (end < text.size() && IsNameCharacter(text[end])) ++end;
      const auto found = index.find(text.substr(i + 1, end - i - 1));
      if (found == index.end()) return std::nullopt;
      order.push_back(found->second);
      index.erase(found);
      i = end - 1;
    }
  }
  if (!index.empty()) return std::nullopt;
  return order;
}

// Binds the parameters (and the row, for a query) and prepares the text as a one-time
// statement: PostgreSQL then runs it in one round trip, where a prepared statement costs a
// round trip to prepare and one to deallocate besides. Parameters are bound by their position
// in the text when it names each once: SQLite finds a parameter by name in a list, which
// makes a statement of a thousand SIDs cost a million comparisons to bind.
void PrepareStatement(soci::statement& statement, const std::string& text, const Params& params,
                      BoundValues& values, soci::row* row) {
  values.texts.reserve(params.size());
  values.integers.reserve(params.size());
  const auto order = OrderInText(text, params);
  for (std::size_t i = 0; i < params.size(); ++i) {
    const Param& param = params[order ? (*order)[i] : i];
    if (param.integer) {
      const auto number = ParseInteger(param.value);
      if (!number) {
        throw DatabaseError("\"" + param.value + "\" is not a whole number (:" + param.name + ").");
      }
      values.integers.push_back(*number);
      if (order) {
        statement.exchange(soci::use(values.integers.back()));
      } else {
        statement.exchange(soci::use(values.integers.back(), param.name));
      }
    } else {
      values.texts.push_back(param.value);
      if (order) {
        statement.exchange(soci::use(values.texts.back()));
      } else {
        statement.exchange(soci::use(values.texts.back(), param.name));
      }
    }
  }
  if (row != nullptr) statement.exchange(soci::into(*row));
  statement.alloc();
  statement.prepare(text, soci::details::st_one_time_query);
  statement.define_and_bind();
}

std::atomic<std::uint64_t> process_reads{0};
std::atomic<std::uint64_t> process_writes{0};

}  // namespace

StatementTally ProcessStatementTally() {
  return {process_reads.load(), process_writes.load()};
}

Connection::Connection(std::unique_ptr<Impl> impl, Dialect dialect, std::string user,
                       std::vector<std::string> secrets, std::uint64_t* statement_counter)
    : impl_(std::move(impl)),
      dialect_(dialect),
      user_(std::move(user)),
      secrets_(std::move(secrets)),
      statement_counter_(statement_counter) {}

Connection::~Connection() = default;

std::unique_ptr<Connection> Connection::Open(const DatabaseLocation& location,
                                             std::string_view user, std::string_view password,
                                             std::uint64_t* statement_counter) {
  std::vector<std::string> secrets = location.Secrets();
  if (!password.empty()) secrets.emplace_back(password);
  const std::string failure =
      "Cannot connect to " + location.Describe() +
      (location.transport == Transport::kSqlite ? std::string(": ")
                                                : " as " + std::string(user) + ": ");
  auto impl = std::make_unique<Impl>();
  SqlFlavour flavour = SqlFlavour::kSqlite;
  try {
    switch (location.transport) {
      case Transport::kSqlite: {
        std::error_code error;
        if (!std::filesystem::is_regular_file(location.file, error)) {
          throw DatabaseError(failure + "the database file does not exist.");
        }
        // SOCI takes a connect string without "=" as the file name, blanks and all.
        const std::string file = location.file.string();
        if (file.find('=') != std::string::npos) {
          throw DatabaseError(failure + "the file name must not contain \"=\".");
        }
        ConfigureSqliteOnce();
        impl->session.open(*soci::factory_sqlite3(), file);
        PrepareSqliteConnection(impl->session, location.lock_wait_seconds);
        break;
      }
      case Transport::kPostgresql:
        impl->session.open(
            *soci::factory_postgresql(),
            "host=" + PqValue(location.host) + " port=" + PqValue(location.port) +
                " dbname=" + PqValue(location.database) + " user=" + PqValue(user) +
                " password=" + PqValue(password) + " connect_timeout=15" + " options=" +
                PqValue("-c lock_timeout=" + std::to_string(location.lock_wait_seconds) + "s"));
        flavour = SqlFlavour::kPostgresql;
        break;
      case Transport::kOdbc:
        impl->session.open(*soci::factory_odbc(), "DSN=" + std::string(kDatabaseAlias) +
                                                      ";UID=" + OdbcValue(user) +
                                                      ";PWD=" + OdbcValue(password));
        flavour = FlavourBehindOdbc(impl->session);
        break;
    }
  } catch (const DatabaseError&) {
    throw;
  } catch (const soci::soci_error& error) {
    throw DatabaseError(MaskSecrets(failure + Trim(error.get_error_message()), secrets));
  }
  return std::unique_ptr<Connection>(new Connection(std::move(impl),
                                                    Dialect(location.transport, flavour),
                                                    std::string(user), secrets, statement_counter));
}

std::string Connection::Clean(std::string_view message) const {
  return MaskSecrets(Trim(message), secrets_);
}

void Connection::Stream(const std::string& text, const Params& params,
                        const std::function<void(const std::vector<std::string>&)>& on_columns,
                        const std::function<void(const std::vector<std::string>&)>& on_row) {
  ++*statement_counter_;
  ++process_reads;
  try {
    soci::row row;
    BoundValues values;
    soci::statement statement(impl_->session);
    PrepareStatement(statement, text, params, values, &row);
    bool more = statement.execute(true);

    std::vector<std::string> columns;
    for (std::size_t i = 0; i < row.size(); ++i) {
      columns.push_back(row.get_properties(i).get_name());
    }
    on_columns(columns);
    std::vector<std::string> line;
    while (more) {
      line.clear();
      for (std::size_t i = 0; i < row.size(); ++i) line.push_back(ColumnText(row, i));
      on_row(line);
      more = statement.fetch();
    }
  } catch (const soci::soci_error& error) {
    throw DatabaseError(Clean(error.get_error_message()));
  } catch (const std::bad_cast&) {
    throw DatabaseError("A column of the result cannot be read as text.");
  }
}

Rows Connection::Fetch(const std::string& text, const Params& params) {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> result;
  Stream(
      text, params, [&](const std::vector<std::string>& names) { columns = names; },
      [&](const std::vector<std::string>& values) { result.push_back(values); });
  return Rows(std::move(columns), std::move(result));
}

void Connection::ForEachRow(const std::string& text, const Params& params,
                            const std::function<void(const std::vector<std::string>&)>& on_row) {
  ForEachRow(
      text, params, [](const std::vector<std::string>&) {}, on_row);
}

void Connection::ForEachRow(const std::string& text, const Params& params,
                            const std::function<void(const std::vector<std::string>&)>& on_columns,
                            const std::function<void(const std::vector<std::string>&)>& on_row) {
  if (dialect_.transport() == Transport::kOdbc) {
    // Whether a cursor outlives the commits of what `on_row` writes on this connection is the
    // driver's choice (and a fetch across commits is what makes Oracle's "snapshot too old"):
    // the rows are read whole before the first is handed on.
    const Rows rows = Fetch(text, params);
    on_columns(rows.Columns());
    for (std::size_t i = 0; i < rows.Count(); ++i) on_row(rows.Row(i));
    return;
  }
  if (dialect_.transport() == Transport::kSqlite) {
    Stream(text, params, on_columns, on_row);
    return;
  }
  // libpq receives a whole result before the first row is read: a large one goes through a
  // cursor, a thousand rows at a time. A holdable cursor outlives the statement that opens it,
  // so every other statement (the lookups and writes of `on_row`) still runs on its own.
  constexpr std::size_t kRowsPerFetch = 1000;
  const std::string cursor = "quorb_rows_" + std::to_string(impl_->cursors);
  Execute("declare " + cursor + " no scroll cursor with hold for " + text, params, true);
  ++impl_->cursors;
  try {
    bool first = true;
    std::size_t rows = kRowsPerFetch;
    while (rows == kRowsPerFetch) {
      rows = 0;
      Stream(
          "fetch forward " + std::to_string(kRowsPerFetch) + " from " + cursor, {},
          [&](const std::vector<std::string>& names) {
            if (first) on_columns(names);
            first = false;
          },
          [&](const std::vector<std::string>& values) {
            ++rows;
            on_row(values);
          });
    }
  } catch (...) {
    --impl_->cursors;
    try {
      Execute("close " + cursor, {}, true);
    } catch (const DatabaseError&) {
      // The first failure is the one passed on.
    }
    throw;
  }
  --impl_->cursors;
  Execute("close " + cursor, {}, true);
}

void Connection::HoldWrites(std::function<void(const std::string&)> sink) {
  held_writes_ = std::move(sink);
}

long long Connection::Run(const std::string& text, const Params& params) {
  if (held_writes_) {
    std::vector<std::pair<std::string, std::string>> values;
    for (const Param& param : params) values.emplace_back(param.name, param.value);
    held_writes_(MaskSecrets(DescribeWrite(text, values), secrets_));
    return 0;
  }
  return Execute(text, params, false);
}

long long Connection::Execute(const std::string& text, const Params& params, bool read) {
  ++*statement_counter_;
  ++(read ? process_reads : process_writes);
  try {
    BoundValues values;
    soci::statement statement(impl_->session);
    PrepareStatement(statement, text, params, values, nullptr);
    statement.execute(true);
    return statement.get_affected_rows();
  } catch (const soci::soci_error& error) {
    throw DatabaseError(Clean(error.get_error_message()));
  }
}

long long Connection::RunBatch(const std::string& text, std::vector<BatchColumn>& columns) {
  if (columns.empty() || columns.front().Size() == 0) return 0;
  if (held_writes_) {
    for (std::size_t row = 0; row < columns.front().Size(); ++row) {
      std::vector<std::pair<std::string, std::string>> values;
      for (const BatchColumn& column : columns) {
        values.emplace_back(
            column.name, column.integer ? std::to_string(column.integers[row]) : column.texts[row]);
      }
      held_writes_(MaskSecrets(DescribeWrite(text, values), secrets_));
    }
    return 0;
  }
  ++*statement_counter_;
  ++process_writes;
  try {
    soci::transaction transaction(impl_->session);
    long long changed = 0;
    {
      soci::statement statement(impl_->session);
      for (BatchColumn& column : columns) {
        if (column.integer) {
          statement.exchange(soci::use(column.integers, column.name));
        } else {
          statement.exchange(soci::use(column.texts, column.name));
        }
      }
      statement.alloc();
      statement.prepare(text);
      statement.define_and_bind();
      statement.execute(true);
      changed = statement.get_affected_rows();
    }
    transaction.commit();
    return changed;
  } catch (const soci::soci_error& error) {
    throw DatabaseError(Clean(error.get_error_message()));
  }
}

}  // namespace quorb

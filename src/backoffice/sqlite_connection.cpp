#include "backoffice/sqlite_connection.h"

#include <soci/sqlite3/soci-sqlite3.h>

#include <cstdint>
#include <mutex>
#include <string>

#include "backoffice/database_error.h"

namespace quorb {

namespace {

using sqlite_api::sqlite3_context;
using sqlite_api::sqlite3_value;

// Back-office SIDs are large positive numbers; 18 digits keep them clear of the sign bit.
void GetRndSid(sqlite3_context* context, int, sqlite3_value**) {
  std::uint64_t random = 0;
  sqlite_api::sqlite3_randomness(sizeof random, &random);
  constexpr std::uint64_t kLowest = 100000000000000000ULL;
  const auto sid = static_cast<sqlite_api::sqlite3_int64>(kLowest + random % (9 * kLowest));
  sqlite_api::sqlite3_result_int64(context, sid);
}

int HexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void Unhex(sqlite3_context* context, int, sqlite3_value** arguments) {
  if (sqlite_api::sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
    sqlite_api::sqlite3_result_null(context);
    return;
  }
  const unsigned char* text = sqlite_api::sqlite3_value_text(arguments[0]);
  const int length = sqlite_api::sqlite3_value_bytes(arguments[0]);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(length) / 2);
  for (int i = 0; i + 1 < length; i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) {
      sqlite_api::sqlite3_result_error(context, "unhex: not hexadecimal text", -1);
      return;
    }
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  if (length % 2 != 0) {
    sqlite_api::sqlite3_result_error(context, "unhex: odd number of hex digits", -1);
    return;
  }
  sqlite_api::sqlite3_result_blob(context, bytes.data(), static_cast<int>(bytes.size()),
                                  reinterpret_cast<sqlite_api::sqlite3_destructor_type>(-1));
}

}  // namespace

void ConfigureSqliteOnce() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite_api::sqlite3_config(SQLITE_CONFIG_MULTITHREAD); });
}

// The backends' classes carry no exported type information, so the undefined-behaviour
// sanitizer cannot check this downcast (and would not link); the backend is the one the
// session was opened with.
__attribute__((no_sanitize("vptr"))) void PrepareSqliteConnection(soci::session& session,
                                                                  int lock_wait_seconds) {
  auto* backend = static_cast<soci::sqlite3_session_backend*>(session.get_backend());
  sqlite_api::sqlite3* db = backend->conn_;
  sqlite_api::sqlite3_busy_timeout(db, lock_wait_seconds * 1000);
  const int utf8 = SQLITE_UTF8;
  if (sqlite_api::sqlite3_create_function_v2(db, "GetRndSid", 0, utf8, nullptr, &GetRndSid, nullptr,
                                             nullptr, nullptr) != SQLITE_OK ||
      sqlite_api::sqlite3_create_function_v2(db, "unhex", 1, utf8 | SQLITE_DETERMINISTIC, nullptr,
                                             &Unhex, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw DatabaseError(std::string("Cannot register the database functions: ") +
                        sqlite_api::sqlite3_errmsg(db));
  }
  session << "PRAGMA case_sensitive_like=ON";
  // Every statement commits on its own: in write-ahead mode with normal synchronisation a
  // commit no longer waits for the disk twice, which makes a first export of a large
  // catalogue twenty times faster; the database stays consistent after a crash.
  char* error = nullptr;
  if (sqlite_api::sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr,
                               nullptr, &error) != SQLITE_OK) {
    const std::string message = error != nullptr ? error : "unknown error";
    sqlite_api::sqlite3_free(error);
    throw DatabaseError("Cannot set up the embedded database: " + message);
  }
}

}  // namespace quorb

// The few things that truly differ between the databases the program works with. All
// other SQL is written once, portably (COALESCE, DISTINCT, LIKE, NULLS LAST, the dual table).
#pragma once

#include <string>
#include <string_view>

namespace quorb {

// How the program talks to the database.
enum class Transport { kSqlite, kPostgresql, kOdbc };
// Which SQL the database speaks.
enum class SqlFlavour { kSqlite, kPostgresql, kOracle };

class Dialect {
 public:
  Dialect(Transport transport, SqlFlavour flavour) : transport_(transport), flavour_(flavour) {}

  Transport transport() const { return transport_; }
  SqlFlavour flavour() const { return flavour_; }

  // A query giving one new back-office SID in its one column `new_sid`. The deployment
  // database provides cms_java.GetRndSid; the schema scripts provide it elsewhere.
  std::string NewSidQuery() const;
  // An expression giving the length in bytes of a BLOB column (NULL for NULL).
  std::string BlobLength(std::string_view column) const;
  // An expression turning the bound parameter `:name`, holding hexadecimal text, into the
  // bytes to store in a BLOB column.
  std::string BlobFromHex(std::string_view parameter) const;
  // The bytes of a BLOB value as the query returned it as text: raw on SQLite, hexadecimal
  // ("\x..." natively from PostgreSQL, bare through ODBC) elsewhere. Throws DatabaseError
  // when hexadecimal text is malformed.
  std::string DecodeBlob(std::string_view value) const;

 private:
  Transport transport_;
  SqlFlavour flavour_;
};

// Hexadecimal text of bytes (upper case, no prefix).
std::string HexOf(std::string_view bytes);

}  // namespace quorb

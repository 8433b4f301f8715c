/*
 * Writes the SQL fragments that differ between SQLite, PostgreSQL and Oracle, chosen by the
 * flavour, and decodes BLOB values by transport. Hex text travels both ways: HexOf encodes bytes
 * for BlobFromHex parameters, and BytesOfHex decodes what PostgreSQL or ODBC return.
 */
#include "backoffice/dialect.h"

#include "backoffice/database_error.h"

namespace quorb {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string BytesOfHex(std::string_view hex) {
  // Two digits make one byte, in either letter case: "4a" gives 4*16+10 = 74. An odd length or any
  // non-hex character throws.
  if (hex.size() % 2 != 0) throw DatabaseError("A BLOB value has an odd number of hex digits.");
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) throw DatabaseError("A BLOB value is not hexadecimal text.");
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return bytes;
}

}  // namespace

std::string Dialect::NewSidQuery() const {
  switch (flavour_) {
    case SqlFlavour::kSqlite:
      return "select GetRndSid() as new_sid from dual";
    case SqlFlavour::kPostgresql:
      return "select cms_java.getrndsid() as new_sid from dual";
    case SqlFlavour::kOracle:
      break;
  }
  return "select cms_java.GetRndSid as new_sid from dual";
}

std::string Dialect::BlobLength(std::string_view column) const {
  const std::string name(column);
  switch (flavour_) {
    case SqlFlavour::kSqlite:
      return "length(" + name + ")";
    case SqlFlavour::kPostgresql:
      return "octet_length(" + name + ")";
    case SqlFlavour::kOracle:
      break;
  }
  return "dbms_lob.getlength(" + name + ")";
}

std::string Dialect::BlobFromHex(std::string_view parameter) const {
  const std::string name(parameter);
  switch (flavour_) {
    case SqlFlavour::kSqlite:
      return "unhex(:" + name + ")";  // registered on every SQLite connection
    case SqlFlavour::kPostgresql:
      return "decode(:" + name + ", 'hex')";
    case SqlFlavour::kOracle:
      break;
  }
  return "hextoraw(:" + name + ")";
}

std::string Dialect::DecodeBlob(std::string_view value) const {
  switch (transport_) {
    case Transport::kSqlite:
      return std::string(value);
    case Transport::kPostgresql:
      // PostgreSQL's native bytea text starts with \x, which is dropped before decoding; text
      // without the prefix is decoded as it is.
      if (value.substr(0, 2) == "\\x") value.remove_prefix(2);
      return BytesOfHex(value);
    case Transport::kOdbc:
      break;
  }
  return BytesOfHex(value);
}

std::string HexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // The high four bits pick the first digit, so byte 0xAB gives "AB" and 0x07 gives "07".
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 15]);
  }
  return hex;
}

}  // namespace quorb

/*
 * Checks properties of the CSV reader on arbitrary input and contains the writer used for the
 * round trip. ReadAll drives the reader and aborts on a structural surprise. CheckCsvInvariants
 * reads the input and stops quietly if reading ends in CsvError. Otherwise it bounds the total
 * field length, writes the records back with WriteCsv, and requires that text to read back to the
 * same records.
 */
#include "csv_invariants.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "tables/csv_reader.h"

namespace quorb::testing {

namespace {

// Aborting ends the process with the message on stderr, which both the random-input test and the
// fuzzer report as a failure.
[[noreturn]] void Violated(const char* what) {
  std::fprintf(stderr, "CSV reader invariant violated: %s\n", what);
  std::abort();
}

bool NeedsQuotes(const std::string& field, bool only_field) {
  // A lone empty field is quoted because an unquoted empty line would read as a blank line and be
  // skipped, losing the record.
  return field.find_first_of(",\"\r\n") != std::string::npos ||
         field.rfind("\xEF\xBB\xBF", 0) == 0 || (only_field && field.empty());
}

// Reads all records; false when the reader reported an unclosed quote.
bool ReadAll(std::string_view input, std::vector<std::vector<std::string>>& records) {
  CsvReader reader(input);
  std::vector<std::string> fields;
  size_t last_line = 0;
  try {
    while (reader.Next(fields)) {
      if (fields.empty()) Violated("a record without fields");
      if (reader.RecordLine() < last_line) Violated("record lines went back");
      last_line = reader.RecordLine();
      records.push_back(fields);
    }
  } catch (const CsvError&) {
    // An unclosed quote ends reading; the records read before it stay in `records` but are not
    // checked.
    return false;
  } catch (const std::exception&) {
    Violated("an exception other than CsvError");
  }
  return true;
}

}  // namespace

std::string WriteCsv(const std::vector<std::vector<std::string>>& records) {
  std::string out;
  for (const auto& record : records) {
    for (size_t i = 0; i < record.size(); ++i) {
      if (i > 0) out += ',';
      const std::string& field = record[i];
      // For example, {"a,b", ""} is written as "\"a,b\",\r\n", while {""} is written as
      // "\"\"\r\n".
      if (!NeedsQuotes(field, record.size() == 1)) {
        out += field;
        continue;
      }
      out += '"';
      for (char c : field) {
        if (c == '"') out += '"';
        out += c;
      }
      out += '"';
    }
    out += "\r\n";
  }
  return out;
}

void CheckCsvInvariants(std::string_view input) {
  std::vector<std::vector<std::string>> records;
  if (!ReadAll(input, records)) return;
  size_t total = 0;
  for (const auto& record : records) {
    for (const auto& field : record) total += field.size();
  }
  // Reading only drops quotes, line breaks and a leading mark and never adds bytes, so the fields
  // together can be no longer than the input.
  if (total > input.size()) Violated("fields longer than the input");

  const std::string written = WriteCsv(records);
  std::vector<std::vector<std::string>> again;
  if (!ReadAll(written, again)) Violated("written text does not read back");
  if (again != records) Violated("written text reads back differently");
}

}  // namespace quorb::testing

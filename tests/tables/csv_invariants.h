// What must hold for the CSV reader on any input at all; shared by the random-input test and
// the libFuzzer target.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorb::testing {

// Writes records as a careful writer would: a field is quoted when it holds a comma, a
// quote, a line break, starts with a byte order mark, or is a record's only field and empty.
std::string WriteCsv(const std::vector<std::vector<std::string>>& records);

// Reads `input` and checks: the reader ends normally or with CsvError (nothing else is
// thrown); no record is empty; the fields together are no longer than the input; record
// lines never go back; and writing what was read and reading it again gives the same records.
// Aborts with a message on the first violation.
void CheckCsvInvariants(std::string_view input);

}  // namespace quorb::testing

// Loads the web store's comma-separated files into an in-memory table. The first record is
// the header: its names select the table's fields (compared without regard to case, blanks
// around a name ignored). A column without a field is skipped and a field without a column
// stays empty, unless the caller names it as a column the file must have. An empty file
// loads nothing. Rows are added after those the table
// holds; text is cut to the field's width; integer and floating-point columns are converted
// with the period. A load either adds every row of the file or none.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace quorb {

class Env;
class MemTable;

// Loads `text`; `source_name` names it in error messages. Throws std::runtime_error
// "Error loading <source>: row R (line L), column "<name>": <reason>" for a number that does
// not fit its column or a quoted value that is never closed, and "Error loading <source>:
// header: ..." when a column of `required` is missing or a column of the table's fields is
// there twice (which of the two would be meant cannot be known); the table is then unchanged.
void LoadCsv(MemTable& table, std::string_view text, std::string_view source_name,
             std::span<const std::string_view> required = {});

// Reads `file` through `env` and loads it as LoadCsv does, named by its file name. Throws
// the read error when the file cannot be read.
void LoadCsvFile(MemTable& table, Env& env, const std::filesystem::path& file,
                 std::span<const std::string_view> required = {});

}  // namespace quorb

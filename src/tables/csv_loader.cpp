/*
 * Turns CSV text into rows of a MemTable in two phases. First the header is matched to fields and
 * every record is parsed into a local vector of rows, recording the line each row starts on. Only
 * then does AppendRows convert and add them all, so a parse error never touches the table. Errors
 * from either phase are rethrown as runtime_error carrying the source name, a location (header, or
 * row with line and column) and the reason.
 */
#include "tables/csv_loader.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/text.h"
#include "shell/env.h"
#include "tables/csv_reader.h"
#include "tables/mem_table.h"

namespace quorb {

namespace {

// Names a column by its trimmed header text in quotes, or by its 1-based number when a record has
// more columns than the header: index 3 under a 3-name header gives "4".
std::string ColumnName(const std::vector<std::string>& header, size_t column) {
  if (column < header.size()) return "\"" + Trim(header[column]) + "\"";
  return std::to_string(column + 1);
}

[[noreturn]] void Fail(std::string_view source, std::string_view where, std::string_view reason) {
  throw std::runtime_error("Error loading " + std::string(source) + ": " + std::string(where) +
                           ": " + std::string(reason));
}

// The header's columns matched to the table's fields. Throws when a field has two columns or
// a required field has none.
std::vector<std::optional<size_t>> FieldsOfColumns(const MemTable& table,
                                                   const std::vector<std::string>& header,
                                                   std::span<const std::string_view> required,
                                                   std::string_view source) {
  // One entry per header column, nullopt for a name that is no field. column_of_field is the
  // reverse map, used to catch duplicates and missing required columns.
  std::vector<std::optional<size_t>> field_of_column;
  std::vector<std::optional<size_t>> column_of_field(table.Fields().size());
  for (size_t column = 0; column < header.size(); ++column) {
    const auto field = table.FindField(Trim(header[column]));
    // FindField ignores case, so the header "Sku,sku" maps both columns to one field, and the
    // second fails naming columns 1 and 2.
    if (field && column_of_field[*field]) {
      Fail(source, "header",
           "the column \"" + table.Fields()[*field].name + "\" is there twice (columns " +
               std::to_string(*column_of_field[*field] + 1) + " and " + std::to_string(column + 1) +
               ")");
    }
    if (field) column_of_field[*field] = column;
    field_of_column.push_back(field);
  }
  std::string missing;
  for (const std::string_view name : required) {
    // A required name must be a field of the table: FieldIndex throws invalid_argument otherwise,
    // and that error is not turned into a loading message.
    if (column_of_field[table.FieldIndex(name)]) continue;
    missing += (missing.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  }
  if (!missing.empty()) Fail(source, "header", "missing the column(s) " + missing);
  return field_of_column;
}

}  // namespace

void LoadCsv(MemTable& table, std::string_view text, std::string_view source_name,
             std::span<const std::string_view> required) {
  CsvReader reader(text);
  std::vector<std::string> header;
  std::vector<std::string> record;
  // For each column of the file, the field it fills.
  std::vector<std::optional<size_t>> field_of_column;
  std::vector<std::vector<std::string>> rows;
  std::vector<size_t> row_lines;
  bool header_read = false;
  try {
    // An empty file holds no rows, so there is nothing its header could get wrong.
    if (!reader.Next(header)) return;
    header_read = true;
    // Runs before any row is read, so a header problem fails even when the file has no data rows.
    field_of_column = FieldsOfColumns(table, header, required, source_name);
    while (reader.Next(record)) {
      std::vector<std::string>& row = rows.emplace_back(table.Fields().size());
      row_lines.push_back(reader.RecordLine());
      // Columns past the header are ignored, and a short record leaves its remaining fields empty:
      // a 2-value record under a 3-name header fills two fields.
      const size_t columns = std::min(record.size(), field_of_column.size());
      for (size_t column = 0; column < columns; ++column) {
        if (field_of_column[column]) row[*field_of_column[column]] = std::move(record[column]);
      }
    }
  } catch (const CsvError& e) {
    // Before header_read is set the error comes from the header record itself. After that the
    // failing record was never emplaced, so rows.size() + 1 is its 1-based row number.
    if (!header_read)
      Fail(source_name, "header, column " + std::to_string(e.field_index() + 1), e.what());
    Fail(source_name,
         "row " + std::to_string(rows.size() + 1) + ", column " +
             ColumnName(header, e.field_index()),
         e.what());
  }

  try {
    table.AppendRows(std::move(rows));
  } catch (const ConversionError& e) {
    // Only a field filled from a column can fail to convert.
    size_t column = 0;
    while (field_of_column[column] != e.field()) ++column;
    // An unfilled field holds empty text, and Convert returns empty text for an empty integer or
    // float, so the loop always finds a column. e.row() indexes rows, so row_lines gives the
    // source line.
    Fail(source_name,
         "row " + std::to_string(e.row() + 1) + " (line " + std::to_string(row_lines[e.row()]) +
             "), column " + ColumnName(header, column),
         e.what());
  }
}

void LoadCsvFile(MemTable& table, Env& env, const std::filesystem::path& file,
                 std::span<const std::string_view> required) {
  const std::string text = env.ReadFile(file);
  LoadCsv(table, text, file.filename().string(), required);
}

}  // namespace quorb

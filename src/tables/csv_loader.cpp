#include "tables/csv_loader.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/env.h"
#include "formats/text.h"
#include "tables/csv_reader.h"
#include "tables/mem_table.h"

namespace quorb {

namespace {

std::string ColumnName(const std::vector<std::string>& header, size_t column) {
  if (column < header.size()) return "\"" + Trim(header[column]) + "\"";
  return std::to_string(column + 1);
}

[[noreturn]] void Fail(std::string_view source, std::string_view where, std::string_view reason) {
  throw std::runtime_error("Error loading " + std::string(source) + ": " + std::string(where) +
                           ": " + std::string(reason));
}

}  // namespace

void LoadCsv(MemTable& table, std::string_view text, std::string_view source_name) {
  CsvReader reader(text);
  std::vector<std::string> header;
  std::vector<std::string> record;
  // For each column of the file, the field it fills.
  std::vector<std::optional<size_t>> field_of_column;
  std::vector<std::vector<std::string>> rows;
  std::vector<size_t> row_lines;
  bool header_read = false;
  try {
    if (!reader.Next(header)) return;
    header_read = true;
    std::vector<bool> taken(table.Fields().size(), false);
    for (const std::string& name : header) {
      auto field = table.FindField(Trim(name));
      if (field && taken[*field]) field.reset();
      if (field) taken[*field] = true;
      field_of_column.push_back(field);
    }
    while (reader.Next(record)) {
      std::vector<std::string>& row = rows.emplace_back(table.Fields().size());
      row_lines.push_back(reader.RecordLine());
      const size_t columns = std::min(record.size(), field_of_column.size());
      for (size_t column = 0; column < columns; ++column) {
        if (field_of_column[column]) row[*field_of_column[column]] = std::move(record[column]);
      }
    }
  } catch (const CsvError& e) {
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
    Fail(source_name,
         "row " + std::to_string(e.row() + 1) + " (line " + std::to_string(row_lines[e.row()]) +
             "), column " + ColumnName(header, column),
         e.what());
  }
}

void LoadCsvFile(MemTable& table, Env& env, const std::filesystem::path& file) {
  const std::string text = env.ReadFile(file);
  LoadCsv(table, text, file.filename().string());
}

}  // namespace quorb

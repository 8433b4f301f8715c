/*
 * Stores a table as one flat vector of text cells in row-major order, so row r starts at r times
 * the number of fields. A cursor (current_, bof_, eof_) walks the rows. Edit or Append copy a row
 * into pending_, SetFieldText converts into it, Post writes it back or appends it, and Cancel
 * drops it. Values are converted when stored: integers and floats are kept in a canonical text
 * form and empty input stays empty. Display reformats floats through NumberText when they are
 * read.
 */
#include "tables/mem_table.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>

#include "formats/number_text.h"
#include "formats/text.h"

namespace quorb {

namespace {

std::string NotAFloatMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid floating point value";
}

}  // namespace

MemTable::MemTable(std::vector<FieldDef> fields) : fields_(std::move(fields)) {}

// Linear search ignoring case; if two fields share a name, the first match wins.
std::optional<size_t> MemTable::FindField(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (EqualsNoCase(fields_[i].name, name)) return i;
  }
  return std::nullopt;
}

size_t MemTable::FieldIndex(std::string_view name) const {
  if (auto index = FindField(name)) return *index;
  throw std::invalid_argument("Field '" + std::string(name) + "' not found");
}

void MemTable::First() {
  current_ = 0;
  bof_ = true;
  // On an empty table both bof_ and eof_ are set, so a loop that runs until eof does no pass.
  eof_ = row_count_ == 0;
}

void MemTable::Last() {
  current_ = row_count_ == 0 ? 0 : row_count_ - 1;
  eof_ = true;
  bof_ = row_count_ == 0;
}

void MemTable::Next() {
  // At the last row current_ stays put and only eof_ is set: with rows 0 to 2 at row 2, current_
  // stays 2.
  if (current_ + 1 < row_count_) {
    ++current_;
    bof_ = false;
  } else {
    eof_ = true;
  }
}

void MemTable::Prior() {
  // At row 0 only bof_ is set and current_ stays 0.
  if (current_ > 0 && row_count_ > 0) {
    --current_;
    eof_ = false;
  } else {
    bof_ = true;
  }
}

void MemTable::MoveTo(size_t row) {
  if (row >= row_count_) throw std::out_of_range("no row " + std::to_string(row));
  current_ = row;
  bof_ = eof_ = false;
}

void MemTable::RequireRow() const {
  // During Append on an empty table the pending row counts as a row, so readers use pending_.
  if (row_count_ == 0 && !editing_) throw std::logic_error("the table has no rows");
}

std::string MemTable::Display(size_t field, const std::string& stored) const {
  if (fields_[field].type != FieldType::kFloat || stored.empty()) return stored;
  // Stored float text is either empty (returned above) or written by Convert from a parsed value,
  // so ParseDecimal has a value here.
  return NumberText(*ParseDecimal(stored));
}

std::string MemTable::FieldText(std::string_view name) const {
  const size_t field = FieldIndex(name);
  RequireRow();
  return Display(field, editing_ ? pending_[field] : Cell(current_, field));
}

std::optional<double> MemTable::FieldNumber(std::string_view name) const {
  const size_t field = FieldIndex(name);
  RequireRow();
  return ParseDecimal(editing_ ? pending_[field] : Cell(current_, field));
}

std::string MemTable::Convert(size_t field, std::string_view text) const {
  const FieldDef& def = fields_[field];
  switch (def.type) {
    case FieldType::kText:
      // Width 0 means no limit; otherwise the text is cut by bytes: width 3 turns "ABCDE" into
      // "ABC".
      return std::string(def.width == 0 ? text : text.substr(0, def.width));
    case FieldType::kInteger: {
      if (Trim(text).empty()) return "";
      const auto value = ParseInteger(text);
      if (!value) throw std::invalid_argument(NotAnIntegerMessage(text));
      // Stored in the canonical decimal form of std::to_string.
      return std::to_string(*value);
    }
    case FieldType::kFloat: {
      if (Trim(text).empty()) return "";
      const auto value = ParseDecimal(text);
      if (!value) throw std::invalid_argument(NotAFloatMessage(text));
      char buffer[64];  // the shortest text that reads back as the same double
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, *value);
      return std::string(buffer, result.ptr);
    }
  }
  return std::string(text);
}

void MemTable::Edit() {
  RequireRow();
  // Copies the current row's cells; RequireRow has already rejected an empty table.
  pending_.assign(cells_.begin() + static_cast<std::ptrdiff_t>(current_ * fields_.size()),
                  cells_.begin() + static_cast<std::ptrdiff_t>((current_ + 1) * fields_.size()));
  editing_ = true;
  appending_ = false;
}

void MemTable::Append() {
  pending_.assign(fields_.size(), std::string());
  editing_ = true;
  appending_ = true;
}

void MemTable::SetFieldText(std::string_view name, std::string_view text) {
  if (!editing_) throw std::logic_error("the table is not being edited");
  const size_t field = FieldIndex(name);
  pending_[field] = Convert(field, text);
}

void MemTable::Post() {
  if (!editing_) throw std::logic_error("the table is not being edited");
  if (appending_) {
    for (std::string& cell : pending_) cells_.push_back(std::move(cell));
    // The new row becomes current: with 4 rows the appended one is at index 4 and row_count_
    // becomes 5.
    current_ = row_count_++;
  } else {
    std::move(pending_.begin(), pending_.end(),
              cells_.begin() + static_cast<std::ptrdiff_t>(current_ * fields_.size()));
  }
  pending_.clear();
  editing_ = appending_ = false;
  bof_ = eof_ = false;
}

void MemTable::Cancel() {
  pending_.clear();
  editing_ = appending_ = false;
}

void MemTable::Delete() {
  RequireRow();
  // An edit in progress is discarded before its row goes away.
  if (editing_) Cancel();
  const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(current_ * fields_.size());
  cells_.erase(first, first + static_cast<std::ptrdiff_t>(fields_.size()));
  --row_count_;
  // Deleting the last row moves the cursor back one. Deleting the only row leaves current_ at 0
  // with bof_ and eof_ set.
  if (current_ >= row_count_ && current_ > 0) --current_;
  bof_ = eof_ = row_count_ == 0;
}

std::string MemTable::Text(size_t row, size_t field) const {
  return Display(field, Cell(row, field));
}

void MemTable::SetText(size_t row, size_t field, std::string_view text) {
  Cell(row, field) = Convert(field, text);
}

// Compacts in place, moving kept rows down. Rows past the end of a shorter remove vector are kept,
// and First resets the cursor afterwards.
void MemTable::RemoveRows(const std::vector<bool>& remove) {
  const size_t width = fields_.size();
  size_t kept = 0;
  for (size_t row = 0; row < row_count_; ++row) {
    if (row < remove.size() && remove[row]) continue;
    if (kept != row) {
      std::move(cells_.begin() + static_cast<std::ptrdiff_t>(row * width),
                cells_.begin() + static_cast<std::ptrdiff_t>((row + 1) * width),
                cells_.begin() + static_cast<std::ptrdiff_t>(kept * width));
    }
    ++kept;
  }
  cells_.resize(kept * width);
  row_count_ = kept;
  First();
}

void MemTable::AppendRows(std::vector<std::vector<std::string>>&& rows) {
  // Every row is converted before any is added, so a ConversionError leaves cells_ and row_count_
  // unchanged. Its row and field are indexes into rows and the table's fields.
  for (size_t row = 0; row < rows.size(); ++row) {
    std::vector<std::string>& cells = rows[row];
    // Short rows are padded with empty cells and long rows are cut to the table's number of
    // fields.
    cells.resize(fields_.size());
    for (size_t field = 0; field < fields_.size(); ++field) {
      const FieldDef& def = fields_[field];
      if (def.type == FieldType::kText) {
        // Text fields are cut to their width here without going through Convert.
        if (def.width != 0 && cells[field].size() > def.width) cells[field].resize(def.width);
        continue;
      }
      try {
        cells[field] = Convert(field, cells[field]);
      } catch (const std::invalid_argument& e) {
        throw ConversionError(row, field, e.what());
      }
    }
  }
  const bool was_empty = row_count_ == 0;
  cells_.reserve(cells_.size() + rows.size() * fields_.size());
  for (std::vector<std::string>& cells : rows) {
    std::move(cells.begin(), cells.end(), std::back_inserter(cells_));
  }
  row_count_ += rows.size();
  // The cursor moves to the first row only when the table had no rows; otherwise it stays where it
  // was.
  if (was_empty) First();
}

}  // namespace quorb

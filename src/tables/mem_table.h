// An in-memory table: named fields with a type and a width, rows in the order they were
// added, and a cursor (first, next, prior, end tests) with edit, post and delete, as the runs
// walk the tables loaded from the web store's files. Fields are read and written by name as
// text; integer and floating-point fields convert on the way in and out. An empty text is the
// empty value of every type. There is no index: readers walk the rows in order.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorb {

// A text that does not fit its integer or floating-point field, found by AppendRows.
class ConversionError : public std::invalid_argument {
 public:
  ConversionError(size_t row, size_t field, const std::string& message)
      : std::invalid_argument(message), row_(row), field_(field) {}
  // The row's index within the rows being added, and the field's index.
  size_t row() const { return row_; }
  size_t field() const { return field_; }

 private:
  size_t row_;
  size_t field_;
};

enum class FieldType { kText, kInteger, kFloat };

struct FieldDef {
  std::string name;
  FieldType type = FieldType::kText;
  // Text fields hold at most this many characters (bytes); 0 means no limit.
  size_t width = 0;
};

inline FieldDef TextField(const char* name, size_t width) {
  return {name, FieldType::kText, width};
}

class MemTable {
 public:
  explicit MemTable(std::vector<FieldDef> fields);

  const std::vector<FieldDef>& Fields() const { return fields_; }
  // The index of the field with this name, compared without regard to case; nullopt when
  // there is none.
  std::optional<size_t> FindField(std::string_view name) const;
  // The same; throws std::invalid_argument naming the field when there is none.
  size_t FieldIndex(std::string_view name) const;

  size_t RowCount() const { return row_count_; }
  bool IsEmpty() const { return row_count_ == 0; }

  // The cursor. As in a data set: Next on the last row stays there and sets Eof, Prior on
  // the first row stays there and sets Bof; an empty table is at both ends.
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  // The current row's index (from 0); meaningless on an empty table.
  size_t RecNo() const { return current_; }
  // Moves the cursor to a row; throws std::out_of_range when there is no such row.
  void MoveTo(size_t row);

  // Fields of the current row, or of the row being edited. An integer field reads as its
  // decimal text, a floating-point field in the general decimal form (NumberText). Throw
  // std::invalid_argument for an unknown field and std::logic_error on an empty table.
  std::string FieldText(std::string_view name) const;
  // The field as a number: integer and floating-point fields as stored, text fields parsed
  // with the period; nullopt when the field is empty or its text is not a number.
  std::optional<double> FieldNumber(std::string_view name) const;

  // Editing: Edit() starts a change of the current row, Append() a new row after the last;
  // SetFieldText() changes the pending row; Post() stores it (an appended row becomes the
  // current row), Cancel() drops it. Text is cut to the field's width. Setting an integer or
  // floating-point field to a text that is not such a number throws std::invalid_argument with
  // the conversion message and leaves the pending row unchanged.
  void Edit();
  void Append();
  void SetFieldText(std::string_view name, std::string_view text);
  void Post();
  void Cancel();
  bool Editing() const { return editing_; }
  // Deletes the current row; the row after it becomes current, or the new last row.
  void Delete();

  // Row access by index, for whole-table passes that must not pay for the cursor.
  std::string Text(size_t row, size_t field) const;
  // Stores `text` into a field as SetFieldText does.
  void SetText(size_t row, size_t field, std::string_view text);
  // Removes every row whose flag is set, keeping the others in order; one pass over the
  // table. The cursor goes to the first row.
  void RemoveRows(const std::vector<bool>& remove);

  // Adds whole rows of field texts (one text per field, in field order; missing ones are
  // empty) after the last row. All are converted before any is added, so on a conversion
  // error the table is unchanged: throws ConversionError.
  void AppendRows(std::vector<std::vector<std::string>>&& rows);

  // The stored form of `text` for a field: cut to width, numbers in canonical form. Throws
  // std::invalid_argument with the conversion message when the text is not such a number.
  std::string Convert(size_t field, std::string_view text) const;

 private:
  std::string& Cell(size_t row, size_t field) { return cells_[row * fields_.size() + field]; }
  const std::string& Cell(size_t row, size_t field) const {
    return cells_[row * fields_.size() + field];
  }
  std::string Display(size_t field, const std::string& stored) const;
  void RequireRow() const;

  std::vector<FieldDef> fields_;
  std::vector<std::string> cells_;  // row after row
  size_t row_count_ = 0;
  size_t current_ = 0;
  bool eof_ = true;
  bool bof_ = true;
  bool editing_ = false;
  bool appending_ = false;
  std::vector<std::string> pending_;
};

}  // namespace quorb

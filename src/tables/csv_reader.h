// A small reader of comma-separated text after RFC 4180, as the web store writes its files:
// fields separated by commas, a field may be enclosed in double quotes (a doubled quote inside
// stands for one), records end at CR LF, LF or CR. Lenient where the store's files may be
// sloppy: a quote inside an unquoted field is kept as it is, text after a closing quote is
// added to the field, blank lines are skipped, and a UTF-8 byte order mark at the very
// start is dropped. A quoted field may span lines and keeps its line breaks. Bytes are kept
// as they are; the reader never interprets an encoding. Cost is linear in the input.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorb {

// A quoted field that is never closed. Carries where the field starts.
class CsvError : public std::runtime_error {
 public:
  CsvError(size_t line, size_t field_index);
  size_t line() const { return line_; }
  size_t field_index() const { return field_index_; }

 private:
  size_t line_;
  size_t field_index_;
};

class CsvReader {
 public:
  // Reads from `text`, which must outlive the reader.
  explicit CsvReader(std::string_view text);

  // Reads the next record into `fields` (at least one field); false when no record is left.
  // Throws CsvError when a quoted field is not closed before the end of the text.
  bool Next(std::vector<std::string>& fields);

  // The line (from 1) on which the record last read starts.
  size_t RecordLine() const { return record_line_; }

 private:
  void ReadField(std::string& field, size_t field_index);
  void ReadQuoted(std::string& field, size_t field_index);
  // Consumes one line break (CR LF, LF or CR) at the current position.
  void SkipLineBreak();

  std::string_view text_;
  size_t pos_ = 0;
  size_t line_ = 1;
  size_t record_line_ = 0;
};

}  // namespace quorb

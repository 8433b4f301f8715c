/*
 * Walks the text with a single position, pos_, reading one record per Next call, field by field,
 * until a line break or the end. line_ counts the line breaks passed, including those inside
 * quoted fields, so RecordLine and CsvError can name source lines.
 */
#include "tables/csv_reader.h"

namespace quorb {

namespace {

constexpr char kDelimiter = ',';
constexpr char kQuote = '"';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}

// Line breaks in `text`, counting CR LF once.
size_t CountLineBreaks(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Example: "a\r\nb\rc\n" counts 3. The CR before an LF is not counted, but a lone CR and each
    // LF are.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++count;
    }
  }
  return count;
}

}  // namespace

CsvError::CsvError(size_t line, size_t field_index)
    : std::runtime_error("a quoted value starting on line " + std::to_string(line) +
                         " is never closed"),
      line_(line),
      field_index_(field_index) {}

CsvReader::CsvReader(std::string_view text) : text_(text) {
  if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    pos_ = kByteOrderMark.size();
  }
}

bool CsvReader::Next(std::vector<std::string>& fields) {
  while (pos_ < text_.size() && IsLineBreak(text_[pos_])) SkipLineBreak();
  if (pos_ >= text_.size()) return false;

  record_line_ = line_;
  fields.clear();
  while (true) {
    fields.emplace_back();
    ReadField(fields.back(), fields.size() - 1);
    // Text that ends without a final line break still ends the record. A trailing comma yields one
    // more empty field.
    if (pos_ >= text_.size()) return true;
    if (text_[pos_] == kDelimiter) {
      ++pos_;
      continue;
    }
    SkipLineBreak();
    return true;
  }
}

void CsvReader::ReadField(std::string& field, size_t field_index) {
  // After a closing quote, the rest up to the delimiter is appended: "ab"cd gives abcd.
  if (pos_ < text_.size() && text_[pos_] == kQuote) ReadQuoted(field, field_index);
  // Unquoted text, or what follows a closing quote, runs to the next delimiter or line end.
  const size_t end = text_.find_first_of(",\r\n", pos_);
  const size_t stop = end == std::string_view::npos ? text_.size() : end;
  field.append(text_.substr(pos_, stop - pos_));
  pos_ = stop;
}

void CsvReader::ReadQuoted(std::string& field, size_t field_index) {
  const size_t start_line = line_;
  ++pos_;  // the opening quote
  while (true) {
    const size_t quote = text_.find(kQuote, pos_);
    if (quote == std::string_view::npos) throw CsvError(start_line, field_index);
    const std::string_view part = text_.substr(pos_, quote - pos_);
    // Counting the breaks inside the quoted part keeps line_ right for the records that follow.
    line_ += CountLineBreaks(part);
    field.append(part);
    pos_ = quote + 1;
    // A doubled quote stands for one and the search goes on: "a""b" gives a"b.
    if (pos_ < text_.size() && text_[pos_] == kQuote) {
      field.push_back(kQuote);
      ++pos_;
      continue;
    }
    return;
  }
}

void CsvReader::SkipLineBreak() {
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
}

}  // namespace quorb

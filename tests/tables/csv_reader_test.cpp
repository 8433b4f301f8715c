/*
 * Tests CsvReader on fixed cases, line numbering, unclosed quotes and a ten-megabyte field, and
 * runs the shared invariant check and a write-then-read round trip on seeded random text. ReadAll
 * collects each record and, when asked, the line each record starts on. The parameterised cases
 * compare whole record lists and are named by their name field.
 */
#include "tables/csv_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "csv_invariants.h"

namespace quorb {
namespace {

using Records = std::vector<std::vector<std::string>>;
using testing::CheckCsvInvariants;
using testing::WriteCsv;

// `fields` is reused between calls, and each record is copied out as soon as Next returns it.
Records ReadAll(std::string_view text, std::vector<size_t>* lines = nullptr) {
  CsvReader reader(text);
  Records records;
  std::vector<std::string> fields;
  while (reader.Next(fields)) {
    records.push_back(fields);
    if (lines) lines->push_back(reader.RecordLine());
  }
  return records;
}

struct ReadCase {
  const char* name;
  std::string text;
  Records expected;
};

// Prints only the case name, so a failing parameter shows as its name rather than as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << c.name;
}

class CsvReaderCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvReaderCases, ReadsTheRecords) {
  EXPECT_EQ(ReadAll(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvReaderCases,
    ::testing::Values(
        ReadCase{"plain", "a,b,c\r\n1,2,3\r\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        ReadCase{"quotes_optional", "\"a\",b,\"c,d\"\n", {{"a", "b", "c,d"}}},
        ReadCase{"doubled_quote", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}},
        ReadCase{"no_final_line_break", "a,b", {{"a", "b"}}},
        ReadCase{"empty_fields", ",,\n\"\"\n", {{"", "", ""}, {""}}},
        ReadCase{"blank_lines_skipped", "\r\n\na\r\n\r\nb\n\n", {{"a"}, {"b"}}},
        ReadCase{"lone_cr_ends_a_record", "a\rb\r", {{"a"}, {"b"}}},
        ReadCase{"quoted_field_spans_lines",
                 "\"line1\r\nline2\",x\r\ny\r\n",
                 {{"line1\r\nline2", "x"}, {"y"}}},
        ReadCase{"quote_inside_unquoted_field_kept", "12\" ruler,x\n", {{"12\" ruler", "x"}}},
        ReadCase{"text_after_closing_quote_added", "\"ab\"cd,x\n", {{"abcd", "x"}}},
        ReadCase{
            "byte_order_mark_dropped", "\xEF\xBB\xBFOrderNumber,Qty\n", {{"OrderNumber", "Qty"}}},
        ReadCase{"bytes_above_ascii_kept",
                 "Jos\xE9,\xC3\xA9t\xC3\xA9,\"\x80\xFF\"\n",
                 {{"Jos\xE9", "\xC3\xA9t\xC3\xA9", "\x80\xFF"}}},
        ReadCase{"nul_byte_kept", std::string("a\0b,c\n", 6), {{std::string("a\0b", 3), "c"}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CsvReader, RecordLinesCountLineBreaksInsideQuotes) {
  std::vector<size_t> lines;
  ReadAll("h\r\n\"a\r\nb\nc\rd\",x\r\n\r\nnext\n", &lines);
  EXPECT_THAT(lines, ::testing::ElementsAre(1u, 2u, 7u));
}

TEST(CsvReader, UnclosedQuoteIsAnErrorNamingWhereTheValueStarts) {
  CsvReader reader("a,b\r\n1,\"open\r\nstill open,x\r\n");
  std::vector<std::string> fields;
  // The header record reads normally; the error only comes on the second call to Next.
  ASSERT_TRUE(reader.Next(fields));
  try {
    reader.Next(fields);
    FAIL() << "no error";
  } catch (const CsvError& e) {
    // line is where the quoted value opens, not where the input ends; field_index counts from 0,
    // so 1 is the second field.
    EXPECT_EQ(e.line(), 2u);
    EXPECT_EQ(e.field_index(), 1u);
    EXPECT_STREQ(e.what(), "a quoted value starting on line 2 is never closed");
  }
}

TEST(CsvReader, TenMegabyteFieldIsReadWhole) {
  const std::string big(10 * 1024 * 1024, 'x');
  // The ten-megabyte value must come back whole both quoted and unquoted, with no cut.
  const Records quoted = ReadAll("a,\"" + big + "\",b\n");
  ASSERT_EQ(quoted.size(), 1u);
  EXPECT_EQ(quoted[0][1].size(), big.size());
  const Records plain = ReadAll(big + ",b\n");
  EXPECT_EQ(plain[0][0].size(), big.size());
}

// Random bytes drawn mostly from the characters that matter to the reader.
std::string RandomText(std::mt19937& random, size_t max_size) {
  // Mostly the reader's special characters, the three byte-order-mark bytes, NUL and a high byte,
  // so short random texts often hit quoting, line breaks and a leading mark.
  static const char kAlphabet[] = {',', '"',    '\r',   '\n',   'a',  'b',
                                   ' ', '\xEF', '\xBB', '\xBF', '\0', '\xFF'};
  std::uniform_int_distribution<size_t> size(0, max_size);
  std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 1);
  // Sizes run from 0 to max_size inclusive, so empty input is tested too.
  std::string text(size(random), ' ');
  for (char& c : text) c = kAlphabet[pick(random)];
  return text;
}

TEST(CsvReader, InvariantsHoldOnRandomInput) {
  // A fixed seed makes a failure repeatable.
  std::mt19937 random(20240315);
  for (int i = 0; i < 20000; ++i) CheckCsvInvariants(RandomText(random, 40));
}

TEST(CsvReader, WrittenRecordsReadBackUnchanged) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> count(1, 4);
  for (int i = 0; i < 5000; ++i) {
    // Each round builds 1 to 4 records of 1 to 4 fields, each field up to 8 random characters;
    // WriteCsv must quote enough for the reader to return them exactly.
    Records records(static_cast<size_t>(count(random)));
    for (auto& record : records) {
      record.resize(static_cast<size_t>(count(random)));
      for (auto& field : record) field = RandomText(random, 8);
    }
    ASSERT_EQ(ReadAll(WriteCsv(records)), records) << WriteCsv(records);
  }
}

}  // namespace
}  // namespace quorb

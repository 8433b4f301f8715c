#include "backoffice/text_helpers.h"

#include <gtest/gtest.h>

namespace quorb {
namespace {

struct CleanCase {
  const char* input;
  const char* expected;
};

TEST(CleanCsvText, CleansEveryRuleInOrder) {
  const CleanCase cases[] = {
      {"Red \"Box\"\r\n9 \xC2\xBD", "Red \"\"Box\"\"<br /><br />9 '"},  // the example: CR LF, ½
      {"a\n\rb", "a<br />b"},                                           // LF CR is one break
      {"a\rb\nc", "a<br />b<br />c"},
      {"   ", ""},                // blanks only
      {"  padded\t", "padded'"},  // a tab is a control character: apostrophe
      {"x^y", "x'y"},             // a caret that was there already
      {"{|}~", "'''~"},           // above z, except the tilde
      {"\x7F", "'"},
      {"caf\xC3\xA9 \xE2\x82\xAC"
       "5",
       "caf' '5"},                      // one apostrophe per character
      {"bad \xE9 byte", "bad ' byte"},  // a byte that is no UTF-8 sequence
      {"\n lead", "<br /> lead"},
      {"say \"hi\"", "say \"\"hi\"\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CleanCsvText(c.input), c.expected) << "input: " << c.input;
  }
}

struct PieceCase {
  const char* text;
  int n;
  const char* separator;
  const char* expected;
};

TEST(PieceOf, CountsPiecesFromOne) {
  const PieceCase cases[] = {
      {"Color/Red,Blue", 2, "/", "Red,Blue"},
      {"Red,Blue", 2, "/", "Red,Blue"},  // no separator: the whole text is the last piece
      {"a/b/c", 1, "/", "a"},
      {"a/b/c", 3, "/", "c"},
      {"a/b/c", 5, "/", "c"},  // fewer separators than asked: the last piece
      {"a/b/c", 0, "/", "a/b/c"},
      {"a/b/c", -1, "/", "a/b/c"},
      {"/x", 1, "/", ""},
      {"a//b", 2, "/", ""},
      {"\"1\",\"2\",\"3\"", 1, "\",\"", "\"1"},  // a line read back at quote comma quote
      {"\"1\",\"2\",\"3\"", 2, "\",\"", "2"},
      {"", 1, "/", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PieceOf(c.text, c.n, c.separator), c.expected) << "piece " << c.n << " of " << c.text;
  }
}

}  // namespace
}  // namespace quorb

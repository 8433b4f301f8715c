/*
 * Checks the small text helpers: integer parsing, line splitting, replacement, masking of secrets,
 * and writing control characters as escapes so that a value stays on one log line.
 */
#include "formats/text.h"

#include <gtest/gtest.h>

namespace quorb {
namespace {

TEST(ParseInteger, AcceptsOnlyDecimalIntegers) {
  struct Case {
    const char* text;
    std::optional<long long> expected;
  };
  const Case cases[] = {{"3", 3},
                        {" 12 ", 12},
                        {"-5", -5},
                        {"+7", 7},
                        {"", std::nullopt},
                        {"abc", std::nullopt},
                        {"1.5", std::nullopt},
                        {"3x", std::nullopt},
                        {"+-1", std::nullopt},
                        {"--1", std::nullopt},
                        {"99999999999999999999", std::nullopt}};
  // Surrounding spaces are trimmed and a single sign is allowed; a number past the range of long
  // long gives no value rather than a wrapped one.
  for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.expected) << c.text;
}

TEST(SplitLines, BreaksAtEveryKindOfLineEnd) {
  // \r\n counts as one break, and a lone \r or \n also counts as one; an empty text gives a single
  // empty line.
  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(SplitLines(""), (std::vector<std::string>{""}));
}

TEST(ReplaceAll, DoesNotRescanWhatItInserted) {
  // The inserted "aa" is not searched again, so three a's become six; an empty pattern leaves the
  // text unchanged.
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAll("x", "", "y"), "x");
}

// Every occurrence of every secret; one shorter than four characters would star every such run
// of letters and is left.
TEST(MaskSecrets, MasksEveryOccurrenceOfEveryLongEnoughSecret) {
  // Each match becomes exactly four stars whatever its length, so the six-character s3cret gives
  // ****, and "use" inside "user" is left alone.
  EXPECT_EQ(MaskSecrets("user=a password=s3cret; again s3cret, x", {"s3cret", "", "x", "use"}),
            "user=a password=****; again ****, x");
}

TEST(ShowControls, WritesOutEveryControlCharacterSoAValueStaysOnItsLine) {
  EXPECT_EQ(ShowControls("1\nFORGED LOG LINE"), "1\\nFORGED LOG LINE");
  // The length 9 keeps the embedded null byte in the string; a control character with no short
  // escape, DEL included, becomes \x followed by two lowercase hex digits.
  EXPECT_EQ(ShowControls(std::string("a\r\n\tb\x07\x7f\0c", 9)), "a\\r\\n\\tb\\x07\\x7f\\x00c");
  // Backslashes, quotes and bytes above 127 are ordinary text.
  EXPECT_EQ(ShowControls("C:\\ECM \"Jos\xc3\xa9\""), "C:\\ECM \"Jos\xc3\xa9\"");
}

TEST(ShownValue, CutsAHugeValue) {
  EXPECT_EQ(ShownValue("12\n"), "12\\n");
  // The shown part is the first 40 characters followed by "...".
  EXPECT_EQ(ShownValue(std::string(100000, '7')), std::string(40, '7') + "...");
}

}  // namespace
}  // namespace quorb

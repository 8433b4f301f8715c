/*
 * Checks that EscapeXMLText writes &, < and > as entities, turns quotes, control characters, DEL,
 * other punctuation and each byte above 127 into &apos;, and only then trims spaces at the ends.
 * It also checks that each ampersand adds four characters.
 */
#include "ecm/escape_xml_text.h"

#include <gtest/gtest.h>

namespace quorb {
namespace {

TEST(EscapeXMLText, CleansAndEscapes) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"Tom & Jerry", "Tom &amp; Jerry"},
      {"<b>", "&lt;b&gt;"},
      {"O'Brien", "O&apos;Brien"},
      {"say \"hi\"", "say &apos;hi&apos;"},
      {"a^b", "a&apos;b"},
      {"{|}", "&apos;&apos;&apos;"},
      {"line1\r\nline2", "line1&apos;&apos;line2"},
      {"  padded  ", "padded"},
      {"   ", ""},
      {" & ", "&amp;"},
      {"\tX\t", "&apos;X&apos;"},  // only spaces are trimmed, after cleaning
      {"Ren\xE9", "Ren&apos;"},
      {"Ren\xC3\xA9", "Ren&apos;&apos;"},
      {"\x7F", "&apos;"},
      {"#$%[\\]_`az!~ ", "#$%[\\]_`az!~"},
      {"&amp;", "&amp;amp;"},
  };
  // The two UTF-8 bytes of é give two &apos;, and an existing entity is escaped again.
  for (const auto& c : cases) EXPECT_EQ(EscapeXMLText(c.text), c.escaped) << c.text;
}

TEST(EscapeXMLText, EachAmpersandAddsFourCharacters) {
  const std::string base(334, 'o');
  // 334 o's, two ampersands of five characters each and four o's: 334 + 10 + 4 = 348.
  EXPECT_EQ(EscapeXMLText(base + "&&" + "ooo" + "o").size(), 348u);
  // Three ampersands and three o's: 334 + 15 + 3 = 352.
  EXPECT_EQ(EscapeXMLText(base + "&&&" + "ooo").size(), 352u);
}

}  // namespace
}  // namespace quorb

/*
 * Checks that IniFile::Parse and Get read values the way Windows ini files are read, through a
 * table of cases. Each case gives the text, the section and key to look up, and the expected
 * value, where nullopt means not found. Two further tests cover loading a missing file and a long
 * value.
 */
#include "shell/ini_file.h"

#include <gtest/gtest.h>

#include "shell/env.h"

namespace quorb {
namespace {

struct IniCase {
  // Used as the test name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* text;
  const char* section;
  const char* key;
  std::optional<std::string> expected;
};

// Makes gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const IniCase& c, std::ostream* os) {
  *os << c.name;
}

class IniFileTest : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniFileTest, ReadsLikeWindows) {
  const IniCase& c = GetParam();
  EXPECT_EQ(IniFile::Parse(c.text).Get(c.section, c.key), c.expected);
}

// Among the cases: a semicolon counts as a comment only at the start of a line, the first of two
// equal keys wins, and an indented line is a key of its own, not a continuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileTest,
    ::testing::Values(
        IniCase{"plain", "[General]\nQtyAvail=1,2,5\n", "General", "QtyAvail", "1,2,5"},
        IniCase{"key_case", "[general]\nqtyavail=7\n", "GENERAL", "QTYAVAIL", "7"},
        IniCase{"trimmed", "[General]\n  PrcLvl  =  2  \n", "General", "PrcLvl", "2"},
        IniCase{"inline_semicolon_kept", "[Database]\nDSN=x; UID=y\n", "Database", "DSN",
                "x; UID=y"},
        IniCase{"equals_in_value", "[Database]\nAPIKey=a=b==\n", "Database", "APIKey", "a=b=="},
        IniCase{"first_wins", "[General]\nPrcLvl=1\nPrcLvl=2\n", "General", "PrcLvl", "1"},
        IniCase{"comment_line", "[General]\n;PrcLvl=9\n", "General", "PrcLvl", std::nullopt},
        IniCase{"backslashes", "[ECM]\nPathToECM=C:\\ECM\\ecmproc.exe\n", "ECM", "PathToECM",
                "C:\\ECM\\ecmproc.exe"},
        IniCase{"bom_crlf", "\xEF\xBB\xBF[ECM]\r\nECMSwitches=-in -out\r\n", "ECM", "ECMSwitches",
                "-in -out"},
        IniCase{"other_section", "[A]\nk=1\n[B]\nk=2\n", "B", "k", "2"},
        IniCase{"indented_not_continuation", "[A]\nk=1\n  j=2\n", "A", "j", "2"},
        IniCase{"empty_value", "[A]\nk=\n", "A", "k", ""},
        IniCase{"missing_section", "[A]\nk=1\n", "B", "k", std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

// A missing file reads as an empty ini instead of throwing.
TEST(IniFileLoad, MissingFileReadsAsEmpty) {
  EXPECT_EQ(IniFile::Load(DefaultEnv(), "/nonexistent/Web.ini").Get("General", "PrcLvl"),
            std::nullopt);
}

TEST(IniFileLoad, LongValueIsKeptWhole) {
  const std::string value(5000, 'v');
  // The 5000-character value comes back whole, not cut short.
  EXPECT_EQ(IniFile::Parse("[A]\nk=" + value + "\n").Get("A", "k"), value);
}

}  // namespace
}  // namespace quorb

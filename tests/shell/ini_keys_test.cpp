/*
 * Checks IniProblems, which compares a parsed Web.ini with the keys from WebIniKeys and returns
 * one message per problem, in file order. Problems are unknown keys (with a close spelling
 * suggested), unknown sections (reported once), keys in the wrong section, repeated keys, and
 * values of the wrong kind. A last test checks that Entries and Sections keep the file's order and
 * spelling.
 */
#include "shell/ini_keys.h"

#include <gtest/gtest.h>

#include "shell/ini_file.h"
#include "shell/settings.h"

namespace quorb {
namespace {

struct IniCase {
  const char* name;
  const char* text;
  // The expected messages, in order; an empty list means the file has no problem.
  std::vector<std::string> problems;
};

void PrintTo(const IniCase& c, std::ostream* os) {
  *os << c.name;
}

class IniProblemsOfWebIni : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniProblemsOfWebIni, NamesEachProblemInFileOrder) {
  const IniCase& c = GetParam();
  // Vector equality makes the order and the count of messages matter.
  EXPECT_EQ(IniProblems(IniFile::Parse(c.text), WebIniKeys()), c.problems);
}

// Known keys match in any case, empty values pass, and "::1" and "[::1]:25" pass as hosts. A typo
// message never shows the value. Keys under an unknown section are not reported one by one. A
// repeat of a section that differs only in case is not reported again. A repeated key is named
// with its later spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniProblemsOfWebIni,
    ::testing::Values(
        IniCase{"known_keys_in_any_case_and_good_values",
                "; [Comment]\r\n[database]\r\nhost=shop-1.example.com:8080\r\nSFTPPORT=2222\r\n"
                "devHost=::1\r\nPassword=\r\n[Notifications]\r\nEmailHost=[::1]:25\r\n"
                "Enabled=1\r\n[General]\r\nThreshold=\r\nArchiveDays=-1\r\n",
                {}},
        IniCase{"typos_of_keys_named_with_the_key_meant_and_no_value_shown",
                "[Database]\nPasword=s3cret-value\nSFTPPrt=22\nFooBar=1\n",
                {"[Database] Pasword is not a key this program reads; did you mean Password?",
                 "[Database] SFTPPrt is not a key this program reads; did you mean SFTPPort?",
                 "[Database] FooBar is not a key this program reads"}},
        IniCase{"unknown_sections_reported_once_without_their_keys",
                "[Databse]\nHost=x\nUser=y\n[Mail]\n[databse]\n",
                {"section [Databse] is not read by this program; did you mean [Database]?",
                 "section [Mail] is not read by this program"}},
        IniCase{"a_key_in_the_wrong_section",
                "[General]\nHost=shop.example.com\n",
                {"[General] Host is not a key this program reads; it belongs in [Database]"}},
        IniCase{"a_key_given_twice",
                "[ECM]\nPathToECM=/opt/ecm/ecmproc.exe\npathtoecm=/tmp/other.exe\n",
                {"[ECM] pathtoecm is given more than once; only the first counts"}},
        IniCase{"values_not_of_their_kind",
                "[Database]\nSFTPPort=22x\ndevSFTPPort=70000\nHost=http://shop.example.com/\n"
                "[Notifications]\nEnabled=yes\nNotifyHours=two\n[General]\nInitUDF=2\n",
                {"[Database] SFTPPort = \"22x\" is not a port number (1 to 65535)",
                 "[Database] devSFTPPort = \"70000\" is not a port number (1 to 65535)",
                 "[Database] Host = \"http://shop.example.com/\" is not a host name or address "
                 "(such as shop.example.com or 192.0.2.10, with :port when needed; no http:// "
                 "and no path)",
                 "[Notifications] Enabled = \"yes\" is not 0 (off) or 1 (on)",
                 "[Notifications] NotifyHours = \"two\" is not a whole number",
                 "[General] InitUDF = \"2\" is not 0 (off) or 1 (on)"}}));

TEST(IniFileEntries, KeepTheFileOrderAndSpelling) {
  const IniFile ini = IniFile::Parse("[A]\nkey = 1\n[ b ]\n[a]\nKEY=2\n");
  // The empty section " b " adds no entry, while the repeated key does appear as an entry.
  ASSERT_EQ(ini.Entries().size(), 2u);
  EXPECT_EQ(ini.Entries()[1].section, "a");
  // Entries keep the spelling "a" and "KEY" even though lookups ignore case.
  EXPECT_EQ(ini.Entries()[1].key, "KEY");
  EXPECT_EQ(ini.Entries()[1].value, "2");
  // "[a]" matches "A", so it is not listed again, and " b " is trimmed to "b".
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"A", "b"}));
  // The later entry does not change what Get returns.
  EXPECT_EQ(ini.Get("A", "key"), "1");  // the first still counts
}

}  // namespace
}  // namespace quorb

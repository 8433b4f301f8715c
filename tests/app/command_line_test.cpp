/*
 * Tests ParseCommandLine on argument lists, then checks the parsed context, the request flags, the
 * messages about bad values and the arguments it ignored. A table of cases covers subsidiary
 * numbers, import and export, EDI modes and /init. Each case sets only the fields its arguments
 * change. Separate tests cover the plain flag switches, the registry runs, /CHECK with its
 * optional mail value, and /DRYRUN with its orders file and DryRunRefusal.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/dry_run.h"

namespace quorb {
namespace {

// One parse case whose defaults describe an empty command line: no subsidiary (-1), differences
// sent, no flag set, no messages and nothing ignored.
struct CommandLineCase {
  const char* name;
  std::vector<std::string> args;
  // Expected outcome.
  int sbs_no = -1;
  int alt_sbs_no = -1;
  bool import = false;
  bool export_ = false;
  bool store_ship = false;
  bool drop_ship = false;
  bool dynamic = false;
  // Only the init case turns this off: /init is expected to clear SendDifferences.
  bool send_differences = true;
  std::vector<std::string> messages = {};
  // Arguments that matched nothing, trimmed of blanks and kept in the order given, e.g. " /EXPROT
  // " appears as "/EXPROT".
  std::vector<std::string> ignored = {};
};

// gtest finds this by argument-dependent lookup and prints a failing case by its name instead of
// its raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
  *os << c.name;
}

class ParseCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(ParseCommandLineTest, AppliesEveryMatchingSwitch) {
  const CommandLineCase& c = GetParam();
  const CommandLine cl = ParseCommandLine(c.args);
  EXPECT_EQ(cl.ctx.SbsNo, c.sbs_no);
  EXPECT_EQ(cl.ctx.AltSbsNo, c.alt_sbs_no);
  EXPECT_EQ(cl.import_requested, c.import);
  EXPECT_EQ(cl.export_requested, c.export_);
  // AutoRun is expected exactly when an import or an export is requested, so the table needs no
  // column of its own for it.
  EXPECT_EQ(cl.ctx.AutoRun, c.import || c.export_);
  EXPECT_EQ(cl.ctx.EdiStoreShip, c.store_ship);
  EXPECT_EQ(cl.ctx.EdiDropShip, c.drop_ship);
  EXPECT_EQ(cl.ctx.EdiDynamic, c.dynamic);
  EXPECT_EQ(cl.ctx.SendDifferences, c.send_differences);
  EXPECT_EQ(cl.messages, c.messages);
  EXPECT_EQ(cl.ignored, c.ignored);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLineTest,
    ::testing::Values(
        CommandLineCase{.name = "none", .args = {}},
        CommandLineCase{
            .name = "export", .args = {"/SBSNO", "1", "/EXPORT"}, .sbs_no = 1, .export_ = true},
        CommandLineCase{.name = "lower_case_and_blanks",
                        .args = {" /sbsno ", " 3 ", "/export"},
                        .sbs_no = 3,
                        .export_ = true},
        CommandLineCase{.name = "missing_value",
                        .args = {"/IMPORT", "/SBSNO"},
                        .import = true,
                        .messages = {"Invalid option for /SbsNo parameter: '' is not a valid "
                                     "integer value"}},
        CommandLineCase{.name = "bad_value",
                        .args = {"/SBSNO", "abc", "/ALTSBSNO", "x"},
                        .messages = {"Invalid option for /SbsNo parameter: 'abc' is not a "
                                     "valid integer value",
                                     "Invalid option for /ALTSbsNo parameter: 'x' is not a valid "
                                     "integer value"}},
        CommandLineCase{.name = "value_is_a_switch",
                        .args = {"/SBSNO", "/EXPORT"},
                        .export_ = true,
                        .messages = {"Invalid option for /SbsNo parameter: '/EXPORT' is not a "
                                     "valid integer value"}},
        CommandLineCase{
            .name = "joined_value_matches_nothing", .args = {"/SBSNO=3"}, .ignored = {"/SBSNO=3"}},
        CommandLineCase{.name = "unknown_ignored",
                        .args = {"/FOO", "bar", "/SBSNO", "2", " /EXPROT "},
                        .sbs_no = 2,
                        .ignored = {"/FOO", "bar", "/EXPROT"}},
        CommandLineCase{.name = "edi_storeship", .args = {"/EDI", "storeship"}, .store_ship = true},
        CommandLineCase{.name = "edi_dropship", .args = {"/edi", " DropShip "}, .drop_ship = true},
        CommandLineCase{.name = "edi_other_word", .args = {"/EDI", "STORE"}},
        CommandLineCase{.name = "dynamic_two_subsidiaries",
                        .args = {"/SBSNO", "2", "/ALTSBSNO", "5", "/EDI", "DYNAMIC", "/IMPORT"},
                        .sbs_no = 2,
                        .alt_sbs_no = 5,
                        .import = true,
                        .dynamic = true},
        CommandLineCase{.name = "import_and_export",
                        .args = {"/EXPORT", "/SBSNO", "1", "/IMPORT"},
                        .sbs_no = 1,
                        .import = true,
                        .export_ = true},
        CommandLineCase{.name = "init", .args = {"/init"}, .send_differences = false}),
    [](const auto& test) { return std::string(test.param.name); });

// These switches set flags only: none of them makes the run unattended, and help and version each
// set their own request.
TEST(ParseCommandLine, SimpleSwitches) {
  const CommandLine cl = ParseCommandLine(
      {"/WHOLESALE", "/NOLOOKUP", "/REGISTRY", "/DEV", "/ASINVOICE", "/ALLCUSTOMERS"});
  EXPECT_TRUE(cl.ctx.Wholesale);
  EXPECT_TRUE(cl.ctx.NoLookup);
  EXPECT_TRUE(cl.ctx.Registry);
  EXPECT_TRUE(cl.ctx.DevMode);
  EXPECT_TRUE(cl.ctx.AsInvoice);
  EXPECT_TRUE(cl.ctx.AllCustomers);
  EXPECT_FALSE(cl.ctx.AutoRun);
  EXPECT_TRUE(ParseCommandLine({"/?"}).help_requested);
  EXPECT_TRUE(ParseCommandLine({"--help"}).help_requested);
  EXPECT_TRUE(ParseCommandLine({"--version"}).version_requested);
}

TEST(ParseCommandLine, RegistryRunsAreUnattendedAndNotIgnored) {
  const CommandLine cl =
      ParseCommandLine({"/importregistrycustomers", "/IMPORTREGISTRIES", "/EXPORTREGISTRYCUSTOMERS",
                        "/EXPORTREGISTRIES", "/EXPORTREGISTRY"});
  // Any registry import or export makes the run unattended, like /IMPORT and /EXPORT.
  EXPECT_TRUE(cl.ctx.AutoRun);
  EXPECT_TRUE(cl.import_registry_customers);
  EXPECT_TRUE(cl.import_registries);
  EXPECT_TRUE(cl.export_registry_customers);
  EXPECT_TRUE(cl.export_registries);
  // Switches are matched whole: /EXPORTREGISTRY is a prefix of two known switches, yet it matches
  // neither and is reported as ignored.
  EXPECT_EQ(cl.ignored, std::vector<std::string>{"/EXPORTREGISTRY"});
}

TEST(ParseCommandLine, CheckTakesMailOnlyAsItsOwnValue) {
  const CommandLine plain = ParseCommandLine({"/check", "/SBSNO", "2"});
  EXPECT_TRUE(plain.check_requested);
  EXPECT_FALSE(plain.check_mail);
  // /CHECK alone is not an unattended run, and the subsidiary number after it is not taken as its
  // value.
  EXPECT_FALSE(plain.ctx.AutoRun);
  EXPECT_TRUE(plain.ignored.empty());

  // "mail" right after /CHECK, in lower case here, is taken as its value and so is not listed as
  // ignored.
  const CommandLine mail = ParseCommandLine({"/SBSNO", "2", "/CHECK", "mail"});
  EXPECT_TRUE(mail.check_mail);
  EXPECT_TRUE(mail.ignored.empty());

  // Anything else after /CHECK is an argument of its own, and MAIL alone means nothing.
  const CommandLine other = ParseCommandLine({"/CHECK", "MALE", "MAIL"});
  EXPECT_FALSE(other.check_mail);
  EXPECT_EQ(other.ignored, (std::vector<std::string>{"MALE", "MAIL"}));
}

// /DRYRUN takes the next argument as the orders file only when it matches no switch; a
// dry run of anything but /EXPORT and /IMPORT, or an orders file without /IMPORT, is refused.
TEST(ParseCommandLine, DryRunAndItsOrdersFile) {
  // refused tells whether DryRunRefusal is expected to give a non-empty reason.
  struct Case {
    std::vector<std::string> args;
    std::string orders_file;
    std::vector<std::string> ignored;
    bool refused;
  };
  // In order: an export dry run; an import whose trimmed orders file is the next argument; an
  // extra argument after /EXPORT that is ignored, not taken as the file; an orders file with
  // /EXPORT; /DRYRUN with no run; and an import joined by a registry import.
  for (const Case& c : std::vector<Case>{
           {{"/SBSNO", "1", "/dryrun", "/EXPORT"}, "", {}, false},
           {{"/SBSNO", "1", "/IMPORT", "/DRYRUN", " saved.csv ", "/NOLOOKUP"},
            "saved.csv",
            {},
            false},
           {{"/SBSNO", "1", "/DRYRUN", "/EXPORT", "extra"}, "", {"extra"}, false},
           {{"/SBSNO", "1", "/DRYRUN", "saved.csv", "/EXPORT"}, "saved.csv", {}, true},
           {{"/SBSNO", "1", "/DRYRUN"}, "", {}, true},
           {{"/SBSNO", "1", "/DRYRUN", "/IMPORT", "/IMPORTREGISTRIES"}, "", {}, true},
       }) {
    // Adds the argument list to every failure inside this iteration, so the failing case can be
    // told apart.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CommandLine cl = ParseCommandLine(c.args);
    EXPECT_TRUE(cl.ctx.DryRun);
    EXPECT_EQ(cl.dry_run_orders_file, c.orders_file);
    EXPECT_EQ(cl.ignored, c.ignored);
    // The refusal text is streamed after a mismatch, so the reason it gave shows in the failure.
    EXPECT_EQ(!DryRunRefusal(cl).empty(), c.refused) << DryRunRefusal(cl);
  }
  // Without /DRYRUN the flag stays off, and DryRunRefusal gives an empty string when no dry run
  // was asked for.
  EXPECT_FALSE(ParseCommandLine({"/EXPORT"}).ctx.DryRun);
  EXPECT_EQ(DryRunRefusal(ParseCommandLine({"/SBSNO", "1"})), "");
}

}  // namespace
}  // namespace quorb

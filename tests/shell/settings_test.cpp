/*
 * Checks that LoadSettings reads Web.ini into a Settings value. A missing file yields every
 * default, and section and key names match in any case. Integer and true/false settings fall back
 * to their defaults on text that is not a number, while text settings are kept as written.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include "support/test_env.h"

namespace quorb {
namespace {

using testing::TempDir;
using testing::WriteText;

TEST(LoadSettings, NoFileGivesEveryDefault) {
  TempDir dir;
  const Settings s = LoadSettings(DefaultEnv(), dir / "Web.ini");
  // Equality with a default-built Settings shows that a missing file changes no field.
  EXPECT_EQ(s, Settings{});
  EXPECT_EQ(s.QtyAvail, "Company");
  EXPECT_EQ(s.SoPrefix, "WEB");
  EXPECT_EQ(s.SellFromStore, "001");
  EXPECT_EQ(s.ECMSwitches, "-in");
  EXPECT_TRUE(s.InitUDF);
  EXPECT_TRUE(s.SetCustomerImport);
  EXPECT_FALSE(s.Enabled);
  EXPECT_EQ(s.EmailPort, 21);
  EXPECT_EQ(s.NotifyHours, 0);
  EXPECT_EQ(s.ReconcileMinutes, 30);
}

TEST(LoadSettings, ReadsTypesAndFallsBackOnBadNumbers) {
  TempDir dir;
  // Section and key names are written in mixed case on purpose.
  WriteText(dir / "Web.ini",
            "[general]\r\n"
            "initudf=yes\r\n"
            "SETCUSTOMERIMPORT=0\r\n"
            "QtyAvail=1,2,5\r\n"
            "Threshold=abc\r\n"
            "[ECM]\r\n"
            "ReconcileMinutes=45\r\n"
            "[Database]\r\n"
            "DEVHOST=dev.example\r\n"
            "Password=p;w=d\r\n"
            "[Notifications]\r\n"
            "Enabled=1\r\n"
            "NotifyHours=two\r\n");
  const Settings s = LoadSettings(DefaultEnv(), dir / "Web.ini");
  EXPECT_TRUE(s.InitUDF);             // "yes" is not a number: the default
  EXPECT_FALSE(s.SetCustomerImport);  // 0 is false
  EXPECT_EQ(s.QtyAvail, "1,2,5");
  EXPECT_EQ(s.Threshold, "abc");  // text: its reader converts it
  EXPECT_EQ(s.ReconcileMinutes, 45);
  EXPECT_EQ(s.devHost, "dev.example");
  // The semicolon and equals sign stay part of the value.
  EXPECT_EQ(s.Password, "p;w=d");
  EXPECT_TRUE(s.Enabled);
  // "two" is not a number, so the default 0 stays.
  EXPECT_EQ(s.NotifyHours, 0);
  EXPECT_EQ(s.EmailPort, 21);  // missing: 21
}

TEST(LoadSettings, AnyNonZeroIntegerIsTrue) {
  TempDir dir;
  // -3 is non-zero, so Enabled reads as true.
  WriteText(dir / "Web.ini", "[Notifications]\nEnabled=-3\nEmailPort=2525\n");
  const Settings s = LoadSettings(DefaultEnv(), dir / "Web.ini");
  EXPECT_TRUE(s.Enabled);
  EXPECT_EQ(s.EmailPort, 2525);
}

}  // namespace
}  // namespace quorb

/*
 * Checks that MinutesBefore steps back across day, month and year ends and across February in leap
 * and common years, and steps forward for a negative count. It also checks that ParseLedgerTime
 * accepts only the exact text LedgerTime prints.
 */
#include "ledger/ledger_time.h"

#include <gtest/gtest.h>

namespace quorb {
namespace {

TEST(LedgerTime, MovesBackAcrossDaysMonthsAndYears) {
  const struct {
    LocalTime from;
    long long minutes;
    const char* expected;
  } cases[] = {
      {{2024, 3, 15, 14, 35, 9, 42}, 30, "2024-03-15 14:05:09"},
      {{2024, 3, 1, 0, 10, 0, 0}, 20, "2024-02-29 23:50:00"},  // a leap year
      {{2023, 3, 1, 0, 10, 0, 0}, 20, "2023-02-28 23:50:00"},
      {{2024, 1, 1, 0, 0, 5, 0}, 1, "2023-12-31 23:59:05"},
      {{2024, 3, 15, 14, 5, 9, 0}, 7 * 24 * 60, "2024-03-08 14:05:09"},
      {{2024, 3, 15, 14, 5, 9, 0}, -60, "2024-03-15 15:05:09"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const LocalTime before = MinutesBefore(c.from, c.minutes);
    EXPECT_EQ(LedgerTime(before), c.expected);
    // Each case must round-trip: MinutesBetween(before, from) returns the count given. For -60 the
    // result lies an hour after from, and the difference comes back as -60.
    EXPECT_EQ(MinutesBetween(before, c.from), c.minutes);
  }
}

TEST(LedgerTime, ReadsItsOwnTextOnly) {
  const auto t = ParseLedgerTime("2024-02-29 23:50:07");
  ASSERT_TRUE(t);
  EXPECT_EQ(LedgerTime(*t), "2024-02-29 23:50:07");
  for (const char* text : {"", "2024-02-29 23:50", "2024-13-01 00:00:00", "2024-02-29T23:50:07",
                           "2024-02-29 24:00:00", "２024-02-29 23:50:07"}) {
    EXPECT_FALSE(ParseLedgerTime(text)) << text;
  }
}

}  // namespace
}  // namespace quorb

// Times in the hand-off ledger: the local wall-clock time of the Env's clock, kept as text that
// sorts as it reads ("2024-03-15 14:05:09"), and the minute arithmetic the ledger's questions
// need ("taken more than 30 minutes ago", "received in the last 7 days"). The clock has no
// time zone: across a change to or from summer time an age is off by that hour.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/local_time.h"

namespace quorb {

// "YYYY-MM-DD HH:NN:SS".
std::string LedgerTime(const LocalTime& t);
// The time a LedgerTime text names; nullopt for any other text.
std::optional<LocalTime> ParseLedgerTime(std::string_view text);
// `t` moved back by `minutes` (milliseconds dropped), across days, months and years.
LocalTime MinutesBefore(const LocalTime& t, long long minutes);
// Whole minutes from `from` to `to` (negative when `to` comes first).
long long MinutesBetween(const LocalTime& from, const LocalTime& to);

}  // namespace quorb

/*
 * Classifies ledger entries into a Standing and renders them as text. StandingOf checks the steps
 * from the last one back, using IsStuck for pending orders. ReconcileReport runs each entry
 * through StandingOf once to build its table row, a count per standing and, for stuck orders, the
 * StuckLine. Values from the ledger go through ShownValue or ShowControls before they are written.
 */
#include "ledger/hand_off_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "formats/text.h"
#include "ledger/ledger_time.h"

namespace quorb {

namespace {

// "03/15/2024 14:05:09" of a ledger time (the text as it is when it is not one).
std::string FullTime(const std::string& ledger_time) {
  const auto t = ParseLedgerTime(ledger_time);
  return t ? FormatAlertTime(*t) : ledger_time;
}

// "03/15 14:05" of a ledger time, "-" for a step not reached.
std::string ShortTime(const std::string& ledger_time) {
  const auto t = ParseLedgerTime(ledger_time);
  // Text that is not a ledger time is shown as it is.
  if (!t) return ledger_time.empty() ? "-" : ledger_time;
  return fmt::format("{:02}/{:02} {:02}:{:02}", t->month, t->day, t->hour, t->minute);
}

std::string StandingText(const LedgerEntry& e, Standing standing) {
  switch (standing) {
    case Standing::kCompleted:
      return "completed on the store";
    case Standing::kInBackOffice:
      return "in the back office";
    case Standing::kStuck:
      return e.taken_at.empty() ? "STUCK: dropped, not taken by ECM"
                                : "STUCK: taken by ECM, not in the back office";
    case Standing::kWithEcm:
      return e.taken_at.empty() ? "dropped for ECM" : "taken by ECM";
    case Standing::kSkipped:
      // The reason is escaped so that a line break in it cannot start a row of its own.
      return "skipped: " + ShowControls(e.skipped);
    case Standing::kReceived:
      // kReceived falls through to the return below, so every path returns a text.
      break;
  }
  return "received";
}

// The count line's names, in the order of Standing.
constexpr std::array<const char*, 6> kCountNames = {
    "completed on the store", "in the back office", "stuck", "with ECM", "skipped", "received only",
};

}  // namespace

bool IsStuck(const LedgerEntry& entry, const LocalTime& now, int stuck_minutes) {
  // An order is stuck only when its hand-off is strictly earlier than now minus `stuck_minutes`:
  // with now 14:45 and 30 minutes the cut is 14:15, so a document taken at 14:05 is stuck and one
  // taken at 14:15 is not. The texts are compared, so this holds as long as ledger times sort as
  // text the way they do in time.
  return entry.Pending() && entry.HandOffAt() < LedgerTime(MinutesBefore(now, stuck_minutes));
}

Standing StandingOf(const LedgerEntry& e, const LocalTime& now, int stuck_minutes) {
  // Checks run from the furthest step back: a completed order is never stuck, and a dropped order
  // counts as with ECM even if a skip reason remains.
  if (!e.completed_at.empty()) return Standing::kCompleted;
  if (!e.in_back_office_at.empty()) return Standing::kInBackOffice;
  if (IsStuck(e, now, stuck_minutes)) return Standing::kStuck;
  if (!e.dropped_at.empty()) return Standing::kWithEcm;
  if (!e.skipped.empty()) return Standing::kSkipped;
  return Standing::kReceived;
}

std::string StuckLine(const LedgerEntry& e, const LocalTime& now) {
  const std::string document =
      std::string(DocumentName(e.document.value_or(HandOffDocument::kSalesOrder))) + " " +
      ShownValue(e.doc_sid) + " (" +
      ShownValue(std::filesystem::path(e.document_file).filename().string()) + ")";
  const auto since = ParseLedgerTime(e.HandOffAt());
  const std::string ago =
      since ? std::to_string(MinutesBetween(*since, now)) + " minutes ago" : "at an unknown time";
  const std::string head = "Order " + ShownValue(e.order_number) + ": " + document;
  if (e.taken_at.empty()) {
    return head + " was dropped for ECM at " + FullTime(e.dropped_at) + ", " + ago +
           ", and ECM has not taken it.";
  }
  return head + " was taken by ECM at " + FullTime(e.taken_at) + ", " + ago +
         ", and is not in the back office.";
}

std::string ReconcileReport(const std::vector<LedgerEntry>& entries, const ReconcileView& view) {
  // The start is days times 1440 minutes in long long before now, so 7 days gives 10080 minutes.
  std::string text = fmt::format(
      "Hand-offs of subsidiary {}: the orders received since {} (the last {} day{}).\n"
      "Stuck: handed to ECM more than {} minutes ago and not in the back office.\n",
      view.sbs_no, FormatAlertTime(MinutesBefore(view.now, view.days * 24LL * 60)), view.days,
      view.days == 1 ? "" : "s", view.stuck_minutes);
  if (entries.empty()) return text + "\nNo order was received in that time.\n";

  // 5 is the width of the heading "Order", so the column never gets narrower than its title.
  size_t width = 5;
  for (const LedgerEntry& e : entries) width = std::max(width, ShownValue(e.order_number).size());
  const auto row = [&](const std::string& order, const std::array<std::string, 5>& times,
                       const std::string& standing) {
    std::string line = fmt::format("{:<{}}", order, width);
    // 11 fits both "Back office" and a short time such as "03/15 14:05".
    for (const std::string& time : times) line += fmt::format("  {:<11}", time);
    return line + "  " + standing + "\n";
  };
  text += "\n" + row("Order", {"Received", "Dropped", "Taken", "Back office", "Completed"},
                     "Where it stands");
  std::array<int, kCountNames.size()> counts{};
  std::string stuck;
  for (const LedgerEntry& e : entries) {
    const Standing standing = StandingOf(e, view.now, view.stuck_minutes);
    // Standing values index `counts` and kCountNames directly, so the two must keep the same
    // order.
    ++counts[static_cast<size_t>(standing)];
    if (standing == Standing::kStuck) stuck += "  " + StuckLine(e, view.now) + "\n";
    text += row(ShownValue(e.order_number),
                {ShortTime(e.received_at), ShortTime(e.dropped_at), ShortTime(e.taken_at),
                 ShortTime(e.in_back_office_at), ShortTime(e.completed_at)},
                StandingText(e, standing));
  }
  text += fmt::format("\n{} order{}:", entries.size(), entries.size() == 1 ? "" : "s");
  const char* separator = " ";
  for (size_t i = 0; i < counts.size(); ++i) {
    // Standings with no order are left out: two in the back office and one stuck give "3 orders: 2
    // in the back office, 1 stuck."
    if (counts[i] == 0) continue;
    text += fmt::format("{}{} {}", separator, counts[i], kCountNames[i]);
    separator = ", ";
  }
  text += ".\n";
  if (stuck.empty()) return text + "No order is stuck.\n";
  return text + "Stuck orders:\n" + stuck;
}

}  // namespace quorb

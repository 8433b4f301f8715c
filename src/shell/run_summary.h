// The figures of one run for the people who run it: how many items were sent, confirmed or
// skipped and why, how many orders were new or refused, how each customer was matched. A run
// counts into it as it goes and ends by logging the figures and keeping them as
// "Archive/<run> - <timestamp> - summary.json". Nothing here reaches the peers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorb {

class RunSummary {
 public:
  // Starts the figures of a run afresh, e.g. "Items" for the item export. A run started by
  // another (the customer import of an order import) counts into the same figures.
  void Begin(std::string_view run_name);
  const std::string& RunName() const { return run_name_; }
  bool Empty() const { return run_name_.empty(); }
  // Set once the summary has been logged and kept, so a run that fails after that does not
  // end it twice.
  bool Ended() const { return ended_; }
  void MarkEnded() { ended_ = true; }

  // Adds `n` to the figure named `label` ("items sent"); figures keep the order in which
  // they were first counted.
  void Add(std::string_view label, std::int64_t n = 1);
  // Makes sure a figure shows, with 0 when nothing was counted.
  void Show(std::string_view label) { Add(label, 0); }
  std::int64_t Get(std::string_view label) const;

  // "Summary of <run>:" and one indented line per figure, then the exit status.
  std::vector<std::string> Lines(int exit_status) const;
  // The lines joined by CR LF, as an alert carries them.
  std::string Text(int exit_status) const;
  // {"run": ..., "exit_status": n, "figures": {"items_sent": 3, ...}}
  std::string Json(int exit_status) const;

 private:
  std::string run_name_;
  bool ended_ = false;
  std::vector<std::pair<std::string, std::int64_t>> figures_;
};

// A figure's label as a JSON key: lower case, every run of other characters one "_".
std::string SummaryKey(std::string_view label);

}  // namespace quorb

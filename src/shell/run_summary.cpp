/*
 * Keeps a run's figures as label and count pairs in the order first counted, found by linear
 * search. It renders them as indented text lines or as JSON whose keys SummaryKey derives from the
 * labels. Begin resets the name, the figures and the ended flag together.
 */
#include "shell/run_summary.h"

#include <cctype>

namespace quorb {

void RunSummary::Begin(std::string_view run_name) {
  run_name_ = run_name;
  ended_ = false;
  figures_.clear();
}

void RunSummary::Add(std::string_view label, std::int64_t n) {
  // A label seen before adds to its figure instead of adding a second entry.
  for (auto& [name, value] : figures_) {
    if (name == label) {
      value += n;
      return;
    }
  }
  figures_.emplace_back(std::string(label), n);
}

std::int64_t RunSummary::Get(std::string_view label) const {
  for (const auto& [name, value] : figures_) {
    if (name == label) return value;
  }
  // An unknown label reads as 0, the same as one only shown.
  return 0;
}

std::vector<std::string> RunSummary::Lines(int exit_status) const {
  std::vector<std::string> lines{"Summary of " + run_name_ + ":"};
  for (const auto& [name, value] : figures_) {
    lines.push_back("  " + name + ": " + std::to_string(value));
  }
  lines.push_back("  exit status: " + std::to_string(exit_status));
  return lines;
}

std::string RunSummary::Text(int exit_status) const {
  std::string text;
  // Lines are joined with no CR LF after the last one.
  for (const std::string& line : Lines(exit_status)) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

std::string SummaryKey(std::string_view label) {
  std::string key;
  bool gap = false;
  for (const char c : label) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      // An underscore is written only between kept characters, so leading and trailing symbols
      // vanish: " Items sent (new)" gives "items_sent_new".
      if (gap && !key.empty()) key += '_';
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      gap = false;
    } else {
      gap = true;
    }
  }
  return key;
}

std::string RunSummary::Json(int exit_status) const {
  // Run names are this program's own words, and labels become plain keys: nothing to escape.
  std::string json = "{\n  \"run\": \"" + run_name_ +
                     "\",\n  \"exit_status\": " + std::to_string(exit_status) +
                     ",\n  \"figures\": {";
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    json += (i == 0 ? "\n    \"" : ",\n    \"") + SummaryKey(figures_[i].first) +
            "\": " + std::to_string(figures_[i].second);
  }
  // With no figures, the object closes at once as "figures": {}.
  json += figures_.empty() ? "}\n}\n" : "\n  }\n}\n";
  return json;
}

}  // namespace quorb

/*
 * Writes each check line to out_ at once, flushed and with secrets masked; Fail also counts the
 * failure and repeats the line on err_. checks_ counts OK and FAIL lines, while SKIP lines and
 * notes are left out of it.
 */
#include "app/check_report.h"

#include <fmt/format.h>

#include "formats/text.h"

namespace quorb {

namespace {

// A message of several lines (a database driver's, say) on one line, so that each check
// stays one line.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const std::string& part : SplitLines(text)) {
    // Blank parts are dropped and the rest are joined by single spaces, so "a\n  b\n\n" becomes "a
    // b".
    if (const std::string trimmed = Trim(part); !trimmed.empty()) {
      line += (line.empty() ? "" : " ") + trimmed;
    }
  }
  return line;
}

}  // namespace

void CheckReport::AddSecret(const std::string& secret) {
  if (!secret.empty()) secrets_.push_back(secret);
}

void CheckReport::Fail(const std::string& subject, const std::string& text) {
  ++failures_;
  Line("FAIL", subject, text);
  // Masking is applied to the whole formatted line, so a secret inside either the subject or the
  // message is hidden.
  std::fputs(Masked(fmt::format("FAIL  {}: {}\n", subject, OneLine(text))).c_str(), err_);
}

void CheckReport::Note(const std::string& text) {
  std::fputs(Masked(text + "\n").c_str(), out_);
  std::fflush(out_);
}

void CheckReport::Line(const char* outcome, const std::string& subject, const std::string& text) {
  // A skipped check is printed but does not count toward Checks().
  if (std::string_view(outcome) != "SKIP") ++checks_;
  std::fputs(Masked(fmt::format("{:<6}{}: {}\n", outcome, subject, OneLine(text))).c_str(), out_);
  std::fflush(out_);
}

std::string CheckReport::Masked(std::string text) const {
  return MaskSecrets(text, secrets_);
}

}  // namespace quorb

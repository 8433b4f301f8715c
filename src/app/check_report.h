// The lines of the configuration check as they are made: one per check, "OK", "FAIL" or
// "SKIP" (not checked, and why), the subject and what was found or what to fix. Every line
// goes to standard output as soon as it is known, a failing one to standard error as well.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace quorb {

class CheckReport {
 public:
  CheckReport(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  // Values replaced by "****" in every line, however a message came to carry one.
  void AddSecret(const std::string& secret);

  void Ok(const std::string& subject, const std::string& text) { Line("OK", subject, text); }
  void Fail(const std::string& subject, const std::string& text);
  void Skip(const std::string& subject, const std::string& text) { Line("SKIP", subject, text); }
  // A line that is no check: the heading and the verdict.
  void Note(const std::string& text);

  int Checks() const { return checks_; }
  int Failures() const { return failures_; }

 private:
  void Line(const char* outcome, const std::string& subject, const std::string& text);
  std::string Masked(std::string text) const;

  std::FILE* out_;
  std::FILE* err_;
  std::vector<std::string> secrets_;
  int checks_ = 0;
  int failures_ = 0;
};

}  // namespace quorb

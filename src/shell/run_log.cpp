/*
 * Every writer funnels into Add, which stamps, escapes and masks each line, appends it to text_
 * under one mutex and then notifies the listeners. The readers, saving, secrets and listener
 * setters take the same mutex, so the residency alert's thread and the run's thread can log side
 * by side.
 */
#include "shell/run_log.h"

#include "formats/text.h"
#include "shell/env.h"

namespace quorb {

void RunLog::AddLogLine(std::string_view message) {
  // The single message is viewed as a one-element span, without copying it.
  Add({&message, 1});
}

void RunLog::AddErrorLine(std::string_view message) {
  Add({&message, 1}, true);
}

void RunLog::AddLogText(std::string_view text) {
  // The split lines must outlive parts, which only views them.
  const std::vector<std::string> lines = SplitLines(text);
  const std::vector<std::string_view> parts(lines.begin(), lines.end());
  Add(parts);
}

void RunLog::Add(std::span<const std::string_view> parts, bool error) {
  // The clock is read before locking, keeping the system call outside the critical section.
  const LocalTime now = env_.Now();
  std::lock_guard lock(mutex_);
  // Lines come many to a millisecond in a large export: their stamp is made once.
  if (now != stamp_time_ || stamp_.empty()) {
    stamp_time_ = now;
    stamp_ = FormatLogTime(now);
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string line;
    // Only the first part gets the stamp; the lines after it are stored bare.
    if (i == 0) {
      line.reserve(stamp_.size() + 1 + parts[i].size());
      (line += stamp_) += ' ';
    }
    line += ShowControls(parts[i]);
    // Secrets are replaced one after another, each in the already masked line.
    for (const std::string& secret : secrets_) {
      if (line.find(secret) != std::string::npos) line = ReplaceAll(line, secret, "****");
    }
    (text_ += line) += "\r\n";
    // Listeners run with the mutex held, so they must not call back into this log.
    if (listener_) listener_(line);
    if (error && error_listener_) error_listener_(line);
  }
}

void RunLog::SaveTo(const std::filesystem::path& path) const {
  std::lock_guard lock(mutex_);
  env_.WriteFileAtomic(path, text_, FileAccess::kOwnerOnly);
}

std::vector<std::string> RunLog::Lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  // Every stored line ends in CR LF, so each search finds one: "a\r\nb\r\n" gives "a" and "b".
  for (std::size_t start = 0; start < text_.size();) {
    const std::size_t end = text_.find("\r\n", start);
    lines.push_back(text_.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string RunLog::Text() const {
  std::lock_guard lock(mutex_);
  return text_;
}

void RunLog::SetListener(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void RunLog::SetErrorListener(Listener listener) {
  std::lock_guard lock(mutex_);
  error_listener_ = std::move(listener);
}

void RunLog::AddSecret(std::string_view secret) {
  // The length check needs no lock because it touches no member.
  if (secret.size() < 4) return;  // as MaskSecrets: a shorter one is not masked
  std::lock_guard lock(mutex_);
  secrets_.emplace_back(secret);
}

std::string RunLog::Mask(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return MaskSecrets(text, secrets_);
}

}  // namespace quorb

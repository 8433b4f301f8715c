#include "shell/run_log.h"

#include "formats/text.h"
#include "shell/env.h"

namespace quorb {

void RunLog::AddLogLine(std::string_view message) {
  Add({std::string(message)});
}

void RunLog::AddErrorLine(std::string_view message) {
  Add({std::string(message)}, true);
}

void RunLog::AddLogText(std::string_view text) {
  Add(SplitLines(text));
}

void RunLog::Add(const std::vector<std::string>& parts, bool error) {
  const std::string stamp = FormatLogTime(env_.Now());
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string part = ShowControls(parts[i]);
    std::string line = i == 0 ? stamp + " " + part : part;
    for (const std::string& secret : secrets_) line = ReplaceAll(line, secret, "****");
    lines_.push_back(line);
    if (listener_) listener_(line);
    if (error && error_listener_) error_listener_(line);
  }
}

void RunLog::SaveTo(const std::filesystem::path& path) const {
  env_.WriteFileAtomic(path, Text(), FileAccess::kOwnerOnly);
}

std::vector<std::string> RunLog::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::string RunLog::Text() const {
  std::lock_guard lock(mutex_);
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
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
  if (secret.size() < 4) return;
  std::lock_guard lock(mutex_);
  secrets_.emplace_back(secret);
}

std::string RunLog::Mask(std::string_view text) const {
  std::lock_guard lock(mutex_);
  std::string masked(text);
  for (const std::string& secret : secrets_) masked = ReplaceAll(masked, secret, "****");
  return masked;
}

}  // namespace quorb

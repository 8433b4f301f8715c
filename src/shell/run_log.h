// The run log: every line the runs write, with its time, from the start of the process.
// It is never cleared, so every saved log file holds everything logged so far. Known
// secrets are masked in every line before it is stored, as a last line of defence.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/local_time.h"

namespace quorb {

class Env;

class RunLog {
 public:
  using Listener = std::function<void(const std::string& line)>;

  explicit RunLog(Env& env) : env_(env) {}

  // Appends "MM/DD/YY HH:NN:ss:zzz " + message as one line: its control characters are
  // written out ("\n", "\r", "\x07"), so a value from outside (an order number, a reply, an
  // error text) can never add a line that looks like one of the program's own.
  void AddLogLine(std::string_view message);
  // Appends a text of the program's own lines (the alert text): one line per line of text,
  // only the first timed, each line's control characters written out as in AddLogLine.
  void AddLogText(std::string_view text);
  // AddLogLine for an error: the line is stored as any other and also handed to the error
  // listener (standard error, in an unattended run).
  void AddErrorLine(std::string_view message);

  // Writes the whole log, each line ended by CR LF, to `path` (whole file, then renamed).
  // Throws when the folder is missing or the file cannot be written.
  void SaveTo(const std::filesystem::path& path) const;

  std::vector<std::string> Lines() const;
  // The lines joined by CR LF, as saved.
  std::string Text() const;

  // Called with each stored line (the window's log page, the console).
  void SetListener(Listener listener);
  // Called with each line of an error, after the listener.
  void SetErrorListener(Listener listener);
  // Every later line has each occurrence of `secret` replaced by "****". Secrets shorter
  // than four characters are not masked: masking them would garble ordinary text.
  void AddSecret(std::string_view secret);
  std::string Mask(std::string_view text) const;

 private:
  // Stores `parts` as lines, the first timed; an error's lines go to the error listener too.
  void Add(std::span<const std::string_view> parts, bool error = false);

  Env& env_;
  mutable std::mutex mutex_;  // the residency alert may write from its own thread
  std::string text_;          // every line ended by CR LF, as saved: a catalogue logs many
  LocalTime stamp_time_{};
  std::string stamp_;  // of stamp_time_
  std::vector<std::string> secrets_;
  Listener listener_;
  Listener error_listener_;
};

}  // namespace quorb

// Small text helpers shared by every layer: trimming, case, splitting, integer reading.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorb {

// Removes blanks and control characters (everything up to code 32) at both ends.
std::string Trim(std::string_view text);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
// Every occurrence of `from` replaced by `to`, scanning left to right without rescanning.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// `text` with every secret of four or more characters replaced by "****" (a shorter one would
// turn every such run of letters in the text into stars and hide little).
std::string MaskSecrets(std::string_view text, const std::vector<std::string>& secrets);
// Splits at every separator; an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);
// Splits a message into lines at CR LF, CR or LF; a final line break adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

// `text` with every control character (codes 0 to 31 and 127) written out: "\n", "\r", "\t",
// and "\x07" for the others; so a value from outside written into a log line or a mail
// always stays on its line and cannot pass for a line of its own.
std::string ShowControls(std::string_view text);
// A value from outside as an error message quotes it: ShowControls, and cut after 40
// characters (marked by "...") so a huge value does not flood the log.
std::string ShownValue(std::string_view text);

// A decimal integer with an optional sign, blanks around allowed; nothing else.
std::optional<long long> ParseInteger(std::string_view text);
// The text of the conversion error a user sees for a value that is not an integer.
std::string NotAnIntegerMessage(std::string_view text);

}  // namespace quorb

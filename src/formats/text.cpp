/*
 * Byte-wise text helpers shared by the parsers and writers. They cover trimming, case mapping and
 * case-blind comparison through the cctype functions, search and replace, masking, splitting into
 * fields or lines, showing control bytes readably, and strict integer parsing. Everything works on
 * single bytes, so multibyte characters pass through unchanged.
 */
#include "formats/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quorb {

namespace {
bool IsTrimmed(char c) {
  // Every byte up to the space code counts as blank, so tabs, CR, LF and NUL are trimmed too;
  // bytes above 127 are kept.
  return static_cast<unsigned char>(c) <= 32;
}
}  // namespace

std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsTrimmed(text[begin])) ++begin;
  while (end > begin && IsTrimmed(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string ToUpper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Sizes are compared first, so std::equal never reads past the end of b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the text's end, so a prefix longer than the text simply compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` would match at every position without advancing, so the text is returned
  // unchanged.
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    const size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    // The search resumes after the matched text, so replaced output is never rescanned:
    // ReplaceAll("aaa", "aa", "a") gives "aa".
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::string MaskSecrets(std::string_view text, const std::vector<std::string>& secrets) {
  std::string masked(text);
  for (const std::string& secret : secrets) {
    // Secrets shorter than four bytes are not masked; each longer secret is replaced in turn on
    // the already masked text.
    if (secret.size() >= 4) masked = ReplaceAll(masked, secret, "****");
  }
  return masked;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // Every separator ends a piece, so "a,,b" gives three pieces with an empty middle one, and an
  // empty text gives one empty piece.
  while (true) {
    const size_t hit = text.find(separator, start);
    if (hit == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, hit - start));
    start = hit + 1;
  }
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
      current.clear();
      // CR LF counts as one break, and a lone CR or LF also ends a line, so "a\r\rb" yields "a",
      // "" and "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current.push_back(c);
    }
  }
  // A final break adds no empty line, so "a\n" gives just "a", while an empty text gives one empty
  // line.
  if (!current.empty() || lines.empty()) lines.push_back(std::move(current));
  return lines;
}

std::string ShowControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // Bytes below 32 and DEL (127) are escaped; bytes from 128 up pass through unchanged.
    if (code >= 32 && code != 127) {
      shown += c;
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else {
      // Other control bytes print as two lowercase hex digits, so byte 1 shows as \x01.
      shown += "\\x";
      shown += kHex[code >> 4];
      shown += kHex[code & 15];
    }
  }
  return shown;
}

std::string ShownValue(std::string_view text) {
  constexpr size_t kShown = 40;
  // The text is cut at 40 bytes before escaping, so the shown result can run longer than 40
  // characters.
  if (text.size() <= kShown) return ShowControls(text);
  return ShowControls(text.substr(0, kShown)) + "...";
}

std::optional<long long> ParseInteger(std::string_view text) {
  std::string trimmed = Trim(text);
  std::string_view digits = trimmed;
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    // One leading plus is accepted because from_chars takes only a minus, but "+-5" is refused.
    if (!digits.empty() && digits.front() == '-') return std::nullopt;
  }
  // An empty text or a second plus fails here; a lone "-" fails inside from_chars.
  if (digits.empty() || digits.front() == '+') return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Overflow gives result_out_of_range, and trailing text leaves end short of the end; both give
  // nullopt.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::string NotAnIntegerMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

}  // namespace quorb

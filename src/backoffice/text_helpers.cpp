/*
 * Cleans values for the items file, picks one separator-delimited piece out of a text, and turns
 * SID text into canonical decimal. CleanCsvText returns text that is already plain unchanged. Any
 * other text has its line breaks replaced, then every disallowed character (counted as one UTF-8
 * sequence) turned into an apostrophe, and is then trimmed before its quotes are doubled.
 */
#include "backoffice/text_helpers.h"

#include <algorithm>

#include "formats/text.h"

namespace quorb {

namespace {

// The length of the UTF-8 sequence starting at `at`, or 1 when the bytes there are not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  // Lead bytes C2–DF start two-byte sequences, E0–EF three, F0–F4 four; ASCII, continuation bytes,
  // C0, C1 and F5–FF count one byte.
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  // A sequence cut off by the end of the text, or one with a byte outside 80–BF after its lead,
  // counts one byte, so each such byte gives its own apostrophe.
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (next < 0x80 || next > 0xBF) return 1;
  }
  return length;
}

}  // namespace

std::string CleanCsvText(std::string_view text) {
  // Most texts are plain already: nothing to replace, double or trim.
  const auto plain_already = [](unsigned char c) {
    // Bytes 33–122 and 126 pass except '^' and '"', and so does the blank; any byte from 128 up
    // takes the slow path.
    return c > 32 ? (c <= 122 || c == 126) && c != '^' && c != '"' : c == 32;
  };
  if (std::all_of(text.begin(), text.end(), plain_already) &&
      (text.empty() || (text.front() != ' ' && text.back() != ' '))) {
    return std::string(text);
  }
  // LF CR is replaced first so it yields one break; a CR LF pair is no such match and yields two.
  std::string breaks = ReplaceAll(text, "\n\r", "<br />");
  breaks = ReplaceAll(breaks, "\r", "<br />");
  breaks = ReplaceAll(breaks, "\n", "<br />");

  std::string plain;
  plain.reserve(breaks.size());
  for (std::size_t at = 0; at < breaks.size();) {
    const auto c = static_cast<unsigned char>(breaks[at]);
    // '"' is kept here and doubled after trimming.
    const bool kept = c >= 32 && (c <= 122 || c == 126) && c != '^';
    plain.push_back(kept ? static_cast<char>(c) : '\'');
    // Example: "½" is C2 BD, so it advances two bytes and leaves one apostrophe.
    at += c < 0x80 ? 1 : Utf8Length(breaks, at);
  }
  return ReplaceAll(Trim(plain), "\"", "\"\"");
}

std::string PieceOf(std::string_view text, int n, std::string_view separator) {
  if (n <= 0 || separator.empty()) return std::string(text);
  std::size_t start = 0;
  for (int piece = 1;; ++piece) {
    const std::size_t end = text.find(separator, start);
    // Example: ("a,b,c", 2, ",") stops at the second comma and gives "b"; n = 5 runs out of
    // separators at piece 3 and gives "c".
    if (end == std::string_view::npos || piece == n) {
      return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
    }
    start = end + separator.size();
  }
}

std::optional<std::string> SidText(std::string_view text) {
  const auto number = ParseInteger(text);
  if (!number) return std::nullopt;
  return std::to_string(*number);
}

}  // namespace quorb

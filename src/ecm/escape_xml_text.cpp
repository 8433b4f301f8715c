/*
 * Replaces bytes outside a kept set with apostrophes, trims spaces and then escapes four
 * characters, in that order: "  Tom's" plus a line break becomes "Tom's'" and then
 * "Tom&apos;s&apos;".
 */
#include "ecm/escape_xml_text.h"

namespace quorb {

namespace {

bool Kept(unsigned char c) {
  return c == ' ' || c == '!' || (c >= 35 && c <= 122) || c == '~';
}

}  // namespace

std::string EscapeXMLText(std::string_view text) {
  std::string cleaned;
  cleaned.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // '^' is code 94, inside the kept range 35 to 122, so it needs its own test.
    cleaned.push_back(Kept(byte) && c != '^' ? c : '\'');
  }
  const size_t begin = cleaned.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  const size_t end = cleaned.find_last_not_of(' ') + 1;

  std::string out;
  out.reserve(end - begin + 16);
  for (size_t i = begin; i < end; ++i) {
    switch (cleaned[i]) {
      case '&':
        out += "&amp;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out.push_back(cleaned[i]);
    }
  }
  return out;
}

}  // namespace quorb

// Cleaning and escaping of text from the web store before it goes into a document attribute.
#pragma once

#include <string>
#include <string_view>

namespace quorb {

// Every character other than a space, "!", codes 35 to 122 and "~" (so control characters,
// line breaks, the double quote, "{", "|", "}", code 127 and every byte above 127) becomes an
// apostrophe, as does every "^"; spaces at both ends are removed; then "&", ">", "<" and the
// apostrophe are written as "&amp;", "&gt;", "&lt;" and "&apos;". The result is printable
// ASCII without a double quote, safe between the double quotes of an attribute.
std::string EscapeXMLText(std::string_view text);

}  // namespace quorb

// The text operations the runs share: the cleaner of values written into the items file, the
// piece splitter, and the decimal form of SIDs for lookups.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorb {

// Line breaks become "<br />" (LF CR as one, then every CR, then every LF: a CR LF line end
// gives two); every character below the blank or above "z" except "~", and every "^",
// becomes an apostrophe; blanks and control characters at both ends go; double quotes are
// doubled. A character is a UTF-8 sequence (other bytes count one each), so "½" gives one
// apostrophe.
std::string CleanCsvText(std::string_view text);

// Piece `n` (from 1) of `text` split at `separator`: the text between the (n-1)-th and the
// n-th separator, or the rest after the (n-1)-th when there is no n-th; the last piece when
// there are fewer than n-1 separators; the whole text for n <= 0 or an empty separator.
std::string PieceOf(std::string_view text, int n, std::string_view separator);

// SIDs and UDF numbers are carried as decimal text: a value that is a decimal integer in its
// canonical form ("0042 " gives "42"); nullopt for anything else, which names no row — a
// lookup then finds nothing on every database alike instead of failing on some.
std::optional<std::string> SidText(std::string_view text);

}  // namespace quorb

// The two queries start-up opens once for the subsidiary of the start: the custom
// attributes sent for every item (qryCustom) and the titles of the drop-down custom options
// 5 to 8 (qryCustomHeader).
#pragma once

#include <array>
#include <string>

#include "backoffice/query.h"
#include "backoffice/rows.h"

namespace quorb {

// Opens qryCustom: every tov_web_custom row of the subsidiary, in the order the database
// returns them. Throws DatabaseError.
void OpenCustomQuery(Query& qryCustom, int sbs_no);

// Opens qryCustomHeader: one row whose columns Custom5Data to Custom8Data each hold a value
// of that column, from a tov_web row of the subsidiary, whose text before the first "/" is
// not empty (NULL when there is none). Throws DatabaseError.
void OpenCustomHeader(Query& qryCustomHeader, int sbs_no);

// The titles of the custom options 5 to 8 from the open qryCustomHeader: the text before
// the first "/" of each value; empty when the subsidiary has none.
std::array<std::string, 4> CustomOptionTitles(const Rows& custom_header);

}  // namespace quorb

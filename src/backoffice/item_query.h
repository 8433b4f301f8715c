// The item query ItemsQry: every catalogue row of the subsidiary that is on the web store
// or must leave it, with the back-office values the items file needs, ordered by style
// (items without a style last) and then item. Prepared anew from its template at start-up
// and whenever a toggle changes what it selects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backoffice/query.h"
#include "shell/run_context.h"
#include "shell/settings.h"

namespace quorb {

// The text of the item query with its two placeholders, QTYSBS (the subsidiaries whose
// stock counts) and /*StoreList*/ (the stores whose stock counts), and its parameters
// :RetailPL, :SalePL, :SbsNo and :Channel.
const std::string& ItemQueryTemplate();

// The stores whose stock counts for `QtyAvail`: store 250 for "Company", otherwise the
// listed numbers, e.g. "1,2,5" (blanks around a number allowed). Throws std::runtime_error
// when the value is not a list of store numbers.
std::vector<long long> StoreListOf(std::string_view QtyAvail);

// Closes `ItemsQry`, prepares it from a fresh copy of the template for the switches and
// settings in effect and appends its text to `memQry` (every prepared text of the process),
// leaving it closed: a run that walks its rows once streams them (Query::ForEachRow) rather
// than hold a whole catalogue. A QtyAvail that is not a list of store numbers throws before
// anything changes (memQry as it was).
void PrepareItemQueryText(Query& ItemsQry, const RunContext& ctx, const Settings& settings,
                          std::vector<std::string>& memQry);
// PrepareItemQueryText, then opens the query for a grid that shows its rows. A failing query
// throws DatabaseError and leaves the query closed.
void PrepareItemQuery(Query& ItemsQry, const RunContext& ctx, const Settings& settings,
                      std::vector<std::string>& memQry);

}  // namespace quorb

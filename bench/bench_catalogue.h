// A synthetic catalogue for the benchmarks, on SQLite or PostgreSQL, made through the
// database owner's connection in one transaction.
#pragma once

#include "backoffice/connection.h"

namespace quorb::bench {

// `items` items of subsidiary `sbs`: styles of 1 to 8 items (a few items without a style),
// 20 DCS codes with two categories and an attribute set each, one set chosen by name, two
// custom attributes (a UDF and a column), item UDF 5 defined for the web status, one to three
// pictures on one item in eight and one or two on one style in three, a few removals and
// inactive items. Every item is marked changed, as before a first export. Item SIDs are
// 1000000000 + i.
void MakeCatalogue(Connection& db, int items, int sbs);

}  // namespace quorb::bench

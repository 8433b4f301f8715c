// Consolidation of the orders table: a line that repeats the line before it (same order,
// item, price text, options, and unit tax and unit discount that agree to 15 significant
// digits) is folded into it, adding up quantity, tax and discount. Lines that are not
// adjacent are never merged.
#pragma once

namespace quorb {

class MemTable;
class RunLog;

// Merges duplicate adjacent lines of memTblImport in place and logs the diagnostic line
// " final iTax: ..." and "Some Items Consolidated." or "No Items Consolidated.". The result
// is that of scanning from the top and starting over after every merge, reached in one
// linear pass: after a merge only the merged line can newly repeat the line before it. The
// first line of the table has no line before it and is never a duplicate. Never throws for
// unreadable numbers (they count as 0); the cursor ends on the first row.
void ConsolidateOrderLines(MemTable& memTblImport, RunLog& log);

}  // namespace quorb

// The orders table memTblImport: one row per line of the web store's orders.csv, kept for the
// life of the program. Each load adds the file's rows after those of earlier import runs.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "tables/mem_table.h"

namespace quorb {

class Env;

inline constexpr std::string_view kOrdersFileName = "orders.csv";

// The fields of memTblImport, in table order, with their types and widths.
const std::vector<FieldDef>& OrdersTableFields();

// A new, empty memTblImport.
MemTable NewOrdersTable();

// Adds the rows of orders.csv in `working_folder` to `memTblImport`. Throws when the file
// cannot be read, or, naming the row and column, when a value does not fit an integer or
// floating-point column or a quoted value is never closed; the table is then unchanged.
void LoadOrdersFile(MemTable& memTblImport, Env& env, const std::filesystem::path& working_folder);

}  // namespace quorb

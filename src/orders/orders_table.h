// The orders table memTblImport: one row per line of the web store's orders.csv, kept for the
// life of the program. Each load adds the file's rows after those of earlier import runs.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "tables/mem_table.h"

namespace quorb {

class Env;

inline constexpr std::string_view kOrdersFileName = "orders.csv";

// The fields of memTblImport, in table order, with their types and widths. The ids have no
// width: an id too long to be a web id must be refused whole, not cut into another one.
const std::vector<FieldDef>& OrdersTableFields();

// The columns orders.csv must have: those without which an order would silently change its
// meaning (no CustID makes every order a guest's) or could not be written at all.
std::span<const std::string_view> OrdersFileColumns();

// A new, empty memTblImport.
MemTable NewOrdersTable();

// Adds the rows of orders.csv in `working_folder` to `memTblImport`. Throws when the file
// cannot be read, when its header lacks a column of OrdersFileColumns or has a column twice,
// or, naming the row and column, when a value does not fit an integer or
// floating-point column or a quoted value is never closed; the table is then unchanged.
void LoadOrdersFile(MemTable& memTblImport, Env& env, const std::filesystem::path& working_folder);

}  // namespace quorb

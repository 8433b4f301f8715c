// The web customer table memTblCustImport: one row per line of the web store's
// customers.csv, kept for the life of the program. Each load adds the file's rows after those
// of earlier loads.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "tables/mem_table.h"

namespace quorb {

class Env;

inline constexpr std::string_view kCustomersFileName = "customers.csv";

// The fields of memTblCustImport, in table order. The text widths keep real values whole up
// to what the back office stores: e-mail 100, names 50, street 100, postal code 20,
// telephone 30, and city and region short enough that the city line fits 100. The web id is
// text of any length, so that one that is not a web id is refused for what it is, not cut
// or failed with the whole file.
const std::vector<FieldDef>& CustomerImportTableFields();

// The columns customers.csv must have: the web id, and the values the matching goes by.
std::span<const std::string_view> CustomersFileColumns();

// A new, empty memTblCustImport.
MemTable NewCustomerImportTable();

// Adds the rows of customers.csv in `working_folder` to `memTblCustImport`. Throws
// std::runtime_error "Customer Import: ..." when the file cannot be read (it is not there
// after a failed download), or when its header lacks a column of CustomersFileColumns or has
// a column twice; the table is then unchanged.
void LoadCustomersFile(MemTable& memTblCustImport, Env& env,
                       const std::filesystem::path& working_folder);

}  // namespace quorb

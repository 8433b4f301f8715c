// The two tables the registry imports load from the store's files: memTblRegImport (one row
// per wished gift of registry_gifts_to_proretail.csv) and memtblRegCustImport (one row per
// customer of registry_customers_to_proretail.csv), and what makes a web id usable.
#pragma once

#include <filesystem>
#include <string_view>

#include "tables/mem_table.h"

namespace quorb {

class Env;

inline constexpr std::string_view kRegistryGiftsInFileName = "registry_gifts_to_proretail.csv";
inline constexpr std::string_view kRegistryCustomersInFileName =
    "registry_customers_to_proretail.csv";

// memTblRegImport: Mage_Customer_Id, Mage_Registry_ID, registry_Name, registry_Type,
// Item_Sid, Item_Qty (integer), Item_Registry_Comment. The name and type keep what the
// sales order holds (note 255, cust_po_no 30 characters).
MemTable NewRegistryImportTable();
// memtblRegCustImport: mage_customer_id, Customer_First_Name, Customer_Last_Name, Email,
// as wide as the back office keeps names (50) and e-mail addresses (100).
MemTable NewRegistryCustomerImportTable();

// Replaces the rows of `table` with those of `file`: each import works on the file it has
// just fetched, never on the rows of an earlier one. Throws std::runtime_error `prefix` +
// the loader's message when the file cannot be read or a number does not fit its column;
// the table is then left empty.
void LoadRegistryFile(MemTable& table, Env& env, const std::filesystem::path& file,
                      std::string_view prefix);

// True for a registry or customer web id the back office can take: a web id (IsWebId) that
// does not start with 0, since it is compared as text with `notes` and `pkg_no` ("12"; not
// "", "0", "012", "-3", "1.5", " 7").
bool IsRegistryWebId(std::string_view text);

}  // namespace quorb

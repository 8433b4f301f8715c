/*
 * Defines the shape of the web customer table and loads customers.csv into it. The field list
 * fixes the table's columns and widths. The column list is what LoadCsvFile checks the file's
 * header against. Any load error is rethrown with a "Customer Import: " prefix.
 */
#include "customers/customer_import_table.h"

#include <stdexcept>
#include <string>

#include "tables/csv_loader.h"

namespace quorb {

const std::vector<FieldDef>& CustomerImportTableFields() {
  // The list is built once on the first call and kept as a function-local static, so every table
  // made by NewCustomerImportTable shares the same definitions.
  static const std::vector<FieldDef> fields = {
      TextField("entity_id", 0),          TextField("email", 100),
      TextField("is_active", 10),         TextField("billing_company", 100),
      TextField("billing_street", 100),   TextField("billing_postcode", 20),
      TextField("billing_telephone", 30), TextField("billing_city", 50),
      TextField("billing_region", 40),    TextField("billing_country_id", 20),
      TextField("firstname", 50),         TextField("lastname", 50),
      TextField("created_at", 30),        TextField("updated_at", 30),
  };
  return fields;
}

std::span<const std::string_view> CustomersFileColumns() {
  static constexpr std::string_view kColumns[] = {"entity_id", "email",      "firstname",
                                                  "lastname",  "created_at", "billing_telephone"};
  return kColumns;
}

MemTable NewCustomerImportTable() {
  return MemTable(CustomerImportTableFields());
}

void LoadCustomersFile(MemTable& memTblCustImport, Env& env,
                       const std::filesystem::path& working_folder) {
  try {
    LoadCsvFile(memTblCustImport, env, working_folder / kCustomersFileName, CustomersFileColumns());
  } catch (const std::exception& e) {
    throw std::runtime_error("Customer Import: " + std::string(e.what()));
  }
}

}  // namespace quorb

#include "customers/customer_import_table.h"

#include <stdexcept>
#include <string>

#include "tables/csv_loader.h"

namespace quorb {

namespace {

FieldDef Text(const char* name, size_t width) {
  return {name, FieldType::kText, width};
}

}  // namespace

const std::vector<FieldDef>& CustomerImportTableFields() {
  static const std::vector<FieldDef> fields = {
      {"entity_id", FieldType::kInteger, 0},
      Text("email", 100),
      Text("is_active", 10),
      Text("billing_company", 100),
      Text("billing_street", 100),
      Text("billing_postcode", 20),
      Text("billing_telephone", 30),
      Text("billing_city", 50),
      Text("billing_region", 40),
      Text("billing_country_id", 20),
      Text("firstname", 50),
      Text("lastname", 50),
      Text("created_at", 30),
      Text("updated_at", 30),
  };
  return fields;
}

MemTable NewCustomerImportTable() {
  return MemTable(CustomerImportTableFields());
}

void LoadCustomersFile(MemTable& memTblCustImport, Env& env,
                       const std::filesystem::path& working_folder) {
  try {
    LoadCsvFile(memTblCustImport, env, working_folder / kCustomersFileName);
  } catch (const std::exception& e) {
    throw std::runtime_error("Customer Import: " + std::string(e.what()));
  }
}

}  // namespace quorb

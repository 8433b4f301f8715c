/*
 * Defines the columns of the two registry import tables and loads a store CSV into one of them
 * after emptying it. It also checks whether a web id is usable. Loader errors come back with the
 * caller's prefix in front.
 */
#include "registry/registry_tables.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "formats/web_id.h"
#include "tables/csv_loader.h"

namespace quorb {

MemTable NewRegistryImportTable() {
  return MemTable({
      TextField("Mage_Customer_Id", 20),
      TextField("Mage_Registry_ID", 20),
      TextField("registry_Name", 255),
      TextField("registry_Type", 30),
      TextField("Item_Sid", 20),
      {"Item_Qty", FieldType::kInteger, 0},
      TextField("Item_Registry_Comment", 20),
  });
}

MemTable NewRegistryCustomerImportTable() {
  return MemTable({
      TextField("mage_customer_id", 20),
      TextField("Customer_First_Name", 50),
      TextField("Customer_Last_Name", 50),
      TextField("Email", 100),
  });
}

void LoadRegistryFile(MemTable& table, Env& env, const std::filesystem::path& file,
                      std::string_view prefix) {
  // Every row is marked for removal, so no earlier file's rows survive the load.
  table.RemoveRows(std::vector<bool>(table.RowCount(), true));
  try {
    LoadCsvFile(table, env, file);
  } catch (const std::exception& e) {
    // The message becomes, for example, "Registry Import: " followed by the loader's text.
    throw std::runtime_error(std::string(prefix) + e.what());
  }
}

bool IsRegistryWebId(std::string_view text) {
  // The first character is read only after IsWebId has accepted the text.
  return IsWebId(text) && text.front() != '0';
}

}  // namespace quorb

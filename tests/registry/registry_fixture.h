// What the registry tests share: the run inputs over a temporary program folder with an ECM
// inbound folder, lookups answered from maps with new SIDs counted up from 9000001, the
// store's registry files as texts, and the expected documents of data/.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "registry/registry_lookups.h"
#include "registry/registry_tables.h"
#include "support/run_fixture.h"
#include "support/test_env.h"
#include "tables/csv_loader.h"

namespace quorb::testing {

class FakeRegistryLookups : public RegistryLookups {
 public:
  std::map<std::string, RegistryCustomer> customers;  // web customer id -> customer
  std::map<std::string, std::string> registries;      // web registry id -> so_sid
  int next_sid = 9000001;
  std::vector<std::string> asked;  // "customer <id>", "registry <id>", "new sid"

  std::optional<RegistryCustomer> CustomerByWebId(int, std::string_view web_id) override {
    asked.push_back("customer " + std::string(web_id));
    const auto found = customers.find(std::string(web_id));
    if (found == customers.end()) return std::nullopt;
    return found->second;
  }
  std::optional<std::string> RegistrySoSid(int, std::string_view web_id) override {
    asked.push_back("registry " + std::string(web_id));
    const auto found = registries.find(std::string(web_id));
    if (found == registries.end()) return std::nullopt;
    return found->second;
  }
  std::string NewSid() override {
    asked.push_back("new sid");
    return std::to_string(next_sid++);
  }
};

struct RegistryFixture : RunFixture {
  RegistryFixture() {
    std::filesystem::create_directories(inbound);
    settings.InRcvdFolder = inbound.string();
    settings.SellFromStore = "002";
  }
  std::filesystem::path inbound = program_folder / "ECM" / "IN";
  FakeRegistryLookups lookups;
};

// Quoted as the store writes its files: a quote inside doubled.
inline std::string StoreCsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields) {
    line += line.empty() ? "\"" : ",\"";
    for (const char c : field) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += "\"";
  }
  return line + "\r\n";
}

// A row of registry_gifts_to_proretail.csv.
struct GiftRow {
  std::string customer;
  std::string registry;
  std::string name;
  std::string type;
  std::string item;
  std::string qty;
};

inline std::string GiftsCsv(const std::vector<GiftRow>& rows) {
  std::string text =
      StoreCsvLine({"Mage_Customer_Id", "Mage_Registry_ID", "registry_Name", "registry_Type",
                    "Item_Sid", "Item_Qty", "Item_Registry_Comment"});
  for (const GiftRow& r : rows) {
    text += StoreCsvLine({r.customer, r.registry, r.name, r.type, r.item, r.qty, ""});
  }
  return text;
}

inline MemTable GiftsTable(const std::vector<GiftRow>& rows) {
  MemTable table = NewRegistryImportTable();
  LoadCsv(table, GiftsCsv(rows), "registry_gifts_to_proretail.csv");
  return table;
}

// A row of registry_customers_to_proretail.csv: web id, first and last name, e-mail.
inline std::string RegistryCustomersCsv(const std::vector<std::vector<std::string>>& rows) {
  std::string text =
      StoreCsvLine({"mage_customer_id", "Customer_First_Name", "Customer_Last_Name", "Email"});
  for (const auto& row : rows) text += StoreCsvLine(row);
  return text;
}

inline MemTable RegistryCustomersTable(const std::vector<std::vector<std::string>>& rows) {
  MemTable table = NewRegistryCustomerImportTable();
  LoadCsv(table, RegistryCustomersCsv(rows), "registry_customers_to_proretail.csv");
  return table;
}

// An expected document of tests/registry/data/, its lines ended by CR LF as ECM reads them.
inline std::string ExpectedDocument(const std::string& name) {
  const std::string text =
      ReadText(std::filesystem::path(QUORB_SOURCE_DIR) / "tests" / "registry" / "data" / name);
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

}  // namespace quorb::testing

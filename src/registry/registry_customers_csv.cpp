// CreateRegistryCustomersCSV and its button: every back-office customer with an e-mail
// address, streamed into registry_customers.csv and sent to the store.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "registry/registry_csv.h"
#include "registry/registry_export.h"
#include "registry/registry_lookups.h"
#include "shell/shell.h"
#include "webstore/remote_paths.h"
#include "webstore/web_store.h"

namespace quorb {

namespace {

// A file written line by line under a temporary name in its folder and renamed over the
// target once whole, so a reader never sees half of it and the lines are never all held in
// memory. Dropped (temporary file removed) when not committed.
class StreamedFile {
 public:
  explicit StreamedFile(std::filesystem::path path)
      : path_(std::move(path)), temporary_(path_.string() + ".tmp") {
    out_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!out_) throw std::runtime_error("Cannot write " + path_.string());
  }
  ~StreamedFile() {
    if (committed_) return;
    out_.close();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
  void Write(std::string_view text) {
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  void Commit() {
    out_.close();
    if (!out_) throw std::runtime_error("Cannot write " + path_.string());
    std::error_code error;
    std::filesystem::rename(temporary_, path_, error);
    if (error) throw std::runtime_error("Cannot write " + path_.string() + ": " + error.message());
    committed_ = true;
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path temporary_;
  std::ofstream out_;
  bool committed_ = false;
};

}  // namespace

void CreateRegistryCustomersCSV(Shell& shell, RegistryExportLookups& lookups, WebStore& store) {
  ShowStatus(shell.ui, "Exporting Customers");
  const auto local = shell.WorkingFolder() / std::string(kRegistryCustomersFileName);
  {
    StreamedFile file(local);
    file.Write(RegistryCustomersHeader());
    lookups.ForEachCustomerWithEmail([&](const RegistryExportCustomer& customer) {
      file.Write(RegistryCsvLine(
          {customer.cust_sid, customer.first_name, customer.last_name, customer.email}));
    });
    file.Commit();
  }

  ShowStatus(shell.ui, "Connecting to FTP..");
  store.ConnectFileDrop();
  ShowStatus(shell.ui, "Sending Items File..");
  try {
    store.PutFile(local, remote::kRegistryCustomersFile);
  } catch (...) {
    store.CloseFileDrop();
    throw;
  }
  store.CloseFileDrop();

  ShowStatus(shell.ui, "Calling Import Routine...");
  store.CallScript(remote::kRegistryCustomerImportScript);
  ShowStatus(shell.ui, "Exporting Customer Complete");
}

void btnExportCustomersClick(Shell& shell, RegistryExportLookups& lookups, WebStore& store) {
  try {
    CreateRegistryCustomersCSV(shell, lookups, store);
  } catch (const std::exception& e) {
    shell.ReportError("Error creating customers: " + std::string(e.what()));
  }
}

}  // namespace quorb

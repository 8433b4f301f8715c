// A shell for the document builders' tests: subsidiary 1 with its archive, an inbound folder
// named by InRcvdFolder, an orders table and back-office answers the test sets.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "fake_order_lookups.h"
#include "order_lines.h"
#include "shell/text.h"
#include "support/shell_fixture.h"

namespace quorb::testing {

struct DocumentsFixture : ShellFixture {
  DocumentsFixture() {
    std::filesystem::create_directories(inbound);
    settings.InRcvdFolder = inbound.string();
  }
  void Load(const std::vector<OrderLine>& lines) { orders = OrdersTableOf(lines); }
  std::string Inbound(const std::string& name) const { return ReadText(inbound / name); }
  std::string Archived(const std::string& name) const {
    return ReadText(folders.ArchiveFolder() / name);
  }
  // The log lines without their time.
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const std::string& line : log.Lines()) messages.push_back(line.substr(22));
    return messages;
  }
  // The files the inbound folder holds, by name.
  std::vector<std::string> InboundFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(inbound)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path inbound = program_folder / "ECM" / "Inbound";
  MemTable orders = NewOrdersTable();
  FakeOrderLookups lookups;
};

}  // namespace quorb::testing

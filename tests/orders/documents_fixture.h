// What the order import's runs receive in its tests: subsidiary 1 with its archive, an inbound
// folder named by InRcvdFolder, the polling inbound folder of subsidiary 1 under the ECM folder,
// an orders table, back-office answers the test sets, and a fixed clock whose pauses are only
// counted.
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "fake_edi_lookups.h"
#include "fake_order_lookups.h"
#include "formats/text.h"
#include "order_lines.h"
#include "shell/error_reporter.h"
#include "shell/run_services.h"
#include "support/recording_mail.h"
#include "support/recording_ui.h"
#include "support/test_env.h"

namespace quorb::testing {

struct DocumentsFixture {
  DocumentsFixture() {
    ctx.SbsNo = 1;
    std::filesystem::create_directories(folders.ArchiveFolder());
    std::filesystem::create_directories(inbound);
    settings.InRcvdFolder = inbound.string();
    settings.PathToECM = (program_folder / "ECM" / "ecmproc.exe").string();
    std::filesystem::create_directories(polling);
  }
  void Load(const std::vector<OrderLine>& lines) { orders = OrdersTableOf(lines); }
  std::string Inbound(const std::string& name) const { return ReadText(inbound / name); }
  std::string Polled(const std::string& name) const { return ReadText(polling / name); }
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

  TempDir program_folder;
  RunContext ctx;
  Settings settings;
  Folders folders{program_folder.path(), ctx};
  NoSleepEnv env;
  RunLog log{env};
  RecordingUi ui;
  RecordingMailSender mail;
  ErrorReporter errors{ctx, settings, folders, log, ui, env, mail};
  RunServices services{log, errors, ui, env, folders};
  std::filesystem::path inbound = program_folder / "ECM" / "Inbound";
  std::filesystem::path polling = program_folder / "ECM" / "Polling" / "0010000" / "IN" / "RECVD";
  MemTable orders = NewOrdersTable();
  FakeOrderLookups lookups;
  FakeEdiLookups edi_lookups;
};

}  // namespace quorb::testing

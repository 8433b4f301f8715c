// What the customer import tests share: what a run receives, over a temporary program
// folder (fixed clock, pauses recorded instead of waited, an ECM inbound folder), and
// customers.csv texts.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/error_reporter.h"
#include "shell/run_services.h"
#include "support/recording_mail.h"
#include "support/recording_ui.h"
#include "support/test_env.h"

namespace quorb::testing {

struct ImportShell {
  explicit ImportShell(int sbs_no = 1) {
    ctx.SbsNo = sbs_no;
    std::filesystem::create_directories(folders.ArchiveFolder());
    std::filesystem::create_directories(inbound);
    settings.InRcvdFolder = inbound.string();
  }
  std::filesystem::path WorkingFile(const std::string& name) const {
    return folders.WorkingFolder() / name;
  }

  TempDir program_folder;
  std::filesystem::path inbound = program_folder / "ECM" / "IN";
  RunContext ctx;
  Settings settings;
  Folders folders{program_folder.path(), ctx};
  NoSleepEnv env;
  RunLog log{env};
  RecordingUi ui;
  RecordingMailSender mail;
  ErrorReporter errors{ctx, settings, folders, log, ui, env, mail};
  RunServices services{log, errors, ui, env, folders};
};

// One line of customers.csv.
struct WebCustomerLine {
  std::string entity_id{};
  std::string email{};
  std::string telephone{};
  std::string firstname{};
  std::string lastname{};
  std::string street = "1 Main St";
  std::string city = "Springfield";
  std::string region = "OR";
  std::string postcode = "97477";
  std::string created_at = "2024-02-29 08:15:30";
};

// A customers.csv as the store writes it: header, then one quoted line per customer (a
// quote inside a value doubled).
inline std::string CustomersCsv(const std::vector<WebCustomerLine>& lines) {
  std::string text =
      "entity_id,email,is_active,billing_company,billing_street,billing_postcode,"
      "billing_telephone,billing_city,billing_region,billing_country_id,firstname,lastname,"
      "created_at,updated_at\r\n";
  for (const WebCustomerLine& c : lines) {
    const std::vector<std::string> fields = {
        c.entity_id, c.email,  "1",  "",          c.street,   c.postcode,   c.telephone,
        c.city,      c.region, "US", c.firstname, c.lastname, c.created_at, c.created_at};
    std::string line;
    for (const std::string& field : fields) {
      std::string quoted;
      for (const char ch : field) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      line += (line.empty() ? "\"" : ",\"") + quoted + "\"";
    }
    text += line + "\r\n";
  }
  return text;
}

}  // namespace quorb::testing

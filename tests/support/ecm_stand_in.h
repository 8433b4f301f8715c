// The ECM stand-in (tools/ecmproc.exe) in an ECM folder of a test, taking the documents of an
// inbound folder and importing them into a demo back office, as the real ECM imports them
// into the retail database. On PostgreSQL it logs in as the database owner; the password
// reaches it through the environment, never through a file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/demo_back_office.h"

namespace quorb::testing {

class EcmStandIn {
 public:
  // Copies the stand-in into `folder` and configures it for `inbound` and `demo`.
  EcmStandIn(const std::filesystem::path& folder, const std::filesystem::path& inbound,
             const DemoBackOffice& demo);

  // PathToECM for Web.ini.
  std::filesystem::path PathToECM() const { return folder_ / "ecmproc.exe"; }
  // One JSON line per call: working folder, arguments, documents taken and imported, errors.
  std::vector<std::string> Calls() const;
  // From now on the stand-in takes the documents and imports nothing (an ECM that loses
  // them), or again imports what it takes.
  void ImportNothing(bool nothing);

 private:
  std::filesystem::path folder_;
  std::string inbound_line_;  // the configured inbound folder
  std::string back_office_lines_;
};

}  // namespace quorb::testing

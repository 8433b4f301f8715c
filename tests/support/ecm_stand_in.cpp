#include "support/ecm_stand_in.h"

#include "formats/text.h"
#include "support/peer_process.h"
#include "support/test_env.h"

namespace quorb::testing {

namespace fs = std::filesystem;

EcmStandIn::EcmStandIn(const fs::path& folder, const fs::path& inbound, const DemoBackOffice& demo)
    : folder_(folder) {
  fs::create_directories(folder_);
  fs::copy_file(SourceDir() / "tools" / "ecmproc.exe", PathToECM(),
                fs::copy_options::overwrite_existing);
  inbound_line_ = "inbound=" + inbound.string() + "\n";
  const DatabaseLocation& location = demo.Location();
  if (demo.OnPostgresql()) {
    // Only the name of the environment variable holding the password goes into the file.
    back_office_lines_ = "backoffice=postgresql\nhost=" + location.host +
                         "\nport=" + location.port + "\ndatabase=" + location.database +
                         "\nuser=postgres\npassword_env=QUORB_TEST_PG_ADMIN_PASSWORD\n";
  } else {
    back_office_lines_ = "backoffice=sqlite\nfile=" + location.file.string() + "\n";
  }
  // Writes the initial configuration, with importing switched on.
  ImportNothing(false);
}

void EcmStandIn::ImportNothing(bool nothing) {
  WriteText(folder_ / "ecmproc.ini", inbound_line_ + (nothing ? "" : back_office_lines_));
}

std::vector<std::string> EcmStandIn::Calls() const {
  const fs::path calls = folder_ / "ecmproc-calls.txt";
  // No call file exists before the first call, so this yields an empty list.
  if (!fs::exists(calls)) return {};
  return SplitLines(ReadText(calls));
}

}  // namespace quorb::testing

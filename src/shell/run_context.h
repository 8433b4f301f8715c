// The process-wide run switches: set from the command line and the window's toggles,
// read by the runs. One process serves exactly one subsidiary at a time.
#pragma once

#include <string>
#include <vector>

namespace quorb {

struct RunContext {
  int SbsNo = -1;     // -1: not yet known
  int AltSbsNo = -1;  // second subsidiary of the dynamic fulfilment
  bool AutoRun = false;
  bool NoLookup = false;
  bool Wholesale = false;
  bool Registry = false;
  bool EdiStoreShip = false;
  bool EdiDropShip = false;
  bool EdiDynamic = false;
  bool SendDifferences = true;  // false: the next export treats every item as changed
  bool DevMode = false;
  bool AsInvoice = false;
  bool AllCustomers = false;
  // A rehearsal of /EXPORT or /IMPORT: the run's files go to TovWeb/<n>/DryRun/, and nothing
  // is uploaded, called, written to the back office or handed to ECM.
  bool DryRun = false;
};

// The lines of the window's switch display, in their fixed order.
std::vector<std::string> SwitchDisplayLines(const RunContext& ctx);

}  // namespace quorb

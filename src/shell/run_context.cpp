/*
 * Renders the run switches as the label and value lines of the window's switch display: the
 * subsidiary number first, then each flag as "True" or "False".
 */
#include "shell/run_context.h"

namespace quorb {

namespace {
std::string Flag(const char* label, bool value) {
  // The label carries its own separator: Flag("Dev: ", true) gives "Dev: True".
  return std::string(label) + (value ? "True" : "False");
}
}  // namespace

std::vector<std::string> SwitchDisplayLines(const RunContext& ctx) {
  return {
      "Sbs No: " + std::to_string(ctx.SbsNo),
      Flag("No Lookup: ", ctx.NoLookup),
      Flag("EDI Drop Ship: ", ctx.EdiDropShip),
      Flag("EDI Store Ship: ", ctx.EdiStoreShip),
      Flag("Wholesale: ", ctx.Wholesale),
      Flag("Registry: ", ctx.Registry),
      Flag("SendDifferences: ", ctx.SendDifferences),
      Flag("Dev: ", ctx.DevMode),
      Flag("AllCustomers: ", ctx.AllCustomers),
  };
}

}  // namespace quorb

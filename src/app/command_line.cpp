#include "app/command_line.h"

#include <cstdint>

#include "formats/text.h"

namespace quorb {

namespace {

// The value of the switch at `i`: the next argument, or "" when there is none.
std::string ValueAfter(const std::vector<std::string>& arguments, size_t i) {
  return i + 1 < arguments.size() ? Trim(arguments[i + 1]) : std::string();
}

void ReadSubsidiary(const std::string& value, const char* message, int& field,
                    std::vector<std::string>& messages) {
  const auto number = ParseInteger(value);
  if (number && *number >= INT32_MIN && *number <= INT32_MAX) {
    field = static_cast<int>(*number);
  } else {
    messages.push_back(message + NotAnIntegerMessage(value));
  }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine cl;
  RunContext& ctx = cl.ctx;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string arg = ToUpper(Trim(arguments[i]));
    if (arg == "/SBSNO") {
      ReadSubsidiary(ValueAfter(arguments, i), "Invalid option for /SbsNo parameter: ", ctx.SbsNo,
                     cl.messages);
    }
    if (arg == "/ALTSBSNO") {
      ReadSubsidiary(ValueAfter(arguments, i),
                     "Invalid option for /ALTSbsNo parameter: ", ctx.AltSbsNo, cl.messages);
    }
    if (arg == "/IMPORT") {
      ctx.AutoRun = true;
      cl.import_requested = true;
    }
    if (arg == "/EXPORT") {
      ctx.AutoRun = true;
      cl.export_requested = true;
    }
    for (const auto& [name, requested] :
         {std::pair{"/IMPORTREGISTRYCUSTOMERS", &cl.import_registry_customers},
          std::pair{"/IMPORTREGISTRIES", &cl.import_registries},
          std::pair{"/EXPORTREGISTRYCUSTOMERS", &cl.export_registry_customers},
          std::pair{"/EXPORTREGISTRIES", &cl.export_registries}}) {
      if (arg == name) {
        ctx.AutoRun = true;
        *requested = true;
      }
    }
    if (arg == "/RECONCILE") {
      ctx.AutoRun = true;
      cl.reconcile_requested = true;
    }
    if (arg == "/DAYS") {
      const std::string value = ValueAfter(arguments, i);
      const auto days = ParseInteger(value);
      if (days && *days >= 1 && *days <= 36500) {
        cl.days = static_cast<int>(*days);
      } else {
        cl.days_invalid = true;
        cl.messages.push_back("Invalid option for /DAYS parameter: " +
                              (days ? "'" + value + "' is not a number of days from 1 to 36500"
                                    : NotAnIntegerMessage(value)));
      }
    }
    if (arg == "/WHOLESALE") ctx.Wholesale = true;
    if (arg == "/NOLOOKUP") ctx.NoLookup = true;
    if (arg == "/REGISTRY") ctx.Registry = true;
    if (arg == "/EDI") {
      const std::string kind = ToUpper(ValueAfter(arguments, i));
      if (kind == "STORESHIP") ctx.EdiStoreShip = true;
      if (kind == "DROPSHIP") ctx.EdiDropShip = true;
      if (kind == "DYNAMIC") ctx.EdiDynamic = true;
    }
    if (arg == "/INIT") ctx.SendDifferences = false;
    if (arg == "/DEV") ctx.DevMode = true;
    if (arg == "/ASINVOICE") ctx.AsInvoice = true;
    if (arg == "/ALLCUSTOMERS") ctx.AllCustomers = true;
    if (arg == "--HELP" || arg == "-H" || arg == "/?") cl.help_requested = true;
  }
  return cl;
}

std::string UsageText() {
  return R"(Usage: quorbsynch [switches]

Keeps a retail back office and a web store in step, for one subsidiary per process.
Without a run switch (/IMPORT, /EXPORT or a registry run) the main window opens; with one,
the runs are unattended, in the order listed below: the log goes to standard output and the
exit status is 0 only when no error was reported, 1 when a run reported an error or the start
failed, 2 without a usable subsidiary number, and 3 when another run of the same subsidiary is
in progress (this one then ends at once).

  /SBSNO n         subsidiary to work for (asked for when missing in the window)
  /ALTSBSNO n      second subsidiary of the dynamic fulfilment
  /IMPORT          import the web orders, then end
  /IMPORTREGISTRYCUSTOMERS
                   import the store's registry customers (Customer.xml, ECM), then end
  /IMPORTREGISTRIES
                   import the store's gift registries as sales orders (SO.xml, ECM),
                   then end; import their customers first
  /EXPORTREGISTRYCUSTOMERS
                   send every customer with an e-mail address to the store's registry
  /EXPORTREGISTRIES
                   send the subsidiary's registries and their gifts to the store;
                   needs /REGISTRY
  /EXPORT          export the item catalogue, then end (after every other run given)
  /RECONCILE       print where each web order of the last days stands on its way to the
                   back office (from the hand-off ledger), then end; changes nothing.
                   Exit status 1 when an order is stuck (handed to ECM more than
                   [ECM] ReconcileMinutes ago and not in the back office)
  /DAYS d          the days /RECONCILE looks back (default 7)
  /WHOLESALE       wholesale channel and files
  /NOLOOKUP        import orders without checking for documents already in the back office
  /REGISTRY        open the gift registry query at start
  /EDI kind        STORESHIP, DROPSHIP or DYNAMIC order documents
  /INIT            send every selected item, not only the changed ones
  /DEV             use the development file drop account
  /ASINVOICE       web orders become invoices instead of sales orders
  /ALLCUSTOMERS    import every web customer before the orders
  /?, --help       this text

Switches are compared without case. Files live under TovWeb/<n>/ in the program folder
(the executable's folder, or QUORBSYNCH_HOME).
)";
}

}  // namespace quorb

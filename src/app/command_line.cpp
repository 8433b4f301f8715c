/*
 * Turns the argument list into a CommandLine in one pass. Each argument is trimmed, upper-cased
 * and matched against the switches, which set run flags and RunContext fields, while bad values
 * add messages. A switch reads its value by looking one argument ahead; value_expected, carried
 * into the next iteration, keeps that value out of the ignored list. The same file also builds the
 * version and usage texts.
 */
#include "app/command_line.h"

#include <cstdint>

#include "formats/text.h"

namespace quorb {

namespace {

// The value of the switch at `i`: the next argument, or "" when there is none.
std::string ValueAfter(const std::vector<std::string>& arguments, size_t i) {
  // The value is trimmed; a switch given as the last argument gets "".
  return i + 1 < arguments.size() ? Trim(arguments[i + 1]) : std::string();
}

void ReadSubsidiary(const std::string& value, const char* message, int& field,
                    std::vector<std::string>& messages) {
  // Only integers within the int32 range are accepted. Anything else, such as "3000000000" or "x",
  // adds a message and leaves the field as it was.
  const auto number = ParseInteger(value);
  if (number && *number >= INT32_MIN && *number <= INT32_MAX) {
    field = static_cast<int>(*number);
  } else {
    messages.push_back(message + NotAnIntegerMessage(value));
  }
}

// Switches whose value is the next argument: that argument, when it matches no switch
// itself, is the value and not an ignored argument.
bool TakesValue(const std::string& arg) {
  return arg == "/SBSNO" || arg == "/ALTSBSNO" || arg == "/EDI" || arg == "/DRYRUN" ||
         arg == "/DAYS";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine cl;
  RunContext& ctx = cl.ctx;
  bool value_expected = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // Upper-casing makes the switches case-insensitive; the values are read again from the
    // untouched arguments.
    const std::string arg = ToUpper(Trim(arguments[i]));
    bool matched = true;
    // When the next argument is itself a switch, as in "/SBSNO /IMPORT", it is reported as an
    // invalid number here, and on the next iteration it still acts as /IMPORT.
    if (arg == "/SBSNO") {
      ReadSubsidiary(ValueAfter(arguments, i), "Invalid option for /SbsNo parameter: ", ctx.SbsNo,
                     cl.messages);
    } else if (arg == "/ALTSBSNO") {
      ReadSubsidiary(ValueAfter(arguments, i),
                     "Invalid option for /ALTSbsNo parameter: ", ctx.AltSbsNo, cl.messages);
    } else if (arg == "/IMPORT") {
      ctx.AutoRun = true;
      cl.import_requested = true;
    } else if (arg == "/EXPORT") {
      ctx.AutoRun = true;
      cl.export_requested = true;
    } else if (arg == "/IMPORTREGISTRYCUSTOMERS") {
      ctx.AutoRun = true;
      cl.import_registry_customers = true;
    } else if (arg == "/IMPORTREGISTRIES") {
      ctx.AutoRun = true;
      cl.import_registries = true;
    } else if (arg == "/EXPORTREGISTRYCUSTOMERS") {
      ctx.AutoRun = true;
      cl.export_registry_customers = true;
    } else if (arg == "/EXPORTREGISTRIES") {
      ctx.AutoRun = true;
      cl.export_registries = true;
    } else if (arg == "/RECONCILE") {
      ctx.AutoRun = true;
      cl.reconcile_requested = true;
    } else if (arg == "/DAYS") {
      const std::string value = ValueAfter(arguments, i);
      const auto days = ParseInteger(value);
      // Values from 1 to 36500 are accepted: "0" gets the range message and "x" gets the
      // not-an-integer message, and both set days_invalid.
      if (days && *days >= 1 && *days <= 36500) {
        cl.days = static_cast<int>(*days);
      } else {
        cl.days_invalid = true;
        cl.messages.push_back("Invalid option for /DAYS parameter: " +
                              (days ? "'" + value + "' is not a number of days from 1 to 36500"
                                    : NotAnIntegerMessage(value)));
      }
    } else if (arg == "/WHOLESALE") {
      ctx.Wholesale = true;
    } else if (arg == "/NOLOOKUP") {
      ctx.NoLookup = true;
    } else if (arg == "/REGISTRY") {
      ctx.Registry = true;
    } else if (arg == "/EDI") {
      // An unknown kind sets no flag and adds no message, and the value is still kept out of the
      // ignored list by value_expected.
      const std::string kind = ToUpper(ValueAfter(arguments, i));
      if (kind == "STORESHIP") ctx.EdiStoreShip = true;
      if (kind == "DROPSHIP") ctx.EdiDropShip = true;
      if (kind == "DYNAMIC") ctx.EdiDynamic = true;
    } else if (arg == "/INIT") {
      ctx.SendDifferences = false;
    } else if (arg == "/DEV") {
      ctx.DevMode = true;
    } else if (arg == "/ASINVOICE") {
      ctx.AsInvoice = true;
    } else if (arg == "/ALLCUSTOMERS") {
      ctx.AllCustomers = true;
    } else if (arg == "/DRYRUN") {
      ctx.DryRun = true;
    } else if (arg == "--HELP" || arg == "-H" || arg == "/?") {
      cl.help_requested = true;
    } else if (arg == "--VERSION") {
      cl.version_requested = true;
    } else if (arg == "/CHECK") {
      cl.check_requested = true;
      // MAIL is matched without case; any other next argument is then handled as an argument of
      // its own.
      cl.check_mail = ToUpper(ValueAfter(arguments, i)) == "MAIL";
    } else {
      matched = false;
    }
    // An argument right after /DRYRUN that matches no switch becomes the orders file. The i > 0
    // check keeps a lone first argument from reading before the start of the list.
    if (!matched && i > 0 && ToUpper(Trim(arguments[i - 1])) == "/DRYRUN") {
      cl.dry_run_orders_file = Trim(arguments[i]);
    } else if (!matched && !value_expected) {
      cl.ignored.push_back(Trim(arguments[i]));
    }
    // Computed after matching, so it applies only to the next argument. "/CHECK foo" therefore
    // lists foo as ignored.
    value_expected = TakesValue(arg) || (arg == "/CHECK" && cl.check_mail);
  }
  return cl;
}

std::string VersionText() {
  // QUORB_VERSION must expand to a string literal, which is pasted into this one at compile time.
  return "quorbsynch " QUORB_VERSION "\n";
}

std::string UsageText(bool has_main_window) {
  std::string text = R"(Usage: quorbsynch [switches]

Keeps a retail back office and a web store in step, for one subsidiary per process.
With a run switch (/IMPORT, /EXPORT, a registry run or /RECONCILE) the runs are unattended, in the
order listed below: the log goes to standard output, errors also go to standard error, and
the program ends when the runs are done.
)";
  // has_main_window changes only this sentence of the text.
  text += has_main_window ? "Without a run switch the main window opens.\n"
                          : "This build has no main window: a start without a run switch only "
                            "says so.\n";
  text += R"(
  /SBSNO n         subsidiary to work for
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
  /CHECK [MAIL]    check the configuration and reach every peer, changing nothing: one
                   line per check, OK or what to fix; exit status 0 when all pass. With
                   MAIL, a test alert mail is sent too. Runs no run and takes no lock.
  /DRYRUN [file]   with /EXPORT or /IMPORT: do the run up to its first effect outside
                   the working folder and write its files into TovWeb/<n>/DryRun/:
                   nothing is uploaded, no store script is called, nothing is written
                   to the back office, ECM is not run. The import reads the last
                   downloaded orders.csv, or the file named after /DRYRUN
  /?, --help       this text
  --version        the program's version

Switches are compared without case. An argument that matches no switch is ignored, and
named on standard error ("ignored argument /EXPROT").

Exit status:
  0  the run reported no error
  1  a run reported an error, or the start failed (the log says which)
  2  no usable subsidiary number, or no run asked for in this build
  3  another run of the same subsidiary is in progress (this one ends at once)

Folders: the program folder is QUORBSYNCH_HOME when set, otherwise the executable's folder.
  TovWeb/Database.ini       where the back-office database is (else rproods.db)
  TovWeb/<n>/Web.ini        the settings of subsidiary n
  TovWeb/<n>/               the files the runs write and read (Items.csv, orders.csv,
                            customers.csv, orderupdate.csv, the wholesale files),
                            quorbsynch.lock, held while a run of subsidiary n works, and
                            ledger.sqlite, where each web order stands on its way to
                            the back office
  TovWeb/<n>/Archive/       timestamped copies of those files, the run logs and the run
                            summaries (created when missing; logs and copies of
                            downloaded files are readable by their owner only)
  TovWeb/<n>/Images/        the extracted pictures and images.tar
  TovWeb/<n>/DryRun/        what a dry run wrote: the files, ECM/ for the documents,
                            Archive/ and Images/
  KnownHosts/               the recorded host keys of the file drop servers
)";
  return text;
}

}  // namespace quorb

// The order import run step by step, with a web store that the test scripts and the ECM
// stand-in taking the documents: what is fetched, kept, built and run by the switches, and
// what a bad orders file does.
#include "orders/import_sales.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "documents_fixture.h"
#include "ecm/deposit_invoice.h"
#include "ledger/hand_off_ledger.h"
#include "orders/order_import_runs.h"
#include "support/peer_process.h"
#include "webstore/web_store.h"

namespace quorb {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using testing::DocumentsFixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;
using testing::OrderLine;
using testing::OrdersCsv;
using testing::ReadText;
using testing::WriteText;

// The store: its order export answers `reply` (or fails), its file drop serves `orders`.
class ScriptedWebStore : public WebStore {
 public:
  // The default export reply names the written file and ends with the end marker. A test replaces
  // it to leave the marker out.
  std::string reply = "/magmi/tarnwick/export/orders/orders.csv written\n######END######";
  std::string orders;
  // When set, the export call throws before it returns a reply.
  bool call_fails = false;
  // When set, the download throws before writing anything, so the local file is left as it was.
  bool download_fails = false;
  // Each store action in order: "call" and "get" carry their path, so tests compare the whole
  // sequence.
  std::vector<std::string> calls;

  void ConnectFileDrop() override { calls.push_back("connect"); }
  void PutFile(const fs::path&, std::string_view) override { calls.push_back("put"); }
  void GetFile(std::string_view remote_path, const fs::path& local) override {
    calls.push_back("get " + std::string(remote_path));
    if (download_fails) throw std::runtime_error("the transfer broke off");
    WriteText(local, orders);
  }
  void CloseFileDrop() override { calls.push_back("close"); }
  std::string CallScript(std::string_view script) override {
    calls.push_back("call " + std::string(script));
    if (call_fails) throw std::runtime_error("HTTP 500 from the store");
    return reply;
  }
};

// The runs the import starts, recorded with what the store had been asked by then.
class RecordingRuns : public OrderImportRuns {
 public:
  // Keeps a reference to the store, so the store must outlive it. The fixture declares store
  // before runs.
  explicit RecordingRuns(const ScriptedWebStore& store) : store_(store) {}
  void ImportWebCustomers() override { Record("import web customers"); }
  // Returns no order numbers, so the status export has nothing to report.
  std::vector<std::string> ExportOrderStatus() override {
    Record("export order status");
    return {};
  }
  std::vector<std::string> calls;

 private:
  // Stores each run with the number of store calls made so far. "after 4 store calls" places a run
  // after the export call, connect, get and close.
  void Record(const std::string& run) {
    calls.push_back(run + " after " + std::to_string(store_.calls.size()) + " store calls");
  }
  const ScriptedWebStore& store_;
};

// A full import with the documents fixture, a scripted store, recorded runs and a copy of the
// document processor, which writes each call it takes to ecmproc-calls.txt.
struct ImportFixture : DocumentsFixture {
  ImportFixture() {
    // The processor program is copied from the source tree. Its ini names the fixture's inbound
    // folder as the one to take documents from.
    fs::copy_file(testing::SourceDir() / "tools" / "ecmproc.exe", ecm / "ecmproc.exe");
    WriteText(ecm / "ecmproc.ini", "inbound=" + inbound.string() + "\n");
    settings.PathToECM = (ecm / "ecmproc.exe").string();
    settings.APIKey = "key-of-the-store";
  }
  void Import() { ImportSalesClick(run); }
  // The documents ECM took in its calls.
  std::vector<std::string> EcmCalls() const {
    // Without the calls file, no call was made.
    const fs::path calls = ecm / "ecmproc-calls.txt";
    return fs::exists(calls) ? SplitLines(ReadText(calls)) : std::vector<std::string>{};
  }
  fs::path OrdersFile() const { return folders.WorkingFolder() / "orders.csv"; }
  // The downloaded file is archived under the fixed stamp of the fixture's clock.
  std::string ArchivedOrders() const { return Archived("Orders - 03-15-2024-14-05-09.csv"); }

  // run refers to every member before it, so these must stay declared before run.
  fs::path ecm = program_folder / "ECM";
  ScriptedWebStore store;
  RecordingRuns runs{store};
  OrderImport run{ctx,    settings, services,    store,
                  orders, lookups,  edi_lookups, std::string(kDepositInvoiceTemplate),
                  runs};
};

// A plain run's one processor call takes the customer, invoice and sales order documents.
const std::string kTaken =
    R"("taken": ["inbound/Customer.xml", "inbound/Invoice.xml", "inbound/SO.xml"])";

// A plain run calls the export script with the API key, then connects, gets the file the reply
// names and closes, in that order.
TEST(ImportSales, FetchesKeepsBuildsAndRunsEcm) {
  ImportFixture f;
  f.store.orders = OrdersCsv({OrderLine(), OrderLine().Set("OrderNumber", "100000846")});
  f.Import();
  EXPECT_THAT(
      f.store.calls,
      ElementsAre("call /magmi/tarnwick/export/orders/order_list.php?APIKey=key-of-the-store",
                  "connect", "get /magmi/tarnwick/export/orders/orders.csv", "close"));
  // The run waits two seconds on the fixture's clock between the export and the download.
  EXPECT_EQ(f.env.Slept(), std::chrono::seconds(2));
  EXPECT_EQ(ReadText(f.OrdersFile()), f.store.orders);
  // The archived copy matches the download byte for byte.
  EXPECT_EQ(f.ArchivedOrders(), f.store.orders);
  EXPECT_EQ(f.orders.RowCount(), 2u);
  EXPECT_THAT(
      f.ui.statuses,
      ElementsAre("Calling server order export...", "Export completed.", "Connecting to FTP..",
                  "Downloading Order File..", "Loading File...", "Consolidating Orders...",
                  "Starting Conversion.", "Order ID: 100000845", "Order ID: 100000846", "Done"));
  EXPECT_THAT(f.Messages(),
              IsSupersetOf({"Order Import Started", "Got orders.csv file.",
                            "Creating customers file for primary sub SO's",
                            "Creating sales orders for store..", "No Items Consolidated."}));
  ASSERT_EQ(f.EcmCalls().size(), 1u);
  EXPECT_THAT(f.EcmCalls()[0], HasSubstr(kTaken));
  // The processor takes every document, so the inbound folder ends empty.
  EXPECT_TRUE(f.InboundFiles().empty());
  EXPECT_FALSE(f.errors.ErrorReported());
  // The order status export is the last step; no web customers without AllCustomers.
  EXPECT_THAT(f.runs.calls, ElementsAre("export order status after 4 store calls"));
}

// With NoLookup and the answer No, nothing is asked of the store and the file already in the
// working folder is used.
TEST(ImportSales, NoLookupAnsweredNoUsesTheFileInTheWorkingFolder) {
  ImportFixture f;
  f.ctx.NoLookup = true;
  f.ui.next_answers = {false};
  const std::string local = OrdersCsv({OrderLine()});
  WriteText(f.OrdersFile(), local);
  f.Import();
  EXPECT_TRUE(f.store.calls.empty());
  EXPECT_THAT(f.ui.questions, ElementsAre("Download orders file? (if No, then orders file in "
                                          "current TovWeb dir will be used.)"));
  EXPECT_EQ(f.ArchivedOrders(), local);
  // No export ran, so there is no wait.
  EXPECT_EQ(f.env.Slept(), std::chrono::seconds(0));
  // The status is still shown even though no connection is made.
  EXPECT_THAT(f.ui.statuses, Contains("Connecting to FTP.."));
  EXPECT_THAT(f.EcmCalls().at(0), HasSubstr(kTaken));
}

TEST(ImportSales, UnattendedNoLookupFetchesTheNewOrders) {
  ImportFixture f;
  f.ctx.NoLookup = f.ctx.AutoRun = f.ui.unattended = true;
  f.store.orders = OrdersCsv({OrderLine()});
  f.Import();
  // The question is still recorded, but unattended it takes the default of downloading, so all
  // four store calls happen.
  EXPECT_EQ(f.ui.questions.size(), 1u);
  EXPECT_EQ(f.store.calls.size(), 4u);
  EXPECT_TRUE(kDownloadOrdersUnattended);
}

// A reply without the end marker is reported as an error. The run still goes on to fetch and
// process the file.
TEST(ImportSales, AReplyWithoutTheEndMarkerIsAnErrorButTheFileIsStillFetched) {
  ImportFixture f;
  f.store.reply = "half a reply";
  f.store.orders = OrdersCsv({OrderLine()});
  f.Import();
  EXPECT_THAT(f.ui.statuses, Contains("Export Failed."));
  EXPECT_TRUE(f.errors.ErrorReported());
  EXPECT_THAT(f.log.Lines(), Contains(HasSubstr("the store's order export answered without its "
                                                "end marker")));
  EXPECT_EQ(f.ArchivedOrders(), f.store.orders);
  EXPECT_THAT(f.EcmCalls().at(0), HasSubstr(kTaken));
}

TEST(ImportSales, AFailedExportCallEndsTheRunAndReachesTheCaller) {
  ImportFixture f;
  f.store.call_fails = true;
  // A throwing export call ends the run at once and reaches the caller.
  EXPECT_THROW(f.Import(), std::runtime_error);
  EXPECT_EQ(f.store.calls.size(), 1u);
  EXPECT_TRUE(f.EcmCalls().empty());
  EXPECT_TRUE(f.runs.calls.empty());  // nor the order status export
  // The running flag is cleared on the way out, so a later click is not refused as a second start.
  EXPECT_FALSE(f.run.running);        // the next click runs again
}

// The old orders file is removed before the download, so a failed download cannot leave the last
// run's orders to be imported again.
TEST(ImportSales, AFailedDownloadIsReportedAndTheRunEndsAtTheMissingFile) {
  ImportFixture f;
  f.ctx.AutoRun = f.ui.unattended = true;
  f.store.download_fails = true;
  WriteText(f.OrdersFile(), "the orders of the last run");
  try {
    f.Import();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("orders.csv"));
  }
  EXPECT_THAT(f.Messages(), Contains("Sales Import: Error downloading file (check connection) "
                                     "the transfer broke off"));
  // The file drop is closed even after the failed transfer.
  EXPECT_THAT(f.store.calls, Contains("close"));
  EXPECT_TRUE(f.errors.ErrorReported());
  EXPECT_FALSE(fs::exists(f.OrdersFile()));
  // The run's log is archived under its own name even though the run ended with an error.
  EXPECT_TRUE(fs::exists(f.folders.ArchiveFolder() / "SO - Log - 03-15-2024-14-05-09.txt"));
  EXPECT_TRUE(f.EcmCalls().empty());
}

// The ledger never stops the import: one that cannot be opened is reported once.
TEST(ImportSales, ALedgerThatCannotBeOpenedIsReportedAndTheOrdersGoOn) {
  ImportFixture f;
  f.ctx.AutoRun = f.ui.unattended = true;
  // A folder cannot be opened as the ledger. The run reports it and carries on without one.
  f.run.ledger_file = f.folders.WorkingFolder();  // a folder, not a file
  f.store.orders = OrdersCsv({OrderLine()});
  f.Import();
  EXPECT_THAT(f.EcmCalls().at(0), HasSubstr(kTaken));
  EXPECT_THAT(f.runs.calls, ElementsAre("export order status after 4 store calls"));
  int reports = 0;
  // A bool adds 0 or 1, so this counts the ledger reports; there must be exactly one.
  for (const std::string& line : f.Messages()) reports += line.starts_with("Hand-off ledger: ");
  EXPECT_EQ(reports, 1);
}

// A run whose step fails still checks the orders handed to ECM before: an order of an
// earlier run that the back office lacks after the set time is reported, then the failure
// reaches the caller. The order refused at loading is in the ledger with its reason.
TEST(ImportSales, AFailedStepStillChecksTheHandedOffOrders) {
  ImportFixture f;
  f.ctx.AutoRun = f.ui.unattended = true;
  f.run.ledger_file = f.folders.WorkingFolder() / "ledger.sqlite";
  // An earlier run's sales order, dropped 35 minutes before the fixture's clock time. That is past
  // the 30-minute limit and it is not in the back office.
  HandOffLedger::OpenForWriting(f.run.ledger_file)
      ->RecordDocuments(
          {{{"100000700", HandOffDocument::kSalesOrder, "1100000700", f.inbound / "SO.xml"}},
           {},
           {}},
          {2024, 3, 15, 13, 30, 0, 0});
  // "12x" is refused at loading, and the Qty of 0 stops the builder, which makes this run's step
  // fail.
  f.store.orders = OrdersCsv({OrderLine().Set("OrderNumber", "12x"),
                              OrderLine().Set("OrderNumber", "100000846").Set("Qty", "0")});
  // The stuck-order check still runs before the failure reaches the caller.
  EXPECT_THROW(f.Import(), std::exception);
  EXPECT_THAT(f.Messages(),
              Contains("!! Stuck: Order 100000700: sales order 1100000700 (SO.xml) was dropped "
                       "for ECM at 03/15/2024 13:30:00, 35 minutes ago, and ECM has not taken "
                       "it."));
  EXPECT_THAT(f.Messages(), Contains(HasSubstr("1 web order(s) handed to ECM more than 30 "
                                               "minutes ago are not in the back office: "
                                               "100000700")));
  // Reads every entry received since the start of that day, in the order recorded.
  const std::vector<LedgerEntry> entries =
      HandOffLedger::OpenForReading(f.run.ledger_file)->ReceivedSince({2024, 3, 15});
  // The earlier order followed by the two orders of this run.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].order_number, "12x");
  EXPECT_EQ(entries[1].skipped, "refused: an id is not a web id");
  EXPECT_EQ(entries[2].order_number, "100000846");
  // An order is entered in the ledger when received; with nothing dropped, it has no drop time.
  EXPECT_EQ(entries[2].dropped_at, "");  // its Qty of 0 stopped the builder
}

// Each EDI switch runs its own builder and its own processor call. With both on, the drop-ship
// documents are built and taken before the two-subsidiary ones.
TEST(ImportSales, EdiSwitchesRouteToTheirBuildersAndBothRunEcmBetweenThem) {
  const struct {
    bool drop_ship, dynamic;
    std::vector<std::string> taken;  // per ECM call
  } cases[] = {
      {true, false, {"[\"Polling/0010000/IN/RECVD/PO.xml\", \"Polling/0010000/IN/RECVD/SO.xml\"]"}},
      {false,
       true,
       {"[\"Polling/0010000/IN/RECVD/PO.xml\", \"Polling/0010000/IN/RECVD/SO.xml\", "
        "\"Polling/0010000/IN/RECVD/SO0001.xml\"]"}},
      {true,
       true,
       {"[\"Polling/0010000/IN/RECVD/PO.xml\", \"Polling/0010000/IN/RECVD/SO.xml\"]",
        "[\"Polling/0010000/IN/RECVD/PO.xml\", \"Polling/0010000/IN/RECVD/SO.xml\", "
        "\"Polling/0010000/IN/RECVD/SO0001.xml\"]"}},
  };
  for (const auto& c : cases) {
    ImportFixture f;
    f.ctx.AutoRun = f.ui.unattended = true;
    f.ctx.AltSbsNo = 2;
    f.ctx.EdiDropShip = c.drop_ship;
    f.ctx.EdiDynamic = c.dynamic;
    f.store.orders = OrdersCsv({OrderLine()});
    f.Import();
    const auto messages = f.Messages();
    // Gives the message's position, or the message count when it is absent, so "< end" means it
    // was logged.
    const auto at = [&](const std::string& line) {
      return std::find(messages.begin(), messages.end(), line) - messages.begin();
    };
    const auto end = static_cast<long>(messages.size());
    EXPECT_EQ(at("Creating Sales orders for DS Sub..") < end, c.drop_ship);
    EXPECT_EQ(at("Creating Sales orders for both subs (Dynamic mode) based on qty switch..") < end,
              c.dynamic);
    if (c.drop_ship && c.dynamic) {
      EXPECT_LT(at("Creating Sales orders for DS Sub.."),
                at("Creating Sales orders for both subs (Dynamic mode) based on qty switch.."));
    }
    EXPECT_FALSE(f.errors.ErrorReported());
    // In the EDI modes no customer file is written.
    EXPECT_THAT(f.log.Text(), Not(HasSubstr("Creating customers file")));
    EXPECT_TRUE(f.InboundFiles().empty());
    const auto calls = f.EcmCalls();
    ASSERT_EQ(calls.size(), c.taken.size());
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_THAT(calls[i], HasSubstr("\"taken\": " + c.taken[i]));
    }
    // The status export still runs once, after all four store calls.
    EXPECT_THAT(f.runs.calls, ElementsAre("export order status after 4 store calls"));
  }
}

// With AllCustomers, the web customers are imported before any store call. The orders then produce
// no customer document.
TEST(ImportSales, AllCustomersImportsTheWebCustomersBeforeTheOrders) {
  ImportFixture f;
  f.ctx.AllCustomers = true;
  f.store.orders = OrdersCsv({OrderLine()});
  // Customer 57 is mapped, so no question or message about an unmapped customer is raised.
  f.lookups.mapped_customers["57"] = "8100000000001";
  f.Import();
  EXPECT_THAT(f.runs.calls, ElementsAre("import web customers after 0 store calls",
                                        "export order status after 4 store calls"));
  EXPECT_TRUE(f.ui.messages.empty());
  EXPECT_FALSE(f.errors.ErrorReported());
  // No customer document from the orders: the web customer import writes it.
  EXPECT_THAT(f.EcmCalls().at(0),
              HasSubstr(R"("taken": ["inbound/Invoice.xml", "inbound/SO.xml"])"));
}

// A file with only a header has no customers or orders. Both facts are shown, nothing is asked,
// and the processor still runs once.
TEST(ImportSales, AHeaderOnlyFileHasNothingToImportAndEcmStillRuns) {
  ImportFixture f;
  f.ctx.AutoRun = f.ui.unattended = true;
  f.store.orders =
      "OrderNumber,ItemSid,Qty,Price,ItemTax,DiscAmt,CustID,BTAddrNo,STAddrNo,CreatedDate,"
      "OrderTotal,ShippingFee\r\n";
  f.Import();
  EXPECT_THAT(f.ui.messages, ElementsAre("No Customers to Import", "No Orders to Import"));
  EXPECT_TRUE(f.ui.questions.empty());
  EXPECT_EQ(f.EcmCalls().size(), 1u);
  EXPECT_THAT(f.ui.statuses, Contains("Done"));
}

// While messages are let through, a second start nested in the first is refused. The store and
// processor calls stay those of one run.
TEST(ImportSales, ASecondStartWhileTheRunLetsMessagesThroughDoesNotRun) {
  ImportFixture f;
  f.store.orders = OrdersCsv({OrderLine()});
  // Only the first pass starts the nested import; later passes do nothing.
  f.ui.on_process_messages = [&f](int call) {
    if (call == 1) f.Import();
  };
  f.Import();
  EXPECT_THAT(f.Messages(), Contains("The order import is already running."));
  EXPECT_EQ(f.store.calls.size(), 4u);
  EXPECT_EQ(f.EcmCalls().size(), 1u);
}

// Each file is downloaded and archived. If it breaks, the run ends with an error that starts with
// the given text and the processor is never called. Otherwise the documents are taken as usual.
TEST(ImportSales, BadOrdersFiles) {
  // A field of 10 MB, large enough to test how the loader copes with size.
  const std::string big(10 * 1024 * 1024, 'x');
  const struct {
    const char* name;
    std::string file;
    // The expected start of the error; empty means the run must end without one.
    const char* error;  // empty: the run ends well
    // The inbound documents left when the run fails. For a bad quantity the customer file is
    // already written.
    std::vector<std::string> inbound_after;
  } cases[] = {
      {"non-numeric quantity",
       OrdersCsv({OrderLine().Set("Qty", "two")}),
       "Order 100000845, item 7200000000011: Qty \"two\" is not a number",
       {"Customer.xml"}},
      {"missing column",
       "OrderNumber,ItemSid,Price,ItemTax,DiscAmt,OrderTotal,ShippingFee,"
       "CreatedDate\r\n100000845,7200000000011,20,0,0,20,0,2014-03-05 14:07:09\r\n",
       "Error loading orders.csv: header: missing the column(s) \"Qty\", \"CustID\", "
       "\"BTAddrNo\", \"STAddrNo\"",
       {}},
      {"malformed date",
       OrdersCsv({OrderLine().Set("CreatedDate", "2014-02-30 10:00:00")}),
       "Order 100000845: CreatedDate '2014-02-30 10:00:00' is not a valid date and time",
       {}},
      {"unterminated quote",
       OrdersCsv({OrderLine()}) + "\"100000846,7200000000011\r\n",
       "Error loading orders.csv: row 2, column \"BTAddrNo\"",
       {}},
      {"integer column",
       OrdersCsv({OrderLine().Set("item_id", "77a")}),
       "Error loading orders.csv: row 1 (line 2), column \"item_id\"",
       {}},
      {"10 MB field",
       OrdersCsv({OrderLine().Set("BTLastName", big).Set("custom_options", big)}),
       "",
       {}},
      {"bytes that are not ASCII",
       OrdersCsv({OrderLine().Set("BTLastName", "Zo\xc3\xab").Set("STCity", "M\xfcnchen\x01")}),
       "",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImportFixture f;
    f.store.orders = c.file;
    std::string error;
    try {
      f.Import();
    } catch (const std::exception& e) {
      error = e.what();
    }
    // Only the start of the error is compared, and the next check requires it to be empty exactly
    // when none is expected.
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
    EXPECT_EQ(error.empty(), std::string(c.error).empty()) << error;
    // The download is archived before loading, so even a file that fails to load is kept.
    EXPECT_EQ(f.ArchivedOrders(), c.file);  // the downloaded file is kept
    if (!error.empty()) {
      EXPECT_EQ(f.InboundFiles(), c.inbound_after);
      EXPECT_TRUE(f.EcmCalls().empty());
      for (const std::string& name : c.inbound_after) {
        // A document left behind is complete, ending with its closing tag.
        EXPECT_TRUE(EndsWith(f.Inbound(name), "</DOCUMENT>\r\n\r\n")) << name;  // whole
      }
      continue;
    }
    ASSERT_EQ(f.EcmCalls().size(), 1u);
    EXPECT_THAT(f.EcmCalls()[0], HasSubstr(kTaken));
    const fs::path taken = f.ecm / "Taken" / "1" / "inbound";
    for (const char* name : {"Customer.xml", "SO.xml", "Invoice.xml"}) {
      const std::string text = ReadText(taken / name);
      // No byte of 128 or above reaches a taken document, even when the orders file carried such
      // bytes.
      EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char ch) {
        return static_cast<unsigned char>(ch) < 128;
      })) << name;
    }
  }
}

}  // namespace
}  // namespace quorb

// The exchange against the web store simulator: transfers with both profiles, script
// calls, and the failures that a run must see as errors.
#include "webstore/curl_web_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "support/smtp_sink.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"
#include "webstore/remote_paths.h"

namespace quorb {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadText;
using ::testing::StartsWith;
using testing::TempDir;
using testing::WebStoreSim;
using testing::WriteText;

// The message of the error that `call` throws; fails the test when it throws none.
template <typename Call>
std::string ErrorOf(Call call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  // ADD_FAILURE records the failure without returning, which FAIL could not do in a function that
  // returns a string.
  ADD_FAILURE() << "no error thrown";
  return "";
}

// Wires a web store simulator, a temporary folder and a CurlWebStore together. Tests change ctx
// and settings after construction (DevMode, HTTPDir, Host) and expect later calls to see the
// change. sim is declared first because settings is initialised from it, and the constructor body
// runs only after every member exists, so folder is ready there.
class Exchange {
 public:
  explicit Exchange(WebStoreSim::Options options = {},
                    std::function<void(WebStoreOptions&)> adjust = nullptr)
      : sim(std::move(options)) {
    WebStoreOptions store_options = sim.StoreOptions(folder / "KnownHosts");
    // Lets a test shorten timeouts before the store is built from the options.
    if (adjust) adjust(store_options);
    store = std::make_unique<CurlWebStore>(ctx, settings, DefaultEnv(), store_options);
  }

  // Returns the written path, so a call can create a local file and pass it to PutFile or GetFile
  // in one expression.
  fs::path Local(const std::string& name, const std::string& text) {
    WriteText(folder / name, text);
    return folder / name;
  }

  WebStoreSim sim;
  TempDir folder;
  RunContext ctx;
  Settings settings = sim.MakeSettings();
  std::unique_ptr<CurlWebStore> store;
};

TEST(CurlWebStore, LiveProfileUploadsAndDownloadsUnderTheFixedPaths) {
  Exchange x;
  x.store->ConnectFileDrop();
  x.store->PutFile(x.Local("Items.csv", "\"ITEM_SID\"\r\n\"1\"\r\n"), remote::kItemsFile);
  x.store->PutFile(x.Local("orderupdate.csv", "\"order_id\"\r\n"), remote::kOrderUpdateFile);
  x.store->CloseFileDrop();
  EXPECT_EQ(ReadText(x.sim.LiveFile(remote::kItemsFile)), "\"ITEM_SID\"\r\n\"1\"\r\n");
  EXPECT_EQ(ReadText(x.sim.LiveFile(remote::kOrderUpdateFile)), "\"order_id\"\r\n");
  // The live profile never touches the dev host's files.
  EXPECT_FALSE(fs::exists(x.sim.DevFile(remote::kItemsFile)));

  // A second upload replaces the first; a download replaces the local file.
  WriteText(x.sim.LiveFile(remote::kOrdersFile), "OrderNumber,ItemSid\r\n100,5\r\n");
  x.store->ConnectFileDrop();
  x.store->PutFile(x.Local("Items.csv", "\"ITEM_SID\"\r\n"), remote::kItemsFile);
  x.store->GetFile(remote::kOrdersFile, x.Local("orders.csv", "old orders"));
  x.store->CloseFileDrop();
  EXPECT_EQ(ReadText(x.sim.LiveFile(remote::kItemsFile)), "\"ITEM_SID\"\r\n");
  EXPECT_EQ(ReadText(x.folder / "orders.csv"), "OrderNumber,ItemSid\r\n100,5\r\n");
  // Uploads pass through a temporary whose name holds "part"; none may remain once the uploads
  // have finished.
  for (const auto& entry : fs::directory_iterator(x.sim.LiveFile("/var/import"))) {
    EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr("part"))) << "a temporary file";
  }
}

TEST(CurlWebStore, DevModeSendsFilesToTheDevHostAndStillCallsScriptsOnHost) {
  Exchange x;
  // devHost has no port of its own: a script call made on it would not reach the store.
  x.ctx.DevMode = true;
  x.store->ConnectFileDrop();
  x.store->PutFile(x.Local("orderupdate.csv", "\"order_id\",\"order_status\"\r\n"),
                   remote::kOrderUpdateFile);
  x.store->CloseFileDrop();
  // Script calls use settings.Host even in dev mode, so the single request reaches the simulator.
  const std::string reply = x.store->CallScript(remote::kOrderUpdateScript);
  EXPECT_TRUE(fs::exists(x.sim.DevFile(remote::kOrderUpdateFile)));
  EXPECT_FALSE(fs::exists(x.sim.LiveFile(remote::kOrderUpdateFile)));
  EXPECT_THAT(x.sim.Requests(), ElementsAre(std::string(remote::kOrderUpdateScript)));
  EXPECT_TRUE(ReplyComplete(reply));

  // The profile is chosen at each connection.
  x.ctx.DevMode = false;
  x.store->ConnectFileDrop();
  x.store->PutFile(x.Local("orderupdate.csv", "live"), remote::kOrderUpdateFile);
  x.store->CloseFileDrop();
  EXPECT_EQ(ReadText(x.sim.LiveFile(remote::kOrderUpdateFile)), "live");
}

TEST(CurlWebStore, ClientDirIsPutBeforeEveryRemotePath) {
  // The client dir contains a space and is stored unencoded on the server's disk.
  Exchange x({.client_dir = "/home/shop 1"});
  x.store->ConnectFileDrop();
  x.store->PutFile(x.Local("Items.csv", "items"), remote::kItemsFile);
  x.store->CloseFileDrop();
  EXPECT_EQ(ReadText(x.sim.LiveFile(remote::kItemsFile)), "items");
  EXPECT_THAT(x.sim.LiveFile(remote::kItemsFile).string(),
              HasSubstr("/live/home/shop 1/var/import/Items.csv"));
}

TEST(CurlWebStore, ScriptUrlIsHostHttpDirAndPathAsGiven) {
  Exchange x;
  x.settings.HTTPDir = "/shop";
  // The path and its query are sent as given, with the API key unmasked in the real request.
  const std::string reply = x.store->CallScript(remote::OrderExportCall(x.settings.APIKey));
  EXPECT_THAT(
      x.sim.Requests(),
      ElementsAre("/shop/magmi/tarnwick/export/orders/order_list.php?APIKey=" + x.settings.APIKey));
  EXPECT_TRUE(ReplyComplete(reply));
}

TEST(CurlWebStore, ReplyCompleteFindsTheEndMarkerAnywhere) {
  EXPECT_TRUE(ReplyComplete("######END######"));
  EXPECT_TRUE(ReplyComplete("12 imported successfully.\n######END######\nnotice: x\n"));
  EXPECT_TRUE(ReplyComplete("before######END######after"));
  EXPECT_FALSE(ReplyComplete("12 imported successfully.\n"));
  // Five leading "#" do not make the marker.
  EXPECT_FALSE(ReplyComplete("#####END######"));
  EXPECT_FALSE(ReplyComplete(""));

  Exchange x;
  EXPECT_TRUE(ReplyComplete(x.store->CallScript(remote::kOrderUpdateScript)));
  // A successful HTTP reply without the marker does not throw; the caller finds it incomplete
  // through ReplyComplete.
  x.sim.OmitEndMarker();
  EXPECT_FALSE(ReplyComplete(x.store->CallScript(remote::kOrderUpdateScript)));
}

TEST(CurlWebStore, HttpErrorStatusThrowsWithTheStatusAndTheServersText) {
  Exchange x;
  x.sim.AnswerScriptsWith(500);
  // The error carries the full URL, the HTTP status and the server's body text.
  EXPECT_EQ(ErrorOf([&] { x.store->CallScript(remote::kOrderUpdateScript); }),
            "Calling http://" + x.settings.Host +
                "/magmi/tarnwick/import/orders/updateorders.php failed: HTTP status 500: "
                "simulated failure");
  // 0 returns the simulator to normal answers, as the call without an error shows.
  x.sim.AnswerScriptsWith(0);
  EXPECT_NO_THROW(x.store->CallScript(remote::kOrderUpdateScript));
}

TEST(CurlWebStore, UnreachableServerAndMissingScriptThrow) {
  Exchange x;
  EXPECT_THAT(ErrorOf([&] { x.store->CallScript("/magmi/tarnwick/nothing.php"); }),
              HasSubstr("HTTP status 404"));
  // Nothing listens on the closed port, yet the error still starts with the URL that was called.
  x.settings.Host = "127.0.0.1:" + std::to_string(testing::ClosedPort());
  EXPECT_THAT(ErrorOf([&] { x.store->CallScript(remote::kOrderUpdateScript); }),
              StartsWith("Calling http://" + x.settings.Host));
}

TEST(CurlWebStore, ScriptSilentPastTheReadTimeOutThrows) {
  // A 1-second read timeout against a 4-second hang: the call must fail well before the hang ends.
  Exchange x({}, [](WebStoreOptions& o) { o.script_timeout = std::chrono::seconds(1); });
  x.sim.HangScripts(4);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THAT(ErrorOf([&] { x.store->CallScript(remote::kOrderUpdateScript); }),
              HasSubstr("failed"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST(CurlWebStore, RefusedLoginThrowsAndTheNextConnectWorks) {
  Exchange x;
  x.sim.RefuseLogin();
  // The error prefix names user@host:port of the profile that was tried.
  EXPECT_THAT(ErrorOf([&] { x.store->ConnectFileDrop(); }),
              StartsWith("Cannot connect to the file drop shop@127.0.0.1:" +
                         std::to_string(x.sim.sftp_port()) + ": "));
  // After a failed connect, PutFile fails with "not connected" instead of using a broken session.
  EXPECT_THAT(ErrorOf([&] { x.store->PutFile(x.Local("a", "a"), remote::kItemsFile); }),
              HasSubstr("not connected"));

  x.sim.RefuseLogin(false);
  x.store->ConnectFileDrop();
  x.store->PutFile(x.Local("Items.csv", "items"), remote::kItemsFile);
  x.store->CloseFileDrop();
  EXPECT_EQ(ReadText(x.sim.LiveFile(remote::kItemsFile)), "items");
}

TEST(CurlWebStore, FailedTransferLeavesTheSessionOpenAndTheNextConnectWorks) {
  Exchange x;
  x.store->ConnectFileDrop();
  EXPECT_THAT(ErrorOf([&] { x.store->GetFile("/var/export/none.csv", x.folder / "none.csv"); }),
              StartsWith("Cannot download /var/export/none.csv: "));
  // A failed download creates no local file.
  EXPECT_FALSE(fs::exists(x.folder / "none.csv"));
  // The run's failure block skips CloseFileDrop; the next run connects again.
  x.store->ConnectFileDrop();
  x.store->PutFile(x.Local("Items.csv", "items"), remote::kItemsFile);
  x.store->CloseFileDrop();
  EXPECT_EQ(ReadText(x.sim.LiveFile(remote::kItemsFile)), "items");
}

TEST(CurlWebStore, BrokenTransfersLeaveNoHalfFileOnEitherSide) {
  Exchange x;
  // 20000 bytes, so that the break falls in the middle of the transfer.
  const std::string orders = "OrderNumber,ItemSid\r\n" + std::string(20000, 'x') + "\r\n";
  WriteText(x.sim.LiveFile(remote::kOrdersFile), orders);
  x.store->ConnectFileDrop();
  x.store->PutFile(x.Local("Items.csv", "first items"), remote::kItemsFile);

  x.sim.BreakTransfers();
  x.Local("orders.csv", "orders of the last run");
  EXPECT_THAT(ErrorOf([&] { x.store->GetFile(remote::kOrdersFile, x.folder / "orders.csv"); }),
              StartsWith("Cannot download /magmi/tarnwick/export/orders/orders.csv: "));
  // The previous local orders.csv survives the broken download untouched.
  EXPECT_EQ(ReadText(x.folder / "orders.csv"), "orders of the last run");

  // Each failure is followed by a fresh connect, as the next run would do.
  x.store->ConnectFileDrop();
  EXPECT_THAT(ErrorOf([&] {
                x.store->PutFile(x.Local("Items.csv", std::string(20000, 'y')), remote::kItemsFile);
              }),
              StartsWith("Cannot upload "));
  // The remote file keeps the first upload's content.
  EXPECT_EQ(ReadText(x.sim.LiveFile(remote::kItemsFile)), "first items");
  // The part that did arrive went with the failure.
  EXPECT_FALSE(fs::exists(x.sim.LiveFile("/var/import/Items.csv.quorbsynch-part")));

  x.sim.BreakTransfers(false);
  // Once transfers work again, the full 20000-byte file downloads intact.
  x.store->ConnectFileDrop();
  x.store->GetFile(remote::kOrdersFile, x.folder / "orders.csv");
  EXPECT_EQ(ReadText(x.folder / "orders.csv"), orders);
}

// A run killed during an upload leaves its temporary behind; the next connection removes
// every one of ours before anything is uploaded, and nothing else.
TEST(CurlWebStore, ConnectingRemovesTemporaryUploadsLeftByAKilledRun) {
  Exchange x;
  const std::vector<std::string> ours = {"/media/import/images.tar.quorbsynch-part",
                                         "/var/import/Items.csv.quorbsynch-part",
                                         "/var/import/orders/orderupdate.csv.quorbsynch-part"};
  for (const std::string& path : ours) WriteText(x.sim.LiveFile(path), "part");
  // It has the same suffix, but not under a name our uploads use, so it must survive the clean-up.
  WriteText(x.sim.LiveFile("/var/import/notes.quorbsynch-part"), "not ours");
  x.store->ConnectFileDrop();
  for (const std::string& path : ours) EXPECT_FALSE(fs::exists(x.sim.LiveFile(path))) << path;
  EXPECT_TRUE(fs::exists(x.sim.LiveFile("/var/import/notes.quorbsynch-part")));
  x.store->CloseFileDrop();
}

TEST(CurlWebStore, FileDropSilentPastTheOperationTimeOutThrows) {
  // A 1-second operation timeout against a 5-second hang; the error names the remote path and the
  // timeout.
  Exchange x({}, [](WebStoreOptions& o) { o.operation_timeout = std::chrono::seconds(1); });
  x.store->ConnectFileDrop();
  x.sim.HangTransfers(5);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THAT(ErrorOf([&] { x.store->PutFile(x.Local("Items.csv", "i"), remote::kItemsFile); }),
              HasSubstr("/var/import/Items.csv: the server did not answer for 1 seconds"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace quorb

// The simulator's scripts answer with the store's contract texts; the tests of the runs
// rely on them. Driven through the real exchange, as the runs will drive them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/web_store_sim.h"
#include "webstore/curl_web_store.h"
#include "webstore/remote_paths.h"

namespace quorb {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadText;
using testing::TempDir;
using testing::WebStoreSim;
using testing::WriteText;

// A line of the items file: SID in field 1, IsConfigurable in field 5, status in field 26.
std::string ItemsLine(const std::string& sid, const std::string& configurable,
                      const std::string& status) {
  // The SID is quoted as field 1, and the loop adds fields 2 to 34, each as a comma and a quoted
  // value, so every line has 34 fields; ItemsLine("512", "0", "1") puts "0" in field 5 and "1" in
  // field 26, leaving the rest empty.
  std::string line = "\"" + sid + "\"";
  for (int field = 2; field <= 34; ++field) {
    const std::string value = field == 5 ? configurable : field == 26 ? status : "";
    line += ",\"" + value + "\"";
  }
  return line + "\r\n";
}

// Members are built in declaration order, so sim must come before settings, and ctx, settings and
// folder before store, which reads all of them.
class StoreScripts : public ::testing::Test {
 protected:
  // Each transfer opens and closes its own file-drop connection, so calls need no shared session;
  // the text goes through a local file first.
  void Upload(const std::string& text, std::string_view remote_path) {
    WriteText(folder / "upload", text);
    store.ConnectFileDrop();
    store.PutFile(folder / "upload", remote_path);
    store.CloseFileDrop();
  }
  // Every download overwrites the same local file, so each result is read back before the next
  // call.
  std::string Download(std::string_view remote_path) {
    store.ConnectFileDrop();
    store.GetFile(remote_path, folder / "download");
    store.CloseFileDrop();
    return ReadText(folder / "download");
  }

  WebStoreSim sim;
  TempDir folder;
  RunContext ctx;
  Settings settings = sim.MakeSettings();
  // The known-hosts file lives in the temporary folder, so each test starts with none recorded.
  CurlWebStore store{ctx, settings, DefaultEnv(), sim.StoreOptions(folder / "KnownHosts")};
};

TEST_F(StoreScripts, ProductImportConfirmsEachItemAndChecksTheAccessWord) {
  // The first line is the header row, so three data lines are counted; 77 has status "2" and is
  // reported disabled, while 512 and 9000 are imported.
  Upload(ItemsLine("ITEM_SID", "IsConfigurable", "status") + ItemsLine("512", "0", "1") +
             ItemsLine("77", "0", "2") + ItemsLine("9000", "1", "1"),
         remote::kItemsFile);
  const std::string call = remote::ProductImportCall(sim.options().access_word);
  EXPECT_EQ(store.CallScript(call),
            "Importing 3 lines of Items.csv\n512 imported successfully.\n"
            "77 has been disabled.\n9000 imported successfully.\n######END######\n");

  // ConfirmOnly limits the confirmation lines to 512 while the line count stays at 3.
  sim.ConfirmOnly({"512"});
  EXPECT_EQ(store.CallScript(call),
            "Importing 3 lines of Items.csv\n512 imported successfully.\n######END######\n");

  // A wrong access word makes CallScript throw a runtime_error naming HTTP status 403 instead of
  // returning text.
  EXPECT_THAT([&] { store.CallScript(remote::ProductImportCall("guess")); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("HTTP status 403")));
}

TEST_F(StoreScripts, OrderExportPublishesTheScenarioForBothAccounts) {
  // PutScenario sets the file contents that the export script then publishes.
  sim.PutScenario("orders.csv", "OrderNumber,ItemSid\r\n100,5\r\n");
  EXPECT_EQ(store.CallScript(remote::OrderExportCall(settings.APIKey)),
            "/magmi/tarnwick/export/orders/orders.csv written\n######END######\n");
  EXPECT_EQ(Download(remote::kOrdersFile), "OrderNumber,ItemSid\r\n100,5\r\n");
  // With DevMode set, the same remote path still yields the scenario's file, which is what the
  // test name means by both accounts.
  ctx.DevMode = true;
  EXPECT_EQ(Download(remote::kOrdersFile), "OrderNumber,ItemSid\r\n100,5\r\n");

  EXPECT_THAT([&] { store.CallScript(remote::OrderExportCall("wrong-key")); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("HTTP status 403")));
}

TEST_F(StoreScripts, OrderUpdateConfirmsEachCompleteOrderOnce) {
  // Order 12 has two complete lines but gets one confirmation; order 123 is still processing and
  // is only reported as updated.
  Upload(
      "\"order_id\",\"item_sid\",\"qty\",\"tracking_number\",\"carrier_code\",\"order_status\","
      "\"item_id\",\"suppress_shipment_email\"\r\n"
      "\"12\",\"5\",\"1\",\"1Z\",\"ups\",\"complete\",\"3\",\"0\"\r\n"
      "\"12\",\"6\",\"2\",\"1Z\",\"ups\",\"complete\",\"4\",\"0\"\r\n"
      "\"123\",\"7\",\"0\",\"\",\"\",\"processing\",\"5\",\"0\"\r\n",
      remote::kOrderUpdateFile);
  EXPECT_EQ(store.CallScript(remote::kOrderUpdateScript),
            "Order #12 status set to completed\nOrder #123 updated\n######END######\n");
}

TEST_F(StoreScripts, CustomerAndRegistryExportsWriteTheirFiles) {
  sim.PutScenario("customers.csv", "entity_id,email\r\n57,a@example.com\r\n");
  sim.PutScenario("registry_gifts_to_proretail.csv", "Mage_Customer_Id\r\n8\r\n");
  sim.PutScenario("registry_customers_to_proretail.csv", "mage_customer_id\r\n8\r\n");

  const std::string customers = store.CallScript(remote::kCustomerExportScript);
  EXPECT_THAT(customers, HasSubstr("csv file"));
  EXPECT_EQ(Download(remote::kCustomersFile), "entity_id,email\r\n57,a@example.com\r\n");
  store.CallScript(remote::kRegistryGiftExportScript);
  EXPECT_EQ(Download(remote::kRegistryGiftsInFile), "Mage_Customer_Id\r\n8\r\n");
  store.CallScript(remote::kRegistryCustomerExportScript);
  EXPECT_EQ(Download(remote::kRegistryCustomersInFile), "mage_customer_id\r\n8\r\n");

  // Without the end marker the reply lacks the "csv file" text, and ReplyComplete rejects it.
  sim.OmitEndMarker();
  const std::string failed = store.CallScript(remote::kCustomerExportScript);
  EXPECT_THAT(failed, Not(HasSubstr("csv file")));
  EXPECT_FALSE(ReplyComplete(failed));
}

TEST_F(StoreScripts, RegistryImportsReadTheirUploadsAndEveryCallIsRecorded) {
  Upload("\"rpro_customer_sid\"\r\n\"1\"\r\n\"2\"\r\n", remote::kRegistryCustomersFile);
  Upload("\"rpro_customer_sid\"\r\n\"1\"\r\n", remote::kRegistryGiftsFile);
  EXPECT_EQ(store.CallScript(remote::kRegistryCustomerImportScript),
            "Imported 2 records\n######END######\n");
  EXPECT_EQ(store.CallScript(remote::kRegistryGiftImportScript),
            "Imported 1 records\n######END######\n");
  // Requests lists only the two script calls, in order; the uploads before them are not recorded
  // there.
  EXPECT_THAT(sim.Requests(), ElementsAre(std::string(remote::kRegistryCustomerImportScript),
                                          std::string(remote::kRegistryGiftImportScript)));
}

}  // namespace
}  // namespace quorb

// The registry runs as a scheduler starts them, against the web store simulator, the ECM
// stand-in and the demo back office: registry customers and then registries come in (the
// customer found again by its web id in notes), a second import finds the registry in the back
// office and updates it, and the customers and registries go out to the store. The gifts
// export without /REGISTRY ends with an error and sends nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "app/program.h"
#include "captured_run.h"
#include "program_home.h"
#include "support/demo_back_office.h"
#include "support/ecm_stand_in.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"

namespace quorb::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Nina (web 88) is new; Carol (web 5001) is in the back office with 5001 in her notes.
constexpr const char* kRegistryCustomers =
    "mage_customer_id,Customer_First_Name,Customer_Last_Name,Email\r\n"
    "88,Nina,Park,nina@park.example\r\n"
    "5001,Carol,Diaz,carol.diaz@mail.example\r\n";
// Nina's registry of two gifts.
constexpr const char* kRegistries =
    "Mage_Customer_Id,Mage_Registry_ID,registry_Name,registry_Type,Item_Sid,Item_Qty,"
    "Item_Registry_Comment\r\n"
    "88,9101,Nina & Lee,Wedding,7200000000051,2,\r\n"
    "88,9101,Nina & Lee,Wedding,7200000000021,1,\r\n";

class RegistryEndToEnd : public ::testing::Test, public ProgramHome {
 protected:
  void SetUp() override {
    QUORB_REQUIRE_BACK_OFFICE(demo);
    MakeFolders();
    WriteWebIni(EcmSection());
    store.PutScenario("registry_customers_to_proretail.csv", kRegistryCustomers);
    store.PutScenario("registry_gifts_to_proretail.csv", kRegistries);
  }

  int Run(const std::vector<std::string>& arguments) {
    const CapturedRun run = RunCapturing(arguments, {home.path(), &env});
    output = run.out;
    return run.status;
  }
  NoSleepEnv env;
  std::string output;
};

TEST_F(RegistryEndToEnd, CustomersThenRegistriesComeInAndASecondImportUpdatesTheRegistry) {
  ASSERT_EQ(Run({"/SBSNO", "1", "/IMPORTREGISTRIES", "/IMPORTREGISTRYCUSTOMERS"}), 0) << output;
  EXPECT_THAT(store.Requests(), ElementsAre("/magmi/tarnwick/export/giftregistry/customers.php",
                                            "/magmi/tarnwick/export/giftregistry/gifts.php"));
  EXPECT_LT(output.find("Registry Customer Import Started"),
            output.find("Registry Import Started"));
  ASSERT_EQ(ecm.Calls().size(), 2u);
  EXPECT_THAT(ecm.Calls()[1], HasSubstr("\"errors\": {}"));

  // Nina came in with her web id in notes, and her registry found her by it.
  const std::string nina = Rows("select cust_sid from customer where notes = '88'");
  ASSERT_THAT(nina, Not(::testing::IsEmpty()));
  const std::string nina_sid = nina.substr(0, nina.find(' '));
  EXPECT_EQ(Rows("select first_name, last_name, email_addr from customer where notes = '88'"),
            "Nina Park nina@park.example | ");
  EXPECT_EQ(Rows("select count(*) from customer where notes = '5001'"), "1 | ");
  EXPECT_EQ(Rows("select so_no, so_type, status, cust_sid, note, cust_po_no from so where "
                 "pkg_no = '9101'"),
            "9101 0 2 " + nina_sid + " Nina & Lee Wedding | ");
  EXPECT_EQ(Rows("select si.item_pos, si.item_sid, si.ord_qty from so_item si join so on "
                 "so.so_sid = si.so_sid where so.pkg_no = '9101' order by si.item_pos"),
            "1 7200000000051 2 | 2 7200000000021 1 | ");
  EXPECT_THAT(output, Not(HasSubstr("Registry Customer not found")));
  EXPECT_TRUE(fs::exists(working / "Archive" / "SO-Registry.xml"));
  EXPECT_TRUE(fs::exists(working / "Archive" / "Registries - 03-15-2024-14-05-09.csv"));
  // Each run ends with its own summary: Carol is found by her web id, Nina is new.
  EXPECT_EQ(
      ReadText(working / "Archive" / "Registry Customers - 03-15-2024-14-05-09 - summary.json"),
      R"({
  "run": "Registry Customers",
  "exit_status": 0,
  "figures": {
    "customers_in_the_file": 2,
    "customers_written": 2,
    "customers_new": 1,
    "customers_refused_web_id_not_a_positive_integer": 0,
    "documents_written": 1,
    "ecm_runs_ended_well": 1
  }
}
)");
  for (const char* line : {" Summary of Registries:\n", "   registries in the file: 1\n",
                           "   registries written: 1\n", "   registries refused: 0\n"}) {
    EXPECT_THAT(output, HasSubstr(line));
  }
  const std::string so_sid = Rows("select so_sid from so where pkg_no = '9101'");

  // The second import finds the registry and sends it as an update of the same sales order.
  ASSERT_EQ(Run({"/SBSNO", "1", "/IMPORTREGISTRIES"}), 0) << output;
  EXPECT_THAT(output, HasSubstr("Registry found in Retail Pro, sending it as an update of sales "
                                "order " +
                                so_sid.substr(0, so_sid.find(' ')) + "."));
  EXPECT_EQ(Rows("select so_sid from so where pkg_no = '9101'"), so_sid);
  EXPECT_EQ(Rows("select count(*) from so_item si join so on so.so_sid = si.so_sid where "
                 "so.pkg_no = '9101'"),
            "2 | ");
}

TEST_F(RegistryEndToEnd, CustomersAndRegistriesGoOutToTheStore) {
  ASSERT_EQ(Run({"/SBSNO", "1", "/REGISTRY", "/EXPORTREGISTRIES", "/EXPORTREGISTRYCUSTOMERS"}), 0)
      << output;
  EXPECT_THAT(store.Requests(), ElementsAre("/magmi/tarnwick/import/giftregistry/customers.php",
                                            "/magmi/tarnwick/import/giftregistry/gifts.php"));
  EXPECT_THAT(ReadText(store.LiveFile("/var/import/registry_customers.csv")),
              HasSubstr("\"8100000000005\",\"Erin\",\"Walker\",\"erin@walker.example\"\r\n"));
  EXPECT_EQ(ReadText(store.LiveFile("/var/import/registry_gifts.csv")),
            "\"rpro_customer_sid\",\"rpro_registry_sid\",\"registry_name\",\"registry_type\","
            "\"item_sid\",\"item_qty\",\"item_registry_comment\"\r\n"
            "\"8100000000003\",\"8200000000004\",\"Carol and Sam\",\"Wedding\",\"7200000000051\","
            "\"2\",\"\"\r\n"
            "\"8100000000003\",\"8200000000004\",\"Carol and Sam\",\"Wedding\",\"7200000000021\","
            "\"1\",\"\"\r\n");
  EXPECT_THAT(output, HasSubstr("Registry Export Ended"));
  for (const char* line : {" Summary of Registries Export:\n", "   gifts in the file: 2\n",
                           " Summary of Registry Customers Export:\n", "   files sent: 1\n"}) {
    EXPECT_THAT(output, HasSubstr(line));
  }
}

TEST_F(RegistryEndToEnd, RegistryExportWithoutTheRegistrySwitchSendsNothing) {
  EXPECT_EQ(Run({"/SBSNO", "1", "/EXPORTREGISTRIES"}), 1);
  EXPECT_THAT(output, HasSubstr("The registry query is not open: start the program with "
                                "/REGISTRY, or switch Registry on, before exporting registries. "
                                "Nothing was written or sent."));
  EXPECT_FALSE(fs::exists(working / "registry_gifts.csv"));
  EXPECT_FALSE(fs::exists(store.LiveFile("/var/import/registry_gifts.csv")));
  EXPECT_TRUE(store.Requests().empty());
}

}  // namespace
}  // namespace quorb::testing

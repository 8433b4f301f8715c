// The customer document of the web customer import, and what the import leaves behind when
// a customer's creation time cannot be read, the file is empty, the download failed, or the
// back office refuses a lookup or an insert.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "customer_db_test.h"
#include "support/crlf_lines.h"
#include "support/fake_web_store.h"
#include "support/log_messages.h"
#include "webstore/remote_paths.h"

namespace quorb::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using CustomerDocumentTest = CustomerDbTest;

// Builds the document from one unmatched customer and one whose email sends it to the merge table,
// and pins the whole text of Customer.xml.
TEST_F(CustomerDocumentTest, WritesMatchedAndNewCustomersWithTheWholeBillingAddress) {
  ImportShell f(1);
  // Field UDF7 and value WEB become the single CUST_SUPPL element, udf_no 7 with udf_value WEB.
  f.settings.SetCustomerImportField = "UDF7";
  f.settings.SetCustomerImportValue = "WEB";
  f.settings.InitUDF = false;
  // The leading space of the email is dropped in email_addr, and the apostrophe of the last name
  // is written as &apos;.
  WebCustomerLine ann{.entity_id = "57",
                      .email = " ann@example.com",
                      .telephone = "555-0100",
                      .firstname = "Ann",
                      .lastname = "O'Neil"};
  // The angle brackets and the ampersand come out as &lt;, &gt; and &amp; in address1.
  ann.street = "4 Rue <Haute> & Fils";
  ann.city =
      "Montr\xc3\xa9"
      "al";
  ann.region = "QC";
  ann.postcode = "H2X 1Y4";
  // Entity 402 gets no CUSTOMER element: the log shows it went to the merge table instead.
  const WebCustomerLine merged{.entity_id = "402", .email = "@mail.example"};

  BuildDocument(f, {ann, merged});

  // Lines end in CR LF with empty lines between elements; cust_sid is 1, nine nines and 57,
  // created_date is created_at with a T, and modified_date and cms_post_date come from the shell's
  // fixed clock.
  const std::string expected = CrLfLines({
      R"(<?xml version="1.0" encoding="UTF-8"?>)",
      "<DOCUMENT>",
      "<CUSTOMERS>",
      R"(<CUSTOMER cust_sid="199999999957" sbs_no="1" cust_id="57" store_no="" station="")",
      R"( status="" first_name="Ann" last_name="O&apos;Neil" info1="" info2="" price_lvl="1" credit_limit="" credit_used="")",
      R"( store_credit="" accept_checks="1" detax="1" max_disc_perc="" active="1" mark1="" mark2="" udf1_date="" udf2_date="")",
      R"( created_date="2024-02-29T08:15:30" modified_date="2024-03-15T14:05:09" ref_cust_sid="" email_addr="ann@example.com" qb_id="" ar_flag="0")",
      R"( cms="0" household_code="" marketing_flag="" sec_lvl="1" cust_type="0" notes="" cms_post_date="2024-03-15T14:05:09")",
      R"( merge_cust_sid="" allow_post="0" allow_phone="0" allow_email="0" shipping_priority="" controller="0" orig_controller="1")",
      R"( last_sale_date="" check_limit="" fst_sale_date="" lst_sale_date="" lst_return_date="" lst_sale_amt="" region_name="" sector_name="")",
      R"( cust_class_name="" company_name="" title="" tax_area_name="" tax_area2_name="" createdby_sbs_no="1")",
      R"( createdby_empl_name="SYSADMIN" modifiedby_sbs_no="1" modifiedby_empl_name="SYSADMIN" primary_clerk_sbs_no="1")",
      R"( primary_clerk_name="SYSADMIN">)",
      "<CUST_ADDRESSS>",
      "",
      R"(<CUST_ADDRESS addr_no="1" phone1="555-0100" phone2="" address1="4 Rue &lt;Haute&gt; &amp; Fils" address2="" address3="Montr&apos;&apos;al, QC" zip="H2X 1Y4"/>)",
      "",
      "</CUST_ADDRESSS>",
      "",
      "<CUST_SUPPLS>",
      "",
      R"(<CUST_SUPPL udf_no="7" udf_value="WEB"/>)",
      "",
      "</CUST_SUPPLS>",
      "",
      "<CUST_CRDS>",
      "",
      "</CUST_CRDS>",
      "",
      "</CUSTOMER>",
      "",
      "</CUSTOMERS>",
      "",
      "</DOCUMENT>",
      "",
  });
  // The same text is written to the inbound folder and copied to the archive folder.
  EXPECT_EQ(ReadText(f.inbound / "Customer.xml"), expected);
  EXPECT_EQ(ReadText(f.folders.ArchiveFolder() / "Customer.xml"), expected);
  // The progress counts both lines, the merged one included.
  EXPECT_EQ(f.ui.progress_max, 2);
  EXPECT_EQ(f.ui.progress_position, 2);
  // One log line per customer, in file order, after the start line.
  EXPECT_THAT(
      LogMessages(f.log),
      ElementsAre("function CreateRetailCustomersInboundXMLFromCustomerCSV started",
                  "No Email, Phone, or Name match in Retail Pro, adding as new customer",
                  "402 has an email match that is not the same address, adding to merge table"));
}

TEST_F(CustomerDocumentTest, ACreationTimeThatCannotBeReadEndsTheBuildWithNoDocument) {
  ImportShell f(1);
  FakeWebStore store;
  // The middle of three customers has month 13 in its created_at.
  store.files[std::string(remote::kCustomersFile)] =
      CustomersCsv({{.entity_id = "57"},
                    {.entity_id = "58", .created_at = "2024-13-01 10:00:00"},
                    {.entity_id = "59"}});
  MemTable table = NewCustomerImportTable();

  // BitBtn1Click downloads from the fake store, loads and builds; the reading error reaches the
  // caller with the web id and the text it could not read.
  EXPECT_THAT([&] { BitBtn1Click(f.ctx, f.settings, f.services, *database, store, table); },
              ::testing::ThrowsMessage<std::runtime_error>(
                  "Customer Import: web customer 58 has a created_at that cannot be read: "
                  "'2024-13-01 10:00:00' is not a valid date and time"));
  // No Customer.xml in either folder, so no part of the document is written.
  EXPECT_FALSE(std::filesystem::exists(f.inbound / "Customer.xml"));
  EXPECT_FALSE(std::filesystem::exists(f.folders.ArchiveFolder() / "Customer.xml"));
  // The customer before it keeps its mapping row; nothing is added for it or after it.
  EXPECT_EQ(MappingRows(1, "57"), 1);
  EXPECT_EQ(MappingRows(1, "58"), 0);
  EXPECT_EQ(MappingRows(1, "59"), 0);
}

// Both an empty download and one holding only a header count as nothing to import.
TEST_F(CustomerDocumentTest, AnEmptyFileShowsThereIsNothingToImportAndWritesNothing) {
  for (const std::string file :
       {"", "entity_id,email,firstname,lastname,billing_telephone,created_at\r\n"}) {
    SCOPED_TRACE(file);
    ImportShell f(1);
    FakeWebStore store;
    store.files[std::string(remote::kCustomersFile)] = file;
    MemTable table = NewCustomerImportTable();
    // The statement count is taken before the run; an equal count afterwards means the database
    // was not touched.
    const auto statements = database->StatementCount();

    BitBtn1Click(f.ctx, f.settings, f.services, *database, store, table);

    EXPECT_THAT(f.ui.messages, ElementsAre("No Customers to Import"));
    EXPECT_EQ(database->StatementCount(), statements);
    EXPECT_FALSE(std::filesystem::exists(f.inbound / "Customer.xml"));
    // The message is shown to the user, but no error is reported.
    EXPECT_FALSE(f.errors.ErrorReported());
  }
}

TEST_F(CustomerDocumentTest, AFailedDownloadIsReportedAndNothingIsImportedFromAnOldFile) {
  ImportShell f(1);
  // A customers.csv from an earlier run lies in the working folder.
  WriteText(f.WorkingFile("customers.csv"), CustomersCsv({{.entity_id = "57"}}));
  FakeWebStore store;
  // The export call succeeds, then connecting to the file drop fails.
  store.replies[std::string(remote::kCustomerExportScript)] = "Customers written to csv file.";
  store.connect_error = "Cannot connect to the file drop: Authentication failure";
  MemTable table = NewCustomerImportTable();
  // The mapping table is snapshotted so that any import from the old file would show as a change.
  const std::string mappings_before = demo.Snapshot("tov_web_mage_cust");

  EXPECT_THAT([&] { BitBtn1Click(f.ctx, f.settings, f.services, *database, store, table); },
              ::testing::ThrowsMessage<std::runtime_error>(
                  AllOf(StartsWith("Customer Import: "), HasSubstr("customers.csv"))));
  EXPECT_THAT(f.ui.messages, ElementsAre("Customer Import: Error downloading file (check "
                                         "connection) Cannot connect to the file drop: "
                                         "Authentication failure"));
  // A copy of the run's log is left in the archive folder, named with the fixed clock's time.
  EXPECT_TRUE(std::filesystem::exists(f.folders.ArchiveFolder() /
                                      "Customer - Log - 03-15-2024-14-05-09.txt"));
  EXPECT_FALSE(std::filesystem::exists(f.inbound / "Customer.xml"));
  // Unchanged mappings show the old file was not imported.
  EXPECT_EQ(demo.Snapshot("tov_web_mage_cust"), mappings_before);
}

TEST_F(CustomerDocumentTest, WithoutAnInboundFolderNothingIsLookedUpOrWritten) {
  ImportShell f(1);
  // With no inbound folder to write to, the build throws before any lookup.
  f.settings.InRcvdFolder.clear();
  const auto statements = database->StatementCount();
  EXPECT_THROW(BuildDocument(f, {{.entity_id = "57"}}), std::runtime_error);
  EXPECT_EQ(database->StatementCount(), statements);
  EXPECT_EQ(MappingRows(1, "57"), 0);
}

// Dropping both tables makes every lookup and insert against them fail.
TEST_F(CustomerDocumentTest, FailingLookupsAndInsertsAreLoggedWithTheirStatementAndTheLoopGoesOn) {
  demo.Owner().Run("drop table tov_web_cust_merge");
  demo.Owner().Run("drop table tov_web_mage_cust");
  ImportShell f(1);

  // Entity 402's email leads to the merge lookup and insert; entity 57 follows to show that the
  // loop continues.
  BuildDocument(
      f, {{.entity_id = "402", .email = "@mail.example"}, {.entity_id = "57", .firstname = "Zed"}});

  // A database's message may run over several lines: the statement closes the entry.
  const std::string log = f.log.Text();
  // Finds the entry starting with "!! Exception <what> " and checks that the quoted statement
  // followed by " [" appears before the next entry starts; when there is no next entry, next is
  // npos and any found statement passes.
  const auto logged = [&](const std::string& what, const std::string& statement) {
    const auto start = log.find("!! Exception " + what + " ");
    if (start == std::string::npos) return false;
    const auto next = log.find("!! Exception", start + 1);
    const auto at = log.find(" \"" + statement + "\" [", start);
    return at != std::string::npos && at < next;
  };
  EXPECT_TRUE(logged("looking up customer in TOV_WEB_MAGE_CUST",
                     "select rpcustSid from tov_web_mage_cust where sbsno = :SbsNo and "
                     "magecustID = :MageCustID"));
  // The statement's parameters follow it in brackets, named without the colon.
  EXPECT_THAT(log, HasSubstr("\" [SbsNo=1, MageCustID=402]"));
  EXPECT_TRUE(logged("looking up customer in merge table.",
                     "select sbs_no, cust_id from tov_web_cust_merge where cust_id = :CustId and "
                     "sbs_no = :SbsNo"));
  // The merge insert is still tried after its lookup failed.
  EXPECT_TRUE(logged("inserting customer into merge table.",
                     "insert into tov_web_cust_merge (SBS_NO, FIRST_NAME, LAST_NAME, CUST_ID, "
                     "EMAIL_ADDR, ADDRESS1, ADDRESS2, ADDRESS3, ZIP, PHONE1, PHONE2) values "
                     "(:SbsNo, :FirstName, :LastName, :CustId, :Email, :Street, '', :CityLine, "
                     ":Zip, :Phone, '')"));
  // The mapping insert is tried after the merge steps failed.
  EXPECT_TRUE(logged("inserting customer in TOV_WEB_MAGE_CUST",
                     "insert into tov_web_mage_cust (sbsno, rpcustSid, magecustID) values "
                     "(:sbsno, :rpcustSid, :magecustID)"));
  // The next customer is still matched and written.
  EXPECT_THAT(ReadText(f.inbound / "Customer.xml"), HasSubstr("cust_sid=\"199999999957\""));
  // No database password in any line.
  for (const std::string& secret : demo.Location().Secrets()) {
    // An empty secret would match any text, so it is skipped.
    if (secret.empty()) continue;
    EXPECT_THAT(log, ::testing::Not(HasSubstr(secret)));
  }
}

}  // namespace
}  // namespace quorb::testing

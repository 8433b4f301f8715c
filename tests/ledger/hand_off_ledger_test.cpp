// The ledger file: each step keeps the first time it happened, an order's standing follows its
// steps, and a reader changes nothing.
#include "ledger/hand_off_ledger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_env.h"

namespace quorb {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::TempDir;

// Every time falls on the same day at nine seconds past the minute, so At(14, 5) reads back as
// "2024-03-15 14:05:09".
LocalTime At(int hour, int minute) {
  return {2024, 3, 15, hour, minute, 9, 0};
}

// Keeps only the order numbers so that the order of the entries can be checked with ElementsAre.
std::vector<std::string> Numbers(const std::vector<LedgerEntry>& entries) {
  std::vector<std::string> numbers;
  for (const LedgerEntry& e : entries) numbers.push_back(e.order_number);
  return numbers;
}

TEST(HandOffLedger, KeepsTheFirstTimeOfEachStep) {
  TempDir dir;
  const auto ledger = HandOffLedger::OpenForWriting(dir / "ledger.sqlite");
  ledger->RecordReceived({"100000900", "100000901", "99"}, "Orders - a.csv", At(14, 5));
  // The argument lists the dropped documents (order, kind, doc sid, file), then the skipped orders
  // with their reasons, then the orders found in the back office.
  ledger->RecordDocuments(
      {{{"100000900", HandOffDocument::kSalesOrder, "1100000900", dir / "in" / "SO.xml"},
        {"99", HandOffDocument::kInvoice, "199", dir / "in" / "Invoice.xml"}},
       {{"100000901", "web customer not mapped"}},
       {}},
      At(14, 5));
  ledger->RecordTaken({"100000900"}, At(14, 6));

  // The next run gets the same orders again and drops the first one again.
  ledger->RecordReceived({"100000900"}, "Orders - b.csv", At(14, 20));
  ledger->RecordDocuments(
      {{{"100000900", HandOffDocument::kSalesOrder, "1100000900", dir / "in" / "SO.xml"}}, {}, {}},
      At(14, 20));
  ledger->RecordTaken({"100000900"}, At(14, 21));
  ledger->RecordCompleted({"123"}, At(14, 21));  // not received here: left out

  std::vector<LedgerEntry> pending = ledger->Pending();
  // Pending holds orders that were dropped but are not yet in the back office, earliest hand-off
  // first: 99 by its 14:05 drop, 100000900 by its 14:06 take. The skipped 100000901 was never
  // dropped and is absent.
  ASSERT_THAT(Numbers(pending), ElementsAre("99", "100000900"));  // dropped 14:05, taken 14:06
  const LedgerEntry& first = pending[1];
  EXPECT_EQ(first.received_at, "2024-03-15 14:05:09");
  EXPECT_EQ(first.orders_file, "Orders - a.csv");
  EXPECT_EQ(first.document, HandOffDocument::kSalesOrder);
  EXPECT_EQ(first.doc_sid, "1100000900");
  EXPECT_EQ(first.document_file, (dir / "in" / "SO.xml").string());
  EXPECT_EQ(first.dropped_at, "2024-03-15 14:05:09");
  EXPECT_EQ(first.HandOffAt(), "2024-03-15 14:06:09");
  EXPECT_EQ(pending[0].HandOffAt(), "2024-03-15 14:05:09");  // never taken: its drop
  EXPECT_EQ(pending[0].document, HandOffDocument::kInvoice);

  ledger->RecordInBackOffice({"100000900"}, At(14, 40));
  // The second back-office time is ignored, so 14:40 stays.
  ledger->RecordInBackOffice({"100000900"}, At(14, 50));
  // Alerting stamps alerted_at but leaves the order pending.
  ledger->RecordAlerted({"99"}, At(14, 40));
  pending = ledger->Pending();
  ASSERT_THAT(Numbers(pending), ElementsAre("99"));
  EXPECT_EQ(pending[0].alerted_at, "2024-03-15 14:40:09");

  // The start is inclusive: orders received at 14:05:09 come back for At(14, 5) but not for At(14,
  // 6), which also shows that the 14:20 receipt did not move received_at.
  const std::vector<LedgerEntry> all = ledger->ReceivedSince(At(14, 5));
  ASSERT_THAT(Numbers(all), ElementsAre("99", "100000900", "100000901"));
  EXPECT_EQ(all[1].in_back_office_at, "2024-03-15 14:40:09");
  EXPECT_EQ(all[2].skipped, "web customer not mapped");
  EXPECT_TRUE(all[2].dropped_at.empty());
  EXPECT_TRUE(ledger->ReceivedSince(At(14, 6)).empty());
}

TEST(HandOffLedger, ADropClearsAnEarlierSkipAndAFindSetsTheBackOfficeTime) {
  TempDir dir;
  const auto ledger = HandOffLedger::OpenForWriting(dir / "ledger.sqlite");
  ledger->RecordReceived({"5", "6"}, "Orders - a.csv", At(9, 0));
  ledger->RecordSkipped({{"6", "refused: an id is not a web id"}}, At(9, 0));
  // Order 5 is skipped first, so the later drop at 9:15 must clear that reason.
  ledger->RecordDocuments({{}, {{"5", "web customer not mapped"}}, {}}, At(9, 0));
  // Listing 6 as found in the back office sets its time but keeps the reason recorded by
  // RecordSkipped.
  ledger->RecordDocuments({{{"5", HandOffDocument::kSalesOrder, "15", "SO.xml"}}, {}, {"6"}},
                          At(9, 15));
  const std::vector<LedgerEntry> all = ledger->ReceivedSince(At(0, 0));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].skipped, "");
  EXPECT_EQ(all[0].dropped_at, "2024-03-15 09:15:09");
  EXPECT_EQ(all[1].skipped, "refused: an id is not a web id");
  EXPECT_EQ(all[1].in_back_office_at, "2024-03-15 09:15:09");
}

TEST(HandOffLedger, AReaderChangesNothing) {
  TempDir dir;
  const fs::path file = dir / "ledger.sqlite";
  // Opening a file that does not exist for reading gives nullptr and does not create the file.
  EXPECT_EQ(HandOffLedger::OpenForReading(file), nullptr);
  EXPECT_FALSE(fs::exists(file));

  // The writer lives only for this statement, and the row it records is there when the reader
  // opens the file.
  HandOffLedger::OpenForWriting(file)->RecordReceived({"7"}, "Orders - a.csv", At(9, 0));
  const auto reader = HandOffLedger::OpenForReading(file);
  ASSERT_NE(reader, nullptr);
  try {
    // A write through a reader throws LedgerError naming the file, and the taken time afterwards
    // stays empty.
    reader->RecordTaken({"7"}, At(9, 5));
    FAIL() << "a reader wrote";
  } catch (const LedgerError& e) {
    EXPECT_THAT(e.what(), HasSubstr("\"" + file.string() + "\" could not be written"));
  }
  EXPECT_EQ(reader->ReceivedSince(At(0, 0)).at(0).taken_at, "");
}

TEST(HandOffLedger, AFileThatIsNoLedgerIsAnError) {
  TempDir dir;
  // Bytes that are not a database make opening for writing throw LedgerError.
  testing::WriteText(dir / "ledger.sqlite", "these are not the pages of a database");
  EXPECT_THROW(HandOffLedger::OpenForWriting(dir / "ledger.sqlite"), LedgerError);
}

}  // namespace
}  // namespace quorb

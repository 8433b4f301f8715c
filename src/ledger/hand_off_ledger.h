// The hand-off ledger of a subsidiary: where each web order stands on its way from the store
// to the back office, kept by the order import in an SQLite file of its own in the working
// folder (the back office's schema is not touched). Each step of a run is recorded as it
// happens, in one transaction for all the orders of that step, so a run that is killed leaves
// every step it finished recorded and none half-way: when the store's orders file came in,
// which document each order went into and when it was dropped for ECM, when ECM took that
// file, when the back office first held the document, when the store confirmed the order's
// completion, and why an order was left out. Every time is the first one seen.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "formats/local_time.h"

struct sqlite3;

namespace quorb {

// The ledger file in a subsidiary's working folder.
inline constexpr std::string_view kLedgerFileName = "ledger.sqlite";

// A ledger that cannot be opened, read or written; the message names the file.
class LedgerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The back-office document a web order went into, as the import's existence check asks
// for it.
enum class HandOffDocument { kSalesOrder, kInvoice };
// "sales order", "invoice".
std::string_view DocumentName(HandOffDocument document);

struct DroppedOrder {
  std::string order_number;  // the store's
  HandOffDocument document = HandOffDocument::kSalesOrder;
  std::string doc_sid;  // the back-office SID the existence check looks for
  std::filesystem::path file;
};

struct SkippedOrder {
  std::string order_number;
  std::string reason;  // "web customer not mapped", ...
};

// What a document builder did with the orders it examined, recorded once its documents are
// saved.
struct DocumentStep {
  std::vector<DroppedOrder> dropped;
  std::vector<SkippedOrder> skipped;
  // Orders whose document the existence check found in the back office.
  std::vector<std::string> in_back_office;
};

// One order as the ledger holds it; a time is empty while that step has not happened.
struct LedgerEntry {
  std::string order_number;
  std::string received_at;
  std::string orders_file;  // the archive copy of the orders file it came in
  std::optional<HandOffDocument> document;
  std::string doc_sid;
  std::string document_file;
  std::string dropped_at;
  std::string taken_at;
  std::string in_back_office_at;
  std::string completed_at;
  std::string skipped;  // why the last run that left it out did so
  std::string alerted_at;

  // Handed to ECM and neither in the back office nor completed yet.
  bool Pending() const {
    return !dropped_at.empty() && in_back_office_at.empty() && completed_at.empty();
  }
  // When the hand-off to ECM began: when ECM took the document, or, while it has not, when
  // the document was dropped.
  const std::string& HandOffAt() const { return taken_at.empty() ? dropped_at : taken_at; }
};

class HandOffLedger {
 public:
  // Opens the ledger at `file` for a run that records, creating it (and its table) when
  // missing. Throws LedgerError.
  static std::unique_ptr<HandOffLedger> OpenForWriting(const std::filesystem::path& file);
  // Opens it for reading only, changing nothing; nullptr when there is no file yet (no
  // import has run). Throws LedgerError.
  static std::unique_ptr<HandOffLedger> OpenForReading(const std::filesystem::path& file);
  ~HandOffLedger();
  HandOffLedger(const HandOffLedger&) = delete;
  HandOffLedger& operator=(const HandOffLedger&) = delete;

  // Each records one step for all the orders given, in one transaction, and throws
  // LedgerError when it cannot (nothing of the step is recorded then).
  //
  // The orders of a freshly loaded orders file: an order already in the ledger keeps the
  // file it first came in.
  void RecordReceived(const std::vector<std::string>& order_numbers, std::string_view orders_file,
                      const LocalTime& at);
  // Orders left out before any builder saw them (ids refused at loading).
  void RecordSkipped(const std::vector<SkippedOrder>& orders, const LocalTime& at);
  // A builder's documents saved: the orders it dropped, skipped and found in the back office.
  void RecordDocuments(const DocumentStep& step, const LocalTime& at);
  // ECM took the files of these orders (they left the inbound folder).
  void RecordTaken(const std::vector<std::string>& order_numbers, const LocalTime& at);
  void RecordInBackOffice(const std::vector<std::string>& order_numbers, const LocalTime& at);
  // The store confirmed their completion. Orders the ledger does not know are left out.
  void RecordCompleted(const std::vector<std::string>& order_numbers, const LocalTime& at);
  // Alerted as stuck, so that later runs do not alert them again.
  void RecordAlerted(const std::vector<std::string>& order_numbers, const LocalTime& at);

  // The pending orders (see LedgerEntry::Pending), oldest hand-off first.
  std::vector<LedgerEntry> Pending();
  // The orders first received at `since` or later, in the order they came.
  std::vector<LedgerEntry> ReceivedSince(const LocalTime& since);

 private:
  HandOffLedger(sqlite3* db, std::filesystem::path file);
  std::vector<LedgerEntry> Select(const std::string& where, const std::string& order_by,
                                  const std::string& value);
  // Sets the time of one step for the orders given, where it is not set yet.
  void SetFirstTime(const char* column, const std::vector<std::string>& order_numbers,
                    const LocalTime& at);
  // Runs `statement` once for each order in one transaction; `bind` binds its values.
  template <typename T, typename Bind>
  void ForEach(const char* statement, const std::vector<T>& items, Bind bind);
  [[noreturn]] void Fail(std::string_view what) const;

  sqlite3* db_;
  std::filesystem::path file_;
};

}  // namespace quorb

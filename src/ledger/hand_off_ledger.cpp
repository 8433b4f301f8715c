/*
 * Keeps the hand-off ledger in an SQLite file, with one row per order number and one nullable
 * column per step. Every Record method goes through ForEach, which runs one prepared Statement per
 * item inside a single BEGIN IMMEDIATE transaction and rolls all of it back on the first failure;
 * the SQL of each method decides which columns keep their first value. Pending and ReceivedSince
 * read rows back through Select, turning NULL columns into empty strings. Failures surface as
 * LedgerError through Fail, naming the file and SQLite's message.
 */
#include "ledger/hand_off_ledger.h"

#include <sqlite3.h>

#include "ledger/ledger_time.h"

namespace quorb {

namespace {

// A reader waits this long for a run's transaction, and a run for a reader, before failing.
constexpr int kBusyMilliseconds = 10000;

// order_number as primary key is the conflict target the upserts rely on; the index on received_at
// serves ReceivedSince.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS hand_off ("
    " order_number TEXT PRIMARY KEY NOT NULL,"
    " received_at TEXT NOT NULL,"
    " orders_file TEXT NOT NULL,"
    " document TEXT,"
    " doc_sid TEXT,"
    " document_file TEXT,"
    " dropped_at TEXT,"
    " taken_at TEXT,"
    " in_back_office_at TEXT,"
    " completed_at TEXT,"
    " skipped TEXT,"
    " alerted_at TEXT);"
    "CREATE INDEX IF NOT EXISTS hand_off_received ON hand_off (received_at);";

// The order here is the column index Select reads with Text(0) to Text(11).
constexpr const char* kColumns =
    "order_number, received_at, orders_file, document, doc_sid, document_file, dropped_at, "
    "taken_at, in_back_office_at, completed_at, skipped, alerted_at";

// One prepared statement; its text values are bound without copies, so they must live until
// the statement has run.
class Statement {
 public:
  Statement(sqlite3* db, const char* text) {
    // On failure stmt_ stays null, Ok reports it, and sqlite3_finalize accepts a null statement in
    // the destructor.
    if (sqlite3_prepare_v2(db, text, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }
  void Bind(int index, std::string_view value) {
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), nullptr);
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return sqlite3_step(stmt_); }
  void Reset() {
    sqlite3_reset(stmt_);
    // Clearing the bindings makes every parameter the next item does not bind NULL again, so one
    // item's values never carry over to the next.
    sqlite3_clear_bindings(stmt_);
  }
  std::string Text(int column) const {
    // A NULL column gives a null pointer and so an empty string, which is how LedgerEntry marks a
    // step not reached; the text is fetched before its byte count, the order SQLite asks for.
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text),
                                         static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::optional<HandOffDocument> DocumentOf(const std::string& name) {
  // Any other stored text, including the empty string of a NULL column, gives no document.
  if (name == DocumentName(HandOffDocument::kSalesOrder)) return HandOffDocument::kSalesOrder;
  if (name == DocumentName(HandOffDocument::kInvoice)) return HandOffDocument::kInvoice;
  return std::nullopt;
}

std::string ErrorOf(sqlite3* db) {
  // SQLite leaves the handle null only when it could not allocate one.
  return db == nullptr ? "out of memory" : sqlite3_errmsg(db);
}

}  // namespace

std::string_view DocumentName(HandOffDocument document) {
  return document == HandOffDocument::kInvoice ? "invoice" : "sales order";
}

HandOffLedger::HandOffLedger(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {}

HandOffLedger::~HandOffLedger() {
  sqlite3_close(db_);
}

void HandOffLedger::Fail(std::string_view what) const {
  throw LedgerError("The hand-off ledger \"" + file_.string() + "\" could not be " +
                    std::string(what) + ": " + ErrorOf(db_));
}

std::unique_ptr<HandOffLedger> HandOffLedger::OpenForWriting(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  const int opened =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The object owns the handle before the result is checked, so when Fail throws, the destructor
  // closes the handle SQLite returns even on failure, and Fail can still read its message.
  std::unique_ptr<HandOffLedger> ledger(new HandOffLedger(db, file));
  if (opened != SQLITE_OK) ledger->Fail("opened");
  // Set before the schema runs, so creating the table also waits for another connection's lock
  // instead of failing at once.
  sqlite3_busy_timeout(db, kBusyMilliseconds);
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) ledger->Fail("set up");
  return ledger;
}

std::unique_ptr<HandOffLedger> HandOffLedger::OpenForReading(const std::filesystem::path& file) {
  std::error_code error;
  // Only a file known to be absent gives nullptr; when existence cannot be checked, the open is
  // tried and its error is thrown.
  if (!std::filesystem::exists(file, error) && !error) return nullptr;
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::unique_ptr<HandOffLedger> ledger(new HandOffLedger(db, file));
  if (opened != SQLITE_OK) ledger->Fail("opened");
  sqlite3_busy_timeout(db, kBusyMilliseconds);
  return ledger;
}

template <typename T, typename Bind>
void HandOffLedger::ForEach(const char* statement, const std::vector<T>& items, Bind bind) {
  if (items.empty()) return;
  // IMMEDIATE takes the write lock now, so a conflict surfaces here before any row is written
  // rather than midway.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Fail("written");
  }
  {
    Statement s(db_, statement);
    bool ok = s.Ok();
    // The loop stops at the first statement that does not finish with SQLITE_DONE, and the commit
    // is then skipped.
    for (size_t i = 0; ok && i < items.size(); ++i) {
      bind(s, items[i]);
      ok = s.Step() == SQLITE_DONE;
      s.Reset();
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
  }
  // The message is read before ROLLBACK, whose own result would replace it; the block above has
  // already destroyed the statement.
  const std::string error = ErrorOf(db_);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  throw LedgerError("The hand-off ledger \"" + file_.string() +
                    "\" could not be written: " + error);
}

void HandOffLedger::RecordReceived(const std::vector<std::string>& order_numbers,
                                   std::string_view orders_file, const LocalTime& at) {
  // The time text is built once and lives across the whole loop, as binding without copies needs.
  const std::string time = LedgerTime(at);
  // DO NOTHING keeps the first received_at and orders_file of an order seen again.
  ForEach(
      "INSERT INTO hand_off (order_number, received_at, orders_file) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (order_number) DO NOTHING",
      order_numbers, [&](Statement& s, const std::string& order) {
        s.Bind(1, order);
        s.Bind(2, time);
        s.Bind(3, orders_file);
      });
}

void HandOffLedger::RecordSkipped(const std::vector<SkippedOrder>& orders, const LocalTime& at) {
  const std::string time = LedgerTime(at);
  // A new row gets an empty orders_file; an existing one only has its reason replaced and keeps
  // its received_at.
  ForEach(
      "INSERT INTO hand_off (order_number, received_at, orders_file, skipped) "
      "VALUES (?1, ?2, '', ?3) ON CONFLICT (order_number) DO UPDATE SET skipped = ?3",
      orders, [&](Statement& s, const SkippedOrder& order) {
        s.Bind(1, order.order_number);
        s.Bind(2, time);
        s.Bind(3, order.reason);
      });
}

namespace {

// One change of a builder's step: an order dropped, skipped or found in the back office.
struct DocumentChange {
  const DroppedOrder* dropped = nullptr;
  const SkippedOrder* skipped = nullptr;
  const std::string* found = nullptr;
};

}  // namespace

void HandOffLedger::RecordDocuments(const DocumentStep& step, const LocalTime& at) {
  std::vector<DocumentChange> changes;
  for (const DroppedOrder& order : step.dropped) changes.push_back({&order, nullptr, nullptr});
  for (const SkippedOrder& order : step.skipped) changes.push_back({nullptr, &order, nullptr});
  for (const std::string& order : step.in_back_office) {
    changes.push_back({nullptr, nullptr, &order});
  }
  const std::string time = LedgerTime(at);
  // ?1 order, ?2 time, ?3 document, ?4 SID, ?5 file, ?6 reason, ?7 "1" when found: one
  // statement for the three kinds keeps the step one prepared statement in one transaction.
  ForEach(
      "INSERT INTO hand_off (order_number, received_at, orders_file, document, doc_sid, "
      "document_file, dropped_at, skipped, in_back_office_at) VALUES (?1, ?2, '', ?3, ?4, ?5, "
      "CASE WHEN ?3 IS NULL THEN NULL ELSE ?2 END, ?6, CASE WHEN ?7 IS NULL THEN NULL ELSE ?2 END) "
      "ON CONFLICT (order_number) DO UPDATE SET "
      "document = COALESCE(?3, document), doc_sid = COALESCE(?4, doc_sid), "
      "document_file = COALESCE(?5, document_file), "
      "dropped_at = CASE WHEN ?3 IS NULL THEN dropped_at ELSE COALESCE(dropped_at, ?2) END, "
      "skipped = CASE WHEN ?3 IS NULL THEN COALESCE(?6, skipped) ELSE NULL END, "
      "in_back_office_at = CASE WHEN ?7 IS NULL THEN in_back_office_at "
      "ELSE COALESCE(in_back_office_at, ?2) END",
      changes, [&](Statement& s, const DocumentChange& change) {
        // Each kind binds only its own parameters, and the rest stay NULL, which the CASE and
        // COALESCE terms read as not this kind. An order dropped at 09:00 and dropped again at
        // 10:00 keeps dropped_at 09:00 but gets the new SID and file and loses its skip reason; a
        // skip binds only ?6, so its document, SID and file stay as they were.
        s.Bind(2, time);
        if (change.dropped != nullptr) {
          s.Bind(1, change.dropped->order_number);
          s.Bind(3, DocumentName(change.dropped->document));
          s.Bind(4, change.dropped->doc_sid);
          s.Bind(5, change.dropped->file.native());
        } else if (change.skipped != nullptr) {
          s.Bind(1, change.skipped->order_number);
          s.Bind(6, change.skipped->reason);
        } else {
          s.Bind(1, *change.found);
          s.Bind(7, "1");
        }
      });
}

void HandOffLedger::SetFirstTime(const char* column, const std::vector<std::string>& order_numbers,
                                 const LocalTime& at) {
  // `column` is pasted into the SQL and comes only from the four fixed names the Record methods
  // below pass. COALESCE keeps a time once it is set, and an order with no row is left untouched,
  // since this is an UPDATE.
  const std::string statement = std::string("UPDATE hand_off SET ") + column + " = COALESCE(" +
                                column + ", ?2) WHERE order_number = ?1";
  const std::string time = LedgerTime(at);
  ForEach(statement.c_str(), order_numbers, [&](Statement& s, const std::string& order) {
    s.Bind(1, order);
    s.Bind(2, time);
  });
}

void HandOffLedger::RecordTaken(const std::vector<std::string>& order_numbers,
                                const LocalTime& at) {
  SetFirstTime("taken_at", order_numbers, at);
}

void HandOffLedger::RecordInBackOffice(const std::vector<std::string>& order_numbers,
                                       const LocalTime& at) {
  SetFirstTime("in_back_office_at", order_numbers, at);
}

void HandOffLedger::RecordCompleted(const std::vector<std::string>& order_numbers,
                                    const LocalTime& at) {
  SetFirstTime("completed_at", order_numbers, at);
}

void HandOffLedger::RecordAlerted(const std::vector<std::string>& order_numbers,
                                  const LocalTime& at) {
  SetFirstTime("alerted_at", order_numbers, at);
}

std::vector<LedgerEntry> HandOffLedger::Select(const std::string& where,
                                               const std::string& order_by,
                                               const std::string& value) {
  const std::string text =
      std::string("SELECT ") + kColumns + " FROM hand_off WHERE " + where + " ORDER BY " + order_by;
  Statement s(db_, text.c_str());
  if (!s.Ok()) Fail("read");
  // An empty `value` binds nothing, which suits a `where` with no ?1, as Pending's has none.
  if (!value.empty()) s.Bind(1, value);
  std::vector<LedgerEntry> entries;
  int result;
  while ((result = s.Step()) == SQLITE_ROW) {
    LedgerEntry e;
    e.order_number = s.Text(0);
    e.received_at = s.Text(1);
    e.orders_file = s.Text(2);
    e.document = DocumentOf(s.Text(3));
    e.doc_sid = s.Text(4);
    e.document_file = s.Text(5);
    e.dropped_at = s.Text(6);
    e.taken_at = s.Text(7);
    e.in_back_office_at = s.Text(8);
    e.completed_at = s.Text(9);
    e.skipped = s.Text(10);
    e.alerted_at = s.Text(11);
    entries.push_back(std::move(e));
  }
  // A step that ends in an error rather than SQLITE_DONE throws instead of returning the rows read
  // so far.
  if (result != SQLITE_DONE) Fail("read");
  return entries;
}

// Order numbers are whole numbers as text: the shorter is the smaller.
std::vector<LedgerEntry> HandOffLedger::Pending() {
  // COALESCE(taken_at, dropped_at) orders by the same time LedgerEntry::HandOffAt uses; by length
  // then text, "99" sorts before "100".
  return Select("dropped_at IS NOT NULL AND in_back_office_at IS NULL AND completed_at IS NULL",
                "COALESCE(taken_at, dropped_at), length(order_number), order_number", "");
}

std::vector<LedgerEntry> HandOffLedger::ReceivedSince(const LocalTime& since) {
  // received_at is compared as text with the same LedgerTime form it was written in.
  return Select("received_at >= ?1", "received_at, length(order_number), order_number",
                LedgerTime(since));
}

}  // namespace quorb

// A write repeated for many rows (a flag per confirmed item, a checksum per changed item):
// the rows are gathered and written by one prepared statement with bulk-bound values, in
// transactions of a bounded number of rows, so a large catalogue costs a few round trips
// instead of one commit per item. What was not yet flushed is not written: a caller decides
// when its writes must be on disk.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "backoffice/connection.h"

namespace quorb {

// A parameter of the statement; `integer` ones (SIDs, ids) are bound as whole numbers.
struct BatchParam {
  std::string name;
  bool integer = false;
};

class StatementBatch {
 public:
  static constexpr std::size_t kRowsPerTransaction = 1000;

  // `connection` must outlive the batch.
  StatementBatch(Connection& connection, std::string text, const std::vector<BatchParam>& params,
                 std::size_t rows_per_transaction = kRowsPerTransaction);

  // Adds a row, one value per parameter in their order; writes the gathered rows once there
  // are `rows_per_transaction` of them. Returns false, adding nothing, when an integer
  // parameter's value is not a whole number (such a row could match nothing). Throws
  // DatabaseError when the write fails.
  bool Add(const std::vector<std::string>& values);
  // Writes the gathered rows in one transaction. Throws DatabaseError; the rows of the failed
  // transaction are then dropped (none of them was written).
  void Flush();
  std::size_t Pending() const { return pending_; }

  // The rows of the failed transaction, value by value as given to Add, for a caller that
  // retries them one at a time; cleared by the next Flush.
  const std::vector<std::vector<std::string>>& FailedRows() const { return failed_; }
  // Writes one row on its own (auto-commit). Throws DatabaseError.
  void RunOne(const std::vector<std::string>& values);

 private:
  Connection& connection_;
  std::string text_;
  std::vector<BatchColumn> columns_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<std::vector<std::string>> failed_;
  std::size_t rows_per_transaction_;
  std::size_t pending_ = 0;
};

}  // namespace quorb

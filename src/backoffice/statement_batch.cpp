/*
 * Gathers rows into bulk columns, one per parameter, and writes them through RunBatch every
 * rows_per_transaction_ rows. The raw rows are kept alongside, so a failed write can hand them
 * back for one-at-a-time retries.
 */
#include "backoffice/statement_batch.h"

#include "backoffice/database_error.h"
#include "formats/text.h"

namespace quorb {

StatementBatch::StatementBatch(Connection& connection, std::string text,
                               const std::vector<BatchParam>& params,
                               std::size_t rows_per_transaction)
    : connection_(connection),
      text_(std::move(text)),
      rows_per_transaction_(rows_per_transaction == 0 ? 1 : rows_per_transaction) {
  for (const BatchParam& param : params) {
    BatchColumn column;
    column.name = param.name;
    column.integer = param.integer;
    columns_.push_back(std::move(column));
  }
}

bool StatementBatch::Add(const std::vector<std::string>& values) {
  // Every integer value is checked before any column grows, so a rejected row leaves all columns
  // equal in length. values.at throws std::out_of_range when fewer values than parameters are
  // given.
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].integer && !ParseInteger(values.at(i))) return false;
  }
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].integer) {
      columns_[i].integers.push_back(*ParseInteger(values[i]));
    } else {
      columns_[i].texts.push_back(values[i]);
    }
  }
  rows_.push_back(values);
  if (++pending_ >= rows_per_transaction_) Flush();
  return true;
}

void StatementBatch::Flush() {
  failed_.clear();
  if (pending_ == 0) return;
  // The columns are rebuilt empty, with the same names and types, before the run, so a failed
  // write still leaves the batch empty and usable.
  std::vector<BatchColumn> columns = std::move(columns_);
  std::vector<std::vector<std::string>> rows = std::move(rows_);
  columns_.clear();
  rows_.clear();
  for (const BatchColumn& column : columns) {
    columns_.push_back({column.name, {}, {}, column.integer});
  }
  pending_ = 0;
  try {
    connection_.RunBatch(text_, columns);
  } catch (const DatabaseError&) {
    failed_ = std::move(rows);
    throw;
  }
}

void StatementBatch::RunOne(const std::vector<std::string>& values) {
  Params params;
  // Every value is bound as given, without the whole-number check that Add makes.
  for (std::size_t i = 0; i < columns_.size(); ++i)
    params.push_back({columns_[i].name, values.at(i)});
  connection_.Run(text_, params);
}

}  // namespace quorb

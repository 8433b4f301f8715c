/*
 * Query keeps a text, its named parameters and the rows of the last Open; every run method closes
 * first, so rows from an earlier run never survive a new one. OpenQuery and ExecuteStatement
 * replace text and parameters in one step before running.
 */
#include "backoffice/query.h"

namespace quorb {

void Query::SetText(std::string text) {
  Close();
  text_ = std::move(text);
  // Clearing here means parameters of a previous text never reach the new one.
  params_.clear();
}

void Query::SetParam(std::string_view name, std::string value, bool integer) {
  // Names are compared exactly. A repeated name overwrites the value and integer flag in place,
  // keeping its position.
  for (Param& param : params_) {
    if (param.name == name) {
      param.value = std::move(value);
      param.integer = integer;
      return;
    }
  }
  params_.push_back({std::string(name), std::move(value), integer});
}

const Rows& Query::Open() {
  Close();
  // If Fetch throws, open_ stays false and rows_ empty from the Close above.
  rows_ = connection_->Fetch(text_, params_);
  open_ = true;
  return rows_;
}

void Query::ForEachRow(const std::function<void(const std::vector<std::string>&)>& on_columns,
                       const std::function<void(const std::vector<std::string>&)>& on_row) {
  Close();
  connection_->ForEachRow(text_, params_, on_columns, on_row);
}

long long Query::Execute() {
  Close();
  return connection_->Run(text_, params_);
}

void Query::Close() {
  open_ = false;
  rows_ = Rows();
}

namespace {

void Replace(Query& query, std::string text, const Params& params) {
  query.SetText(std::move(text));
  // A name given twice in `params` ends with its last value.
  for (const Param& param : params) query.SetParam(param.name, param.value, param.integer);
}

}  // namespace

const Rows& OpenQuery(Query& query, std::string text, const Params& params) {
  Replace(query, std::move(text), params);
  return query.Open();
}

long long ExecuteStatement(Query& query, std::string text, const Params& params) {
  Replace(query, std::move(text), params);
  return query.Execute();
}

}  // namespace quorb

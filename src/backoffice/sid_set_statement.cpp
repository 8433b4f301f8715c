/*
 * Gathers SID and value pairs keyed by SidText's canonical form, and writes them once max_sids_
 * are pending or on Flush. For SQLite, Write turns them into bulk columns for one per-SID
 * statement through RunBatch. Elsewhere it builds a single statement with an IN list and, when
 * needed, a CASE that picks each SID's value. A set that fails is kept in failed_ for retrying one
 * at a time.
 */
#include "backoffice/sid_set_statement.h"

#include "backoffice/bound_list.h"
#include "backoffice/database_error.h"
#include "backoffice/text_helpers.h"
#include "formats/text.h"

namespace quorb {

namespace {

// Both tokens are replaced as plain text in Write; the leading blank in kSids is part of the
// match.
constexpr std::string_view kSids = " in (:SIDS)";
constexpr std::string_view kValueBySid = ":VALUE_BY_SID";

}  // namespace

SidSetStatement::SidSetStatement(Connection& connection, std::string text, Params params,
                                 std::string sid_column, std::size_t max_sids)
    : connection_(connection),
      text_(std::move(text)),
      params_(std::move(params)),
      sid_column_(std::move(sid_column)),
      max_sids_(max_sids == 0 || max_sids > kMaxSids ? kMaxSids : max_sids) {}

bool SidSetStatement::Add(std::string_view sid, std::string value) {
  std::optional<std::string> canonical = SidText(sid);
  if (!canonical) return false;
  if (const auto found = index_.find(*canonical); found != index_.end()) {
    // A repeated SID overwrites its value in place and does not count again toward max_sids_.
    sids_[found->second].second = std::move(value);
    return true;
  }
  index_.emplace(*canonical, sids_.size());
  sids_.emplace_back(std::move(*canonical), std::move(value));
  // If this Flush throws, the SID just added has already been taken into the failed set.
  if (sids_.size() >= max_sids_) Flush();
  return true;
}

void SidSetStatement::Flush() {
  failed_.clear();
  if (sids_.empty()) return;
  // The gathered set is moved out before Write, so it is emptied even when Write throws; only the
  // failed copy survives, in failed_.
  std::vector<std::pair<std::string, std::string>> sids = std::move(sids_);
  sids_.clear();
  index_.clear();
  try {
    Write(sids);
  } catch (const DatabaseError&) {
    failed_ = std::move(sids);
    throw;
  }
}

void SidSetStatement::WriteOne(const std::string& sid, const std::string& value) {
  failed_.clear();
  Write({{sid, value}});
}

void SidSetStatement::Write(const std::vector<std::pair<std::string, std::string>>& sids) {
  const bool with_values = text_.find(kValueBySid) != std::string::npos;
  // In SQLite each fixed parameter is repeated once per SID, so that every column has one entry
  // per row. For example, three SIDs with a text parameter flag="1" give a flag column of three
  // "1".
  if (connection_.dialect().transport() == Transport::kSqlite) {
    std::vector<BatchColumn> columns;
    for (const Param& param : params_) {
      BatchColumn column{param.name, {}, {}, param.integer};
      const auto integer = ParseInteger(param.value);
      // As a single statement would: an integer parameter must be a whole number.
      if (param.integer && !integer) {
        throw DatabaseError("\"" + param.value + "\" is not a whole number (:" + param.name + ").");
      }
      for (std::size_t i = 0; i < sids.size(); ++i) {
        if (param.integer) {
          column.integers.push_back(*integer);
        } else {
          column.texts.push_back(param.value);
        }
      }
      columns.push_back(std::move(column));
    }
    BatchColumn sid_column{"s", {}, {}, true};
    BatchColumn value_column{"v", {}, {}, false};
    for (const auto& [sid, value] : sids) {
      sid_column.integers.push_back(*ParseInteger(sid));
      value_column.texts.push_back(value);
    }
    columns.push_back(std::move(sid_column));
    // The value column is bound only when the text uses :VALUE_BY_SID, so a statement without it
    // gets no unused parameter.
    if (with_values) columns.push_back(std::move(value_column));
    // :VALUE_BY_SID is rewritten before the IN list, giving per-row text such as "... set x = :v
    // where sid = :s".
    connection_.RunBatch(ReplaceAll(ReplaceAll(text_, kValueBySid, ":v"), kSids, " = :s"), columns);
    return;
  }
  Params params = params_;
  std::vector<std::string> keys;
  keys.reserve(sids.size());
  for (const auto& [sid, value] : sids) keys.push_back(sid);
  std::string text = text_;
  if (with_values) {
    // For example, SIDs 11 and 12 with values a and b give "case col when :k0 then :v0 when :k1
    // then :v1 end". Here k0=11 and k1=12 are bound as integers and v0, v1 as text.
    std::string value_by_sid = "case " + sid_column_;
    for (std::size_t i = 0; i < sids.size(); ++i) {
      const std::string n = std::to_string(i);
      value_by_sid += " when :k" + n + " then :v" + n;
      params.push_back({"k" + n, sids[i].first, true});
      params.push_back({"v" + n, sids[i].second});
    }
    text = ReplaceAll(text, kValueBySid, value_by_sid + " end");
  }
  // The SID keys fill the IN list through BoundList under the name prefix s, with params passed
  // along for their bindings.
  text = ReplaceAll(text, kSids, " in (" + BoundList("s", keys, true, params) + ")");
  connection_.Run(text, params);
}

}  // namespace quorb

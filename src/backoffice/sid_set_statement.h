// A write to many rows named by their SIDs (a flag per confirmed item, a checksum per changed
// item, a note per confirmed order), gathered and written a thousand SIDs at a time, SIDs bound
// as integers. Over a network the statement is sent set-based: the SIDs in an IN list, with a
// value per SID where it sets one, so a catalogue costs a few round trips instead of one or
// more per row. In the embedded database, where nothing travels and SQLite compiles a
// statement's named parameters in a time growing with the square of their number, it runs once
// per SID, prepared once, in one transaction. Either way a set is atomic: all its rows are
// written or none is. What was not yet flushed is not written: a caller decides when its writes
// must be on disk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backoffice/bound_list.h"
#include "backoffice/connection.h"

namespace quorb {

class SidSetStatement {
 public:
  static constexpr std::size_t kMaxSids = kMaxInList;

  // `text` holds " in (:SIDS)" where the SIDs go (" = :s" when a statement is run per SID)
  // and, in a statement that sets a value per SID, ":VALUE_BY_SID", which becomes
  // "case <sid_column> when :k0 then :v0 ... end" (":v" per SID; the values bound as text).
  // `params` are its other parameters, none named like the generated ones (s, k, v and these
  // with numbers). `connection` must outlive the statement.
  SidSetStatement(Connection& connection, std::string text, Params params = {},
                  std::string sid_column = {}, std::size_t max_sids = kMaxSids);

  // Adds a SID, with its value when the statement sets one; a SID added again takes its new
  // value. False, adding nothing, when the SID is not a whole number (it could name no row).
  // Writes the gathered SIDs once there are `max_sids` of them. Throws DatabaseError when that
  // write fails; its SIDs are then in FailedSids(), none of them written.
  bool Add(std::string_view sid, std::string value = {});
  // Writes the gathered SIDs. Throws DatabaseError as Add does.
  void Flush();
  std::size_t Pending() const { return sids_.size(); }
  // The SIDs of one statement: Add writes them once there are this many.
  std::size_t MaxSids() const { return max_sids_; }

  // The SIDs (and values) of the statement that failed last, for a caller that writes them
  // one at a time; cleared by the next write.
  const std::vector<std::pair<std::string, std::string>>& FailedSids() const { return failed_; }
  // Writes one SID on its own. Throws DatabaseError.
  void WriteOne(const std::string& sid, const std::string& value);

 private:
  void Write(const std::vector<std::pair<std::string, std::string>>& sids);

  Connection& connection_;
  std::string text_;
  Params params_;
  std::string sid_column_;
  std::size_t max_sids_;
  std::vector<std::pair<std::string, std::string>> sids_;
  std::unordered_map<std::string, std::size_t> index_;  // where each gathered SID is
  std::vector<std::pair<std::string, std::string>> failed_;
};

}  // namespace quorb

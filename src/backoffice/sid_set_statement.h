// A write to many rows named by their SIDs (a flag per confirmed item, a checksum per changed
// item, a note per confirmed order), sent set-based: the SIDs are gathered and written by one
// statement per thousand of them, bound as integers in an IN list, with a value per SID where
// the statement sets one. A catalogue then costs a few round trips to the database instead of
// one or more per row, on every back end alike. Each statement is atomic on its own: its rows
// are all written or none is. What was not yet flushed is not written: a caller decides when
// its writes must be on disk.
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

  // SQLite compiles named parameters in a time that grows with the square of their number,
  // and on the embedded database a statement costs no round trip: there a statement binds at
  // most this many, so a statement with a value per SID takes a third of the SIDs.
  static constexpr std::size_t kMaxParamsEmbedded = 1000;

  // `text` holds "(:SIDS)" where the list of SIDs goes and, in a statement that sets a value
  // per SID, ":VALUE_BY_SID", which becomes "case <sid_column> when :k0 then :v0 ... end"
  // (the values bound as text). `params` are its other parameters, none named like the
  // generated ones (s0, k0, v0, ...). `max_sids` 0: kMaxSids, or as kMaxParamsEmbedded allows
  // on SQLite.
  // `connection` must outlive the statement.
  SidSetStatement(Connection& connection, std::string text, Params params = {},
                  std::string sid_column = {}, std::size_t max_sids = 0);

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

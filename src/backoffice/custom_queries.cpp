#include "backoffice/custom_queries.h"

#include "backoffice/text_helpers.h"

namespace quorb {

namespace {

constexpr std::array<const char*, 4> kOptionColumns = {"Custom5Data", "Custom6Data", "Custom7Data",
                                                       "Custom8Data"};

}  // namespace

void OpenCustomQuery(Query& qryCustom, int sbs_no) {
  OpenQuery(qryCustom, "select * from tov_web_custom where sbs_no=:SbsNo",
            {{"SbsNo", std::to_string(sbs_no)}});
}

void OpenCustomHeader(Query& qryCustomHeader, int sbs_no) {
  // A value qualifies when something stands before its first "/": it holds a "/" and does
  // not begin with one. LIKE keeps the text portable where substring functions differ.
  std::string text = "select";
  for (std::size_t i = 0; i < kOptionColumns.size(); ++i) {
    const std::string column = kOptionColumns[i];
    text += std::string(i == 0 ? "\n" : ",\n") + "min(case when " + column + " like '_%/%' and " +
            column + " not like '/%' then " + column + " end) as " + column;
  }
  text += "\nfrom tov_web where sbs_no = :SbsNo";
  OpenQuery(qryCustomHeader, text, {{"SbsNo", std::to_string(sbs_no)}});
}

std::array<std::string, 4> CustomOptionTitles(const Rows& custom_header) {
  std::array<std::string, 4> titles;
  if (custom_header.Empty()) return titles;
  for (std::size_t i = 0; i < kOptionColumns.size(); ++i) {
    titles[i] = PieceOf(custom_header.Value(0, kOptionColumns[i]), 1, "/");
  }
  return titles;
}

}  // namespace quorb

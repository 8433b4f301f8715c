/*
 * Maps the full English name of a US state to its two-letter postal code. It searches a fixed
 * table of the 50 states in order, comparing the trimmed input without regard to letter case, and
 * gives nullopt when nothing matches.
 */
#include "ecm/state_abbrev.h"

#include <array>
#include <utility>

#include "formats/text.h"

namespace quorb {

namespace {

// Each pair holds the name exactly as it is compared and the code that is returned.
constexpr std::array<std::pair<std::string_view, std::string_view>, 50> kStates = {{
    {"Alabama", "AL"},        {"Alaska", "AK"},        {"Arizona", "AZ"},
    {"Arkansas", "AR"},       {"California", "CA"},    {"Colorado", "CO"},
    {"Connecticut", "CT"},    {"Delaware", "DE"},      {"Florida", "FL"},
    {"Georgia", "GA"},        {"Hawaii", "HI"},        {"Idaho", "ID"},
    {"Illinois", "IL"},       {"Indiana", "IN"},       {"Iowa", "IA"},
    {"Kansas", "KS"},         {"Kentucky", "KY"},      {"Louisiana", "LA"},
    {"Maine", "ME"},          {"Maryland", "MD"},      {"Massachusetts", "MA"},
    {"Michigan", "MI"},       {"Minnesota", "MN"},     {"Mississippi", "MS"},
    {"Missouri", "MO"},       {"Montana", "MT"},       {"Nebraska", "NE"},
    {"Nevada", "NV"},         {"New Hampshire", "NH"}, {"New Jersey", "NJ"},
    {"New Mexico", "NM"},     {"New York", "NY"},      {"North Carolina", "NC"},
    {"North Dakota", "ND"},   {"Ohio", "OH"},          {"Oklahoma", "OK"},
    {"Oregon", "OR"},         {"Pennsylvania", "PA"},  {"Rhode Island", "RI"},
    {"South Carolina", "SC"}, {"South Dakota", "SD"},  {"Tennessee", "TN"},
    {"Texas", "TX"},          {"Utah", "UT"},          {"Vermont", "VT"},
    {"Virginia", "VA"},       {"Washington", "WA"},    {"West Virginia", "WV"},
    {"Wisconsin", "WI"},      {"Wyoming", "WY"},
}};

}  // namespace

std::optional<std::string> StateAbbrev(std::string_view state_name) {
  // Trim removes every byte up to the space code at both ends, so " Texas\r\n" matches "Texas".
  // Inner blanks stay, so "New  York" with two spaces matches nothing.
  const std::string name = Trim(state_name);
  for (const auto& [state, code] : kStates) {
    // EqualsNoCase first compares lengths, so an empty name or a two-letter code never equals any
    // table entry.
    if (EqualsNoCase(name, state)) return std::string(code);
  }
  return std::nullopt;
}

}  // namespace quorb

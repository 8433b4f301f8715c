// The text form of the two registry files the store imports, registry_customers.csv and
// registry_gifts.csv: every field between double quotes (a quote inside doubled, as the
// store's CSV reader expects), fields separated by commas, lines ended by CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorb {

inline constexpr std::string_view kRegistryCustomersFileName = "registry_customers.csv";
inline constexpr std::string_view kRegistryGiftsFileName = "registry_gifts.csv";

// The fields quoted and joined, followed by CR LF: {"a", "say \"hi\""} gives
// "a","say ""hi""" and the line break.
std::string RegistryCsvLine(const std::vector<std::string>& fields);

// The header lines of the two files.
std::string RegistryCustomersHeader();
std::string RegistryGiftsHeader();

// A wished quantity as the gifts file writes it: rounded to a whole number, halves away
// from zero (2.5 gives 3, -2.5 gives -3), without decimals or separators; a quantity that
// rounds to zero, or an empty one (a registry without items), gives an empty text. A text
// that is not a number is refused with std::runtime_error naming it.
std::string RegistryItemQty(std::string_view ord_qty);

}  // namespace quorb

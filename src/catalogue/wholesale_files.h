// The wholesale files that go along with the items file when the wholesale switch is on:
// the prices of every item at the levels 1, 7, 8 and 9, every customer of the back office
// with company, first address and phones, and the quantity each customer has bought of
// each item. Text lines ended by CR LF, no header, every field in double quotes and
// written as stored; amounts "#0.00" (null: 0.00).
#pragma once

#include <string_view>

#include "backoffice/query.h"
#include "shell/run_context.h"
#include "shell/run_services.h"

namespace quorb {

inline constexpr std::string_view kPriceLevelFile = "Import_Price_Level.csv";
inline constexpr std::string_view kWholesaleCustomersFile = "wholesale_customers.csv";
inline constexpr std::string_view kCustomerHistoryFile = "customer_history.csv";

// Each runs its query on `qry` and writes its file whole into the working folder,
// replacing an older one. Throws DatabaseError, or std::runtime_error when the file
// cannot be written.
void CreateWholesalePriceFile(const RunContext& ctx, RunServices& services, Query& qry);
void CreateWholesaleCustomersFile(const RunContext& ctx, RunServices& services, Query& qry);
void CreateCustomerHistoryFile(const RunContext& ctx, RunServices& services, Query& qry);

}  // namespace quorb

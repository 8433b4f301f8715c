// Confirmation of an export from the reply of the store's product import: the store
// writes "<SID> imported successfully." for each item it imported and "<SID> has been
// disabled." for each item it took off. Confirmed items get their web state in tov_web
// (and, when configured, in an item UDF); unconfirmed ones keep their flags and are
// decided again at the next export.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backoffice/database.h"
#include "catalogue/items_file.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "shell/settings.h"

namespace quorb {

// The UDF number of the web status setting (SynchWebStatusField): its characters 4 to 6
// ("UDF7" gives "7", "UDF12" gives "12"); nullopt when the setting is empty.
std::optional<std::string> WebStatusUdf(std::string_view SynchWebStatusField);

// Walks the lines of the items file after the header, configurable lines left out, and
// writes what the reply confirms: an imported item gets changed=0 and WebStatus "active";
// a disabled one remove_item=0, sendtoweb=0 and WebStatus "disabled". Each update
// addresses the item's row of the run's subsidiary only. With SynchWebStatusField set,
// the web status is also written into that item UDF (second connection). Logs every
// item. Throws DatabaseError when an update fails; what was written stays.
void ConfirmExport(const RunContext& ctx, const Settings& settings, RunServices& services,
                   Database& database, const std::vector<ItemsFileLine>& lines,
                   std::string_view reply);

}  // namespace quorb

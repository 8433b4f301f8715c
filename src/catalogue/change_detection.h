// Change detection: whether an item is sent, from the flags of its tov_web row and a
// checksum of everything its line would carry. Pictures enter the checksum through their
// byte lengths (the image fingerprint).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backoffice/query.h"
#include "catalogue/export_flags_writer.h"
#include "catalogue/items_file.h"
#include "shell/run_context.h"
#include "shell/run_log.h"

namespace quorb {

// The ELF hash (the symbol hash of the System V ABI) of the bytes of `text`: "abc" gives
// 26499. Its value lies between 0 and 268435455.
std::uint32_t ElfHash(std::string_view text);

// What the checksum covers, concatenated without separators: the image fingerprint, SET,
// ATTR, manage_stock, COST, SRP, PRICE, QTY, SHIP_WEIGHT, the four texts, SHOW_ITEM,
// Category, WebSku, DropShip, tags, and the custom attribute and option fields as the line
// carries them after its status value. SIDs, type and picture names are left out.
std::string ChecksumInput(const ItemLineValues& v);
// The ELF hash of the checksum input, in decimal.
std::string ItemChecksum(const ItemLineValues& v);

// The flags of the item's row of the item query.
struct ItemFlags {
  bool changed = false;      // changed is 1
  bool remove_item = false;  // remove_item is 1
  bool active = false;       // invn_sbs.active is 1
  std::string checksum;      // as stored; empty when null
};

// Decides whether the item line is wanted (SendItem), logging why. With SendDifferences
// on, an unchanged active item is sent only when its checksum differs from the stored one;
// the new checksum is then stored with changed=1. An item with the changed flag is sent
// and its checksum stored. Removals and inactive items are logged (their line is a removal
// line whatever the result). Every write addresses the item's row of the run's
// subsidiary only, gathered in `web` (the caller flushes it). Throws DatabaseError when a
// write fails.
bool DecideItem(const RunContext& ctx, RunLog& log, ExportFlags& web, const ItemLineValues& v,
                const ItemFlags& flags);

}  // namespace quorb

/*
 * Computes an item's checksum as the ELF hash of its line values concatenated, and decides from
 * its tov_web flags whether the line is sent. DecideItem tests its cases in a fixed order: the
 * SendDifferences comparison for active, unchanged, unremoved items, then the changed flag,
 * removal, inactivity, and finally a plain send. Checksum writes are gathered in ExportFlags for
 * the caller to flush.
 */
#include "catalogue/change_detection.h"

#include "catalogue/export_flags_writer.h"

namespace quorb {

std::uint32_t ElfHash(std::string_view text) {
  std::uint32_t h = 0;
  for (const char c : text) {
    // Example: "abc" gives 97, then 97·16 + 98 = 1650, then 1650·16 + 99 = 26499.
    h = (h << 4) + static_cast<unsigned char>(c);
    const std::uint32_t g = h & 0xF0000000u;
    // The top nibble is folded into bits 4–7 and then cleared, so the hash stays below 2^28.
    if (g != 0) h ^= g >> 24;
    h &= ~g;
  }
  return h;
}

std::string ChecksumInput(const ItemLineValues& v) {
  std::string input = v.image_fingerprint;
  for (const std::string* value :
       {&v.set, &v.attr, &v.manage_stock, &v.cost, &v.srp, &v.price, &v.qty, &v.ship_weight,
        &v.short_description, &v.long_description, &v.product_name, &v.product_mfg}) {
    input += *value;
  }
  input += "1";  // SHOW_ITEM
  for (const std::string* value : {&v.category, &v.web_sku, &v.drop_ship, &v.tags}) {
    input += *value;
  }
  return input + CustomFieldsText(v);
}

std::string ItemChecksum(const ItemLineValues& v) {
  return std::to_string(ElfHash(ChecksumInput(v)));
}

bool DecideItem(const RunContext& ctx, RunLog& log, ExportFlags& web, const ItemLineValues& v,
                const ItemFlags& flags) {
  const std::string& sid = v.item_sid;
  // Only an active item that is neither changed nor removed is compared against its stored
  // checksum.
  if (ctx.SendDifferences && !flags.changed && !flags.remove_item && flags.active) {
    log.AddLogLine("Item " + sid + " is being evaluated to see if the data has changed.");
    const std::string checksum = ItemChecksum(v);
    // A stored null checksum is empty, which never equals a decimal hash, so such an item is sent.
    if (checksum == flags.checksum) {
      log.AddLogLine("Item " + sid + " was not changed since last export, not exporting.");
      return false;
    }
    web.StoreChecksum(sid, checksum, true);
    log.AddLogLine("Item " + sid + " was changed. Old Checksum: " + flags.checksum +
                   " New Checksum: " + checksum);
    return true;
  }
  // The changed flag is checked before the removal and inactive flags, so a changed item is sent
  // even when also flagged for removal.
  if (flags.changed) {
    log.AddLogLine("Item " + sid +
                   " has the changed flag set... exporting this item. Updating checksum.");
    const std::string checksum = ItemChecksum(v);
    log.AddLogLine(web.StoreChecksumLogText(sid, checksum));
    web.StoreChecksum(sid, checksum, false);
    return true;
  }
  if (flags.remove_item) {
    log.AddLogLine("Item " + sid +
                   " has the remove item flag set... exporting this item flagged for removal.");
    // False here and below: these items are only logged by this function.
    return false;
  }
  if (!flags.active) {
    log.AddLogLine("Item " + sid +
                   " is inactive in Retail Pro... exporting this item flagged for removal.");
    return false;
  }
  return true;  // SendDifferences off: every item is sent, and no checksum is kept
}

}  // namespace quorb

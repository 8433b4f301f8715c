// The values of an item's line, computed from its row of the item query and what the back
// office answers about it (categories, attribute set, attribute values, pictures).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "backoffice/rows.h"
#include "catalogue/catalogue_lookups.h"
#include "catalogue/change_detection.h"
#include "catalogue/items_file.h"
#include "shell/settings.h"

namespace quorb {

// The columns of the item query that the export reads.
enum class ItemColumn {
  item_sid,
  style_sid,
  short_description,
  long_description,
  product_name,
  manufacturer,
  drop_ship,
  web_sku,
  cost,
  dcs_code,
  active,
  Price,
  MSRP,
  ShipWeight,
  Qty,
  attr_set_name,
  tags,
  Custom1Name,
  Custom2Name,
  Custom3Name,
  Custom4Name,
  Custom5Data,
  Custom6Data,
  Custom7Data,
  Custom8Data,
  Custom1MaxChars,
  Custom2MaxChars,
  Custom3MaxChars,
  Custom4MaxChars,
  manage_stock,
  checksum,
  changed,
  remove_item,
  gift_flag,
  kCount
};

// The rows of the item query, each column found once by its name.
class ItemRows {
 public:
  // Throws DatabaseError naming a column that the rows lack.
  explicit ItemRows(const Rows& rows);
  std::size_t Count() const { return rows_.Count(); }
  const std::string& Get(std::size_t row, ItemColumn column) const {
    return rows_.At(row, index_[static_cast<std::size_t>(column)]);
  }

 private:
  const Rows& rows_;
  std::array<std::size_t, static_cast<std::size_t>(ItemColumn::kCount)> index_{};
};

// The integer value of `Threshold`. Throws std::runtime_error with the conversion error
// ("'x' is not a valid integer value") when it is not an integer.
long long ThresholdOf(const Settings& settings);

// The values of the item line of `row`. `custom` are the custom attributes in header
// order; `threshold` is held back from the quantity. Throws DatabaseError when the back
// office cannot answer.
ItemLineValues ComputeItemValues(const ItemRows& items, std::size_t row, CatalogueLookups& lookups,
                                 const std::vector<CustomAttribute>& custom, long long threshold);

// The flags of `row` for change detection.
ItemFlags FlagsOf(const ItemRows& items, std::size_t row);

// A money amount "#0.00": at least one integer digit, two decimals, halves away from
// zero; empty (null) gives 0.00.
std::string MoneyText(const std::string& amount);

}  // namespace quorb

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

// Where each column of the item query is in its rows, found once by its name.
class ItemColumnIndex {
 public:
  // `columns`: the query's column names. Throws DatabaseError naming a column it lacks.
  explicit ItemColumnIndex(const std::vector<std::string>& columns);
  std::size_t Of(ItemColumn column) const { return index_[static_cast<std::size_t>(column)]; }

 private:
  std::array<std::size_t, static_cast<std::size_t>(ItemColumn::kCount)> index_{};
};

// One row of the item query, its values as the query gave them; both must outlive it.
class ItemRow {
 public:
  ItemRow(const ItemColumnIndex& index, const std::vector<std::string>& values)
      : index_(index), values_(values) {}
  const std::string& Get(ItemColumn column) const { return values_.at(index_.Of(column)); }

 private:
  const ItemColumnIndex& index_;
  const std::vector<std::string>& values_;
};

// The integer value of `Threshold`. Throws std::runtime_error with the conversion error
// ("'x' is not a valid integer value") when it is not an integer.
long long ThresholdOf(const Settings& settings);

// The values of the item line of a row. `custom` are the custom attributes in header order;
// `threshold` is held back from the quantity. Throws DatabaseError when the back office
// cannot answer.
ItemLineValues ComputeItemValues(const ItemRow& item, CatalogueLookups& lookups,
                                 const std::vector<CustomAttribute>& custom, long long threshold);

// The flags of a row for change detection.
ItemFlags FlagsOf(const ItemRow& item);

// A money amount "#0.00": at least one integer digit, two decimals, halves away from
// zero; empty (null) gives 0.00.
std::string MoneyText(const std::string& amount);

}  // namespace quorb

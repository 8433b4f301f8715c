/*
 * Turns one row of the item query into the values of its Items.csv line. ItemColumnIndex finds
 * where each ItemColumn sits in the query's columns once, by name and ignoring case; ItemRow reads
 * a row's values through that index. ComputeItemValues then joins those values with what
 * CatalogueLookups answers: the attribute set, attribute values, categories and picture lengths.
 * Numbers are read leniently, so text that does not parse counts as 0. FlagsOf gives the same
 * row's flags for change detection.
 */
#include "catalogue/item_values.h"

#include <stdexcept>

#include "backoffice/database_error.h"
#include "backoffice/text_helpers.h"
#include "catalogue/pictures.h"
#include "formats/number_text.h"
#include "formats/text.h"
#include "formats/value_formats.h"

namespace quorb {

namespace {

// The query column names, in ItemColumn order: entry i is the name looked up for column i. A new
// column must go into both lists at the same place.
constexpr std::array<const char*, static_cast<std::size_t>(ItemColumn::kCount)> kColumnNames = {
    "item_sid",
    "style_sid",
    "short_description",
    "long_description",
    "product_name",
    "manufacturer",
    "drop_ship",
    "web_sku",
    "cost",
    "dcs_code",
    "active",
    "Price",
    "MSRP",
    "ShipWeight",
    "Qty",
    "attr_set_name",
    "tags",
    "Custom1Name",
    "Custom2Name",
    "Custom3Name",
    "Custom4Name",
    "Custom5Data",
    "Custom6Data",
    "Custom7Data",
    "Custom8Data",
    "Custom1MaxChars",
    "Custom2MaxChars",
    "Custom3MaxChars",
    "Custom4MaxChars",
    "manage_stock",
    "checksum",
    "changed",
    "remove_item",
    "gift_flag"};

// Text that ParseDecimal rejects, empty (null) included, counts as 0.
double NumberOf(const std::string& text) {
  return ParseDecimal(text).value_or(0);
}

// An integer column in decimal; null counts as 0.
std::string IntegerText(const std::string& text) {
  // An integer is written as parsed. Any other text goes through NumberOf, and the cast cuts it
  // toward zero, so unreadable text gives "0".
  if (const auto integer = ParseInteger(text)) return std::to_string(*integer);
  return std::to_string(static_cast<long long>(NumberOf(text)));
}

// True only when the value parses as the number 1. Empty text is false.
bool IsOne(const std::string& flag) {
  return !flag.empty() && NumberOf(flag) == 1;
}

// The test is on the text built so far, so leading empty texts add no separator.
std::string Joined(const std::vector<std::string>& texts, std::string_view separator) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += separator;
    joined += text;
  }
  return joined;
}

// Each attribute gives "name:value", with the value read for `sid` from the attribute's rprofield,
// joined by "|". For example, Color and Size give "Color:Red|Size:M".
std::string AttrText(const std::vector<SetAttribute>& attributes, const std::string& sid,
                     CatalogueLookups& lookups) {
  std::string attr;
  for (const SetAttribute& a : attributes) {
    if (!attr.empty()) attr += "|";
    attr += a.attr_name + ":" + lookups.FieldValue(sid, a.rprofield);
  }
  return attr;
}

}  // namespace

// Each known column takes the first case-insensitive match among the query's columns, so later
// duplicates are ignored. A missing column throws before any row is read.
ItemColumnIndex::ItemColumnIndex(const std::vector<std::string>& columns) {
  for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
    std::size_t at = 0;
    while (at < columns.size() && !EqualsNoCase(columns[at], kColumnNames[i])) ++at;
    if (at == columns.size()) {
      throw DatabaseError("The item query has no column " + std::string(kColumnNames[i]) + ".");
    }
    index_[i] = at;
  }
}

// Throws instead of falling back to a default, so a bad setting stops the export.
long long ThresholdOf(const Settings& settings) {
  const auto threshold = ParseInteger(settings.Threshold);
  if (!threshold) throw std::runtime_error(NotAnIntegerMessage(settings.Threshold));
  return *threshold;
}

std::string MoneyText(const std::string& amount) {
  return FormatMoney(NumberOf(amount));
}

ItemLineValues ComputeItemValues(const ItemRow& item, CatalogueLookups& lookups,
                                 const std::vector<CustomAttribute>& custom, long long threshold) {
  const auto get = [&](ItemColumn column) -> const std::string& { return item.Get(column); };
  ItemLineValues v;
  v.item_sid = get(ItemColumn::item_sid);
  v.style_sid = get(ItemColumn::style_sid);

  // An attribute set named on the row wins. Otherwise the set and its attributes come from the
  // item's DCS code.
  const std::string& set_name = get(ItemColumn::attr_set_name);
  if (!set_name.empty()) {
    v.set = set_name;
    v.attr = AttrText(lookups.AttributesOfSet(set_name), v.item_sid, lookups);
  } else {
    const AttributeSet& set = lookups.SetOfDcs(get(ItemColumn::dcs_code));
    v.set = set.name;
    v.attr = AttrText(set.attributes, v.item_sid, lookups);
  }

  v.type = IsOne(get(ItemColumn::gift_flag)) ? "giftvoucher" : "simple";
  v.manage_stock = IntegerText(get(ItemColumn::manage_stock));
  v.cost = MoneyText(get(ItemColumn::cost));
  v.price = MoneyText(get(ItemColumn::Price));
  const double msrp = NumberOf(get(ItemColumn::MSRP));
  // A zero or unreadable MSRP makes SRP the same text as the price.
  v.srp = msrp != 0 ? FormatMoney(msrp) : v.price;
  const double qty = NumberOf(get(ItemColumn::Qty));
  // The threshold is held back from stock. Qty 12 with threshold 5 gives "7"; Qty 5 or less gives
  // "0".
  v.qty =
      qty > static_cast<double>(threshold) ? NumberText(qty - static_cast<double>(threshold)) : "0";
  const std::string& weight = get(ItemColumn::ShipWeight);
  const auto weight_number = ParseDecimal(weight);
  // A weight that does not parse as a decimal is written unchanged.
  v.ship_weight = weight_number ? NumberText(*weight_number) : weight;

  v.short_description = CleanCsvText(get(ItemColumn::short_description));
  v.long_description = CleanCsvText(get(ItemColumn::long_description));
  v.product_name = CleanCsvText(get(ItemColumn::product_name));
  v.product_mfg = CleanCsvText(get(ItemColumn::manufacturer));
  v.web_sku = CleanCsvText(get(ItemColumn::web_sku));
  v.tags = CleanCsvText(get(ItemColumn::tags));
  v.category =
      Joined(lookups.CategoriesOf(v.item_sid, CleanCsvText(get(ItemColumn::dcs_code))), ";;");
  v.drop_ship = IntegerText(get(ItemColumn::drop_ship));

  const PictureLengths& item_pictures = lookups.ItemPictures(v.item_sid);
  const PictureLengths& style_pictures = lookups.StylePictures(v.style_sid);
  // The fingerprint is the item's length text followed by the style's, so a changed picture of
  // either changes it.
  v.image_fingerprint = item_pictures.lengths + style_pictures.lengths;
  // Picture k goes to index k-1. The style's name is filled first, so a stand-alone product (set
  // "None") without its own picture k can take the style's picture k in the same pass.
  for (int k = 1; k <= 10; ++k) {
    if (style_pictures.Has(k)) v.style_pictures[k - 1] = PictureFileName(v.style_sid, k);
    if (item_pictures.Has(k)) {
      v.item_pictures[k - 1] = PictureFileName(v.item_sid, k);
    } else if (v.set == "None") {
      v.item_pictures[k - 1] = v.style_pictures[k - 1];
    }
  }

  v.custom_values.reserve(custom.size());
  for (const CustomAttribute& a : custom) {
    v.custom_values.push_back(lookups.FieldValue(v.item_sid, a.rprofield));
  }
  const ItemColumn names[] = {ItemColumn::Custom1Name, ItemColumn::Custom2Name,
                              ItemColumn::Custom3Name, ItemColumn::Custom4Name};
  const ItemColumn max_chars[] = {ItemColumn::Custom1MaxChars, ItemColumn::Custom2MaxChars,
                                  ItemColumn::Custom3MaxChars, ItemColumn::Custom4MaxChars};
  const ItemColumn data[] = {ItemColumn::Custom5Data, ItemColumn::Custom6Data,
                             ItemColumn::Custom7Data, ItemColumn::Custom8Data};
  // Options 1 to 4 are "name::::maxchars", and only when a name is set. Options 5 to 8 take piece
  // 2 of the data column split at "/".
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string& name = get(names[i]);
    if (!name.empty()) v.options[i] = name + "::::" + get(max_chars[i]);
    v.options[i + 4] = PieceOf(get(data[i]), 2, "/");
  }
  return v;
}

// The flags in the order changed, remove_item, active, checksum. The three flags are true only for
// a value of 1.
ItemFlags FlagsOf(const ItemRow& item) {
  return {IsOne(item.Get(ItemColumn::changed)), IsOne(item.Get(ItemColumn::remove_item)),
          IsOne(item.Get(ItemColumn::active)), item.Get(ItemColumn::checksum)};
}

}  // namespace quorb

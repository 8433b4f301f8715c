// The items file Items.csv that the store's product import reads: one header line, then
// one line per exported item, removal or configurable product (a style). Every field is
// enclosed in double quotes, fields are separated by commas, and every line ends with
// CR LF. After 26 fixed columns come one column per custom attribute of the subsidiary and
// eight custom option columns.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "backoffice/rows.h"

namespace quorb {

// A row of tov_web_custom: an attribute sent for every item.
struct CustomAttribute {
  std::string fieldname;
  std::string type;
  std::string rprofield;  // where the value comes from (an item column or "UDF" + number)
};
// The rows of the open qryCustom, in the order the query returned them.
std::vector<CustomAttribute> CustomAttributesOf(const Rows& qryCustom);

// Everything one line of an item carries, each value as it is written. The configurable
// line of a style takes these of the last item of the style group.
struct ItemLineValues {
  std::string item_sid;
  std::string style_sid;
  std::string set;   // attribute set name ("None": a stand-alone product)
  std::string attr;  // "name:value" entries joined by "|"
  std::string type;  // "giftvoucher" or "simple"
  std::string manage_stock;
  std::string cost;
  std::string srp;
  std::string price;
  std::string qty;
  std::string ship_weight;
  std::string short_description;
  std::string long_description;
  std::string product_name;
  std::string product_mfg;
  std::string category;  // the categories joined by ";;"
  std::string web_sku;
  std::string drop_ship;
  std::string tags;
  // Picture file names 1 to 10, empty where there is no picture: the item's (with the
  // style's in their place for a stand-alone product) and the style's.
  std::array<std::string, 10> item_pictures;
  std::array<std::string, 10> style_pictures;
  std::vector<std::string> custom_values;  // one per custom attribute, in header order
  std::array<std::string, 8> options;      // custom options 1 to 8
  // The byte lengths of the item's and the style's pictures (see ImageFingerprint).
  std::string image_fingerprint;
};

enum class LineKind { kHeader, kItem, kRemoval, kConfigurable };

// What one line of the items file stands for: the SID is the item's (the style's for a
// configurable line), as the store names it in its reply.
struct ItemsFileLine {
  LineKind kind;
  std::string sid;
};

// The header line: the 26 fixed column names, "attribute:" + fieldname + ":" + fieldname +
// ":" + type + ":1:0" per custom attribute, then the eight custom option names, whose
// drop-down titles 5 to 8 are `option_titles`.
std::string BuildHeaderLine(const std::vector<CustomAttribute>& custom,
                            const std::array<std::string, 4>& option_titles);

// An item to import: status "1".
std::string FormatItemLine(const ItemLineValues& v);
// An item to take off the store: its SIDs, status "2" and its custom values only.
std::string FormatRemovalLine(const ItemLineValues& v);
// The configurable product that closes a style group, from the values of the group's last
// item, with the style's pictures and `configurable_attr` (see ConfigurableAttr).
std::string FormatConfigurableLine(const ItemLineValues& v, std::string_view configurable_attr);

// The custom attribute and custom option fields as they follow the status value of a line:
// each as quote, comma, quote and the value ("\",\"" + value).
std::string CustomFieldsText(const ItemLineValues& v);

// The media_gallery value: the non-empty names of pictures 3 to 10 joined by ";".
std::string MediaGallery(const std::array<std::string, 10>& pictures);

}  // namespace quorb

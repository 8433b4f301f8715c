/*
 * Builds the text lines of Items.csv. Each item, removal or configurable line gathers string_view
 * fields that point into the ItemLineValues and into a local gallery string. Line then quotes and
 * joins those fields and appends the custom fields, so the views must not outlive the strings they
 * point into. BuildHeaderLine names the attribute and option columns in the same order in which
 * CustomFieldsText appends their values.
 */
#include "catalogue/items_file.h"

namespace quorb {

namespace {

// Twenty-six names. FormatRemovalLine's 26 fields and its status at index 25 depend on this count
// and order.
constexpr std::array<const char*, 26> kFixedColumns = {"ITEM_SID",
                                                       "STYLE_SID",
                                                       "SET",
                                                       "ATTR",
                                                       "IsConfigurable",
                                                       "type",
                                                       "manage_stock",
                                                       "COST",
                                                       "SRP",
                                                       "PRICE",
                                                       "QTY",
                                                       "SHIP_WEIGHT",
                                                       "SHORT_DESCRIPTION",
                                                       "LONG_DESCRIPTION",
                                                       "PRODUCT_NAME",
                                                       "PRODUCT_MFG",
                                                       "SHOW_ITEM",
                                                       "Category",
                                                       "WebSku",
                                                       "DropShip",
                                                       "image",
                                                       "small_image",
                                                       "thumbnail",
                                                       "media_gallery",
                                                       "tags",
                                                       "status"};

// The separator between fields is a closing quote, a comma and an opening quote. Line adds the
// first and the last quote.
constexpr std::string_view kSeparator = "\",\"";

using Fields = std::vector<std::string_view>;

// A line from its fields up to the status value, then the custom fields.
std::string Line(const Fields& fields, const ItemLineValues& v) {
  std::string line = "\"";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += kSeparator;
    line += fields[i];
  }
  // The custom fields continue after the status field. The closing quote and CR LF end the line.
  return line + CustomFieldsText(v) + "\"\r\n";
}

// Fields 13 to 26 of an item or configurable line: the texts, SHOW_ITEM, the categories,
// SKU, drop-ship flag, the pictures (image, small_image, thumbnail, media_gallery), tags
// and status 1. `gallery` must outlive the fields.
void AddDescription(Fields& fields, const ItemLineValues& v,
                    const std::array<std::string, 10>& pictures, const std::string& gallery) {
  // Picture 2 serves as both image and thumbnail, and picture 1 as small_image. The gallery holds
  // pictures 3 to 10.
  fields.insert(fields.end(), {v.short_description, v.long_description, v.product_name,
                               v.product_mfg, "1", v.category, v.web_sku, v.drop_ship, pictures[1],
                               pictures[0], pictures[1], gallery, v.tags, "1"});
}

}  // namespace

// One attribute per row, in row order, which later fixes the order of both the header columns and
// the custom values.
std::vector<CustomAttribute> CustomAttributesOf(const Rows& qryCustom) {
  std::vector<CustomAttribute> attributes;
  for (std::size_t i = 0; i < qryCustom.Count(); ++i) {
    attributes.push_back({qryCustom.Value(i, "fieldname"), qryCustom.Value(i, "type"),
                          qryCustom.Value(i, "rprofield")});
  }
  return attributes;
}

std::string BuildHeaderLine(const std::vector<CustomAttribute>& custom,
                            const std::array<std::string, 4>& option_titles) {
  // The fixed names, then one column per attribute, then the four field options, then the four
  // drop-downs. The order must match CustomFieldsText.
  std::vector<std::string> names(kFixedColumns.begin(), kFixedColumns.end());
  for (const CustomAttribute& a : custom) {
    names.push_back("attribute:" + a.fieldname + ":" + a.fieldname + ":" + a.type + ":1:0");
  }
  names.insert(names.end(), {"CustomOption1:field:1:1", "CustomOption2:field:1:2",
                             "CustomOption3:field:0:3", "CustomOption4:field:0:4"});
  for (std::size_t i = 0; i < option_titles.size(); ++i) {
    // The title of drop-down i+1 is numbered i+5. For example, "Size" at i=0 gives
    // "Size:drop_down:1:5".
    names.push_back(option_titles[i] + ":drop_down:1:" + std::to_string(i + 5));
  }
  std::string line;
  // Each name is quoted on its own; names after the first are preceded by a comma.
  for (const std::string& name : names) line += (line.empty() ? "\"" : ",\"") + name + "\"";
  return line + "\r\n";
}

std::string CustomFieldsText(const ItemLineValues& v) {
  std::string text;
  // Every value, the first included, is preceded by the separator, so the text goes straight on
  // from the status field. Eight option fields always follow the custom values.
  for (const std::string& value : v.custom_values) (text += kSeparator) += value;
  for (const std::string& value : v.options) (text += kSeparator) += value;
  return text;
}

std::string MediaGallery(const std::array<std::string, 10>& pictures) {
  std::string gallery;
  // Starts at picture 3 because pictures 1 and 2 fill image, small_image and thumbnail. Empty
  // names are skipped, so pictures 3 and 5 give "a;b".
  for (std::size_t k = 2; k < pictures.size(); ++k) {
    if (pictures[k].empty()) continue;
    if (!gallery.empty()) gallery += ";";
    gallery += pictures[k];
  }
  return gallery;
}

std::string FormatItemLine(const ItemLineValues& v) {
  Fields fields = {v.item_sid,     v.style_sid, v.set, v.attr,  "0",   v.type,
                   v.manage_stock, v.cost,      v.srp, v.price, v.qty, v.ship_weight};
  // The local gallery string outlives the fields until Line has copied them.
  const std::string gallery = MediaGallery(v.item_pictures);
  AddDescription(fields, v, v.item_pictures, gallery);
  return Line(fields, v);
}

std::string FormatRemovalLine(const ItemLineValues& v) {
  // All 26 fixed fields start empty; only the SIDs, IsConfigurable "0" and status "2" are set. The
  // custom values are still appended.
  Fields fields(26, "");
  fields[0] = v.item_sid;
  fields[1] = v.style_sid;
  fields[4] = "0";
  fields[25] = "2";
  return Line(fields, v);
}

std::string FormatConfigurableLine(const ItemLineValues& v, std::string_view configurable_attr) {
  // The style SID fills both SID columns. Cost, SRP, price, quantity and weight stay empty on a
  // configurable line.
  Fields fields = {v.style_sid,
                   v.style_sid,
                   v.set,
                   configurable_attr,
                   "1",
                   "configurable",
                   v.manage_stock,
                   "",
                   "",
                   "",
                   "",
                   ""};
  const std::string gallery = MediaGallery(v.style_pictures);
  AddDescription(fields, v, v.style_pictures, gallery);
  return Line(fields, v);
}

}  // namespace quorb

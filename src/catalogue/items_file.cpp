#include "catalogue/items_file.h"

namespace quorb {

namespace {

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

constexpr std::string_view kSeparator = "\",\"";

// A line from its fields up to the status value, then the custom fields.
std::string Line(std::initializer_list<std::string_view> fields, const ItemLineValues& v) {
  std::string line = "\"";
  bool first = true;
  for (const std::string_view field : fields) {
    if (!first) line += kSeparator;
    line += field;
    first = false;
  }
  return line + CustomFieldsText(v) + "\"\r\n";
}

}  // namespace

std::vector<CustomAttribute> CustomAttributesOf(const Rows& qryCustom) {
  std::vector<CustomAttribute> attributes;
  for (std::size_t i = 0; i < qryCustom.Count(); ++i) {
    attributes.push_back({qryCustom.Value(i, "fieldname"), qryCustom.Value(i, "type"),
                          qryCustom.Value(i, "rprofield")});
  }
  return attributes;
}

std::string ItemsFileText(const std::vector<ItemsFileLine>& lines) {
  std::size_t size = 0;
  for (const ItemsFileLine& line : lines) size += line.text.size();
  std::string text;
  text.reserve(size);
  for (const ItemsFileLine& line : lines) text += line.text;
  return text;
}

std::string BuildHeaderLine(const std::vector<CustomAttribute>& custom,
                            const std::array<std::string, 4>& option_titles) {
  std::vector<std::string> names(kFixedColumns.begin(), kFixedColumns.end());
  for (const CustomAttribute& a : custom) {
    names.push_back("attribute:" + a.fieldname + ":" + a.fieldname + ":" + a.type + ":1:0");
  }
  names.insert(names.end(), {"CustomOption1:field:1:1", "CustomOption2:field:1:2",
                             "CustomOption3:field:0:3", "CustomOption4:field:0:4"});
  for (std::size_t i = 0; i < option_titles.size(); ++i) {
    names.push_back(option_titles[i] + ":drop_down:1:" + std::to_string(i + 5));
  }
  std::string line;
  for (const std::string& name : names) line += (line.empty() ? "\"" : ",\"") + name + "\"";
  return line + "\r\n";
}

std::string CustomFieldsText(const ItemLineValues& v) {
  std::string text;
  for (const std::string& value : v.custom_values) (text += kSeparator) += value;
  for (const std::string& value : v.options) (text += kSeparator) += value;
  return text;
}

std::string MediaGallery(const std::array<std::string, 10>& pictures) {
  std::string gallery;
  for (std::size_t k = 2; k < pictures.size(); ++k) {
    if (pictures[k].empty()) continue;
    if (!gallery.empty()) gallery += ";";
    gallery += pictures[k];
  }
  return gallery;
}

std::string FormatItemLine(const ItemLineValues& v) {
  const std::array<std::string, 10>& p = v.item_pictures;
  return Line({v.item_sid,
               v.style_sid,
               v.set,
               v.attr,
               "0",
               v.type,
               v.manage_stock,
               v.cost,
               v.srp,
               v.price,
               v.qty,
               v.ship_weight,
               v.short_description,
               v.long_description,
               v.product_name,
               v.product_mfg,
               "1",
               v.category,
               v.web_sku,
               v.drop_ship,
               p[1],
               p[0],
               p[1],
               MediaGallery(p),
               v.tags,
               "1"},
              v);
}

std::string FormatRemovalLine(const ItemLineValues& v) {
  return Line({v.item_sid, v.style_sid, "", "", "0", "", "", "", "", "", "", "", "",
               "",         "",          "", "", "",  "", "", "", "", "", "", "", "2"},
              v);
}

std::string FormatConfigurableLine(const ItemLineValues& v, std::string_view configurable_attr) {
  const std::array<std::string, 10>& p = v.style_pictures;
  return Line({v.style_sid,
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
               "",
               v.short_description,
               v.long_description,
               v.product_name,
               v.product_mfg,
               "1",
               v.category,
               v.web_sku,
               v.drop_ship,
               p[1],
               p[0],
               p[1],
               MediaGallery(p),
               v.tags,
               "1"},
              v);
}

}  // namespace quorb

#include "catalogue/catalogue_lookups.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "backoffice/database_error.h"
#include "backoffice/item_fields.h"
#include "backoffice/text_helpers.h"
#include "catalogue/picture_lookups.h"
#include "formats/text.h"

namespace quorb {

namespace {

const std::vector<std::string> kNoTexts;
const PictureLengths kNoPictures;

// Numbers compare as numbers, other texts after them as texts.
std::tuple<bool, long long, std::string> NumberKey(const std::string& text) {
  const auto number = ParseInteger(text);
  // The leading flag is false for numbers, so numbers sort first and by value: "9" < "10" < "abc".
  return {!number.has_value(), number.value_or(0), text};
}

}  // namespace

std::optional<std::uint64_t> SidNumbers::AsNumber(const std::string& sid) {
  // Nineteen digits always fit in 64 bits. A leading zero keeps "007" as text, so it never shares
  // a number with "7".
  if (sid.empty() || sid.size() > 19 || (sid[0] == '0' && sid.size() > 1)) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(sid.data(), sid.data() + sid.size(), value);
  // from_chars rejects a sign for an unsigned type, and a text with trailing characters such as
  // "12a" stays text.
  if (error != std::errc() || end != sid.data() + sid.size()) return std::nullopt;
  return value;
}

std::uint32_t SidNumbers::Add(const std::string& sid) {
  // Numbers are dense across both maps (0, 1, 2, …). For a SID already present, try_emplace
  // returns its old number and `next` goes unused.
  const auto next = static_cast<std::uint32_t>(by_value_.size() + by_text_.size());
  if (const auto value = AsNumber(sid)) return by_value_.try_emplace(*value, next).first->second;
  return by_text_.try_emplace(sid, next).first->second;
}

std::uint32_t SidNumbers::Find(const std::string& sid) const {
  // One-entry cache. The kNone test keeps the initially empty last_sid_ from matching an empty
  // SID.
  if (last_number_ != kNone && sid == last_sid_) return last_number_;
  std::uint32_t number = kNone;
  if (const auto value = AsNumber(sid)) {
    const auto found = by_value_.find(*value);
    if (found != by_value_.end()) number = found->second;
  } else {
    const auto found = by_text_.find(sid);
    if (found != by_text_.end()) number = found->second;
  }
  // Only hits are remembered, so a miss never replaces the cached SID.
  if (number != kNone) {
    last_sid_ = sid;
    last_number_ = number;
  }
  return number;
}

CatalogueLookups::TextLists CatalogueLookups::LoadTextLists(const std::string& text) {
  const Rows rows = ors_.Fetch(text, SbsParam());
  std::vector<std::pair<std::string, std::string>> pairs;
  pairs.reserve(rows.Count());
  for (std::size_t i = 0; i < rows.Count(); ++i) pairs.emplace_back(rows.At(i, 0), rows.At(i, 1));
  // Sorting the pairs puts each key's list in text order, whatever order the rows arrive in.
  std::sort(pairs.begin(), pairs.end());
  TextLists lists;
  for (auto& [key, value] : pairs) lists[key].push_back(std::move(value));
  return lists;
}

const std::vector<std::string>& CatalogueLookups::CategoriesOf(const std::string& item_sid,
                                                               const std::string& dcs) {
  // Override rows are consulted first. An item having any never reaches the DCS table, which is
  // loaded only when some item lacks overrides.
  if (!override_categories_) {
    override_categories_ = LoadTextLists(
        "select item_sid, category from tov_web_category_override where sbs_no = :sbs_no");
  }
  if (const auto found = override_categories_->find(item_sid);
      found != override_categories_->end()) {
    return found->second;
  }
  if (!dcs_categories_) {
    dcs_categories_ =
        LoadTextLists("select dcs, category from category_dcs where sbs_no = :sbs_no");
  }
  // An empty code is no code: the deployment database stores it as null, which equals nothing.
  const auto found = dcs.empty() ? dcs_categories_->end() : dcs_categories_->find(dcs);
  // kNoTexts has static lifetime, so the returned reference stays valid.
  return found == dcs_categories_->end() ? kNoTexts : found->second;
}

std::map<std::string, AttributeSet> CatalogueLookups::LoadSets(const std::string& text) {
  // Columns: key, set id, set name, attribute id, attribute name, source.
  const Rows rows = ors_.Fetch(text, SbsParam());
  // Row indices are sorted, not rows. The key orders by set key, then set id and attribute id as
  // numbers, then source.
  std::vector<std::size_t> order(rows.Count());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto key = [&rows](std::size_t i) {
    return std::make_tuple(rows.At(i, 0), NumberKey(rows.At(i, 1)), NumberKey(rows.At(i, 3)),
                           rows.At(i, 5));
  };
  std::sort(order.begin(), order.end(),
            [&key](std::size_t a, std::size_t b) { return key(a) < key(b); });
  std::map<std::string, AttributeSet> sets;
  for (const std::size_t i : order) {
    const auto [entry, added] = sets.try_emplace(rows.At(i, 0));
    // The name comes from the first row in sorted order, that of the lowest set id.
    if (added) entry->second.name = rows.At(i, 2);
    // A set without contents still names the set, but gives no attribute.
    if (!rows.At(i, 3).empty()) entry->second.attributes.push_back({rows.At(i, 4), rows.At(i, 5)});
  }
  return sets;
}

const std::vector<SetAttribute>& CatalogueLookups::AttributesOfSet(const std::string& name) {
  // A static empty vector, so a miss can be returned by reference.
  static const std::vector<SetAttribute> kNoAttributes;
  if (!read_.named_sets) {
    // The set name is both key and name, so all sets sharing a name merge into one list.
    read_.named_sets = LoadSets(
        "select s.attr_set_name, s.attr_set_id, s.attr_set_name, c.attr_id, a.attr_name, "
        "c.rprofield from tov_web_attr_set_content c "
        "join tov_web_attr_set s on s.attr_set_id = c.attr_set_id and s.sbs_no = c.sbs_no "
        "join tov_web_attr a on a.attr_id = c.attr_id and a.sbs_no = c.sbs_no "
        "where c.sbs_no = :sbs_no");
  }
  const auto found = read_.named_sets->find(name);
  return found == read_.named_sets->end() ? kNoAttributes : found->second.attributes;
}

const AttributeSet& CatalogueLookups::SetOfDcs(const std::string& dcs) {
  static const AttributeSet kNoSet;
  if (!read_.dcs_sets) {
    // The left joins give a DCS code with no set, or a set with no contents, an entry all the
    // same.
    read_.dcs_sets = LoadSets(
        "select d.dcs, d.attr_set_id, s.attr_set_name, c.attr_id, a.attr_name, c.rprofield "
        "from tov_web_dcsattr d "
        "left join tov_web_attr_set s on s.attr_set_id = d.attr_set_id and s.sbs_no = d.sbs_no "
        "left join tov_web_attr_set_content c on c.attr_set_id = s.attr_set_id "
        "and c.sbs_no = s.sbs_no "
        "left join tov_web_attr a on a.attr_id = c.attr_id and a.sbs_no = c.sbs_no "
        "where d.sbs_no = :sbs_no");
  }
  // An empty code never matches, even if the table has an empty key.
  const auto found = dcs.empty() ? read_.dcs_sets->end() : read_.dcs_sets->find(dcs);
  return found == read_.dcs_sets->end() ? kNoSet : found->second;
}

CatalogueLookups::Values CatalogueLookups::LoadFieldValues(const std::string& source) {
  Rows rows;
  if (const auto udf_no = UdfNumberOf(source)) {
    const auto number = ParseInteger(*udf_no);
    // A UDF number that is not an integer gives empty values without any query.
    if (!number) return {};
    rows = ors_.Fetch(
        "select invn_sbs.item_sid, udf_val.udf_value, udf_val.udf_val_id "
        "from invn_sbs, invn_sbs_suppl, udf, udf_val where "
        "invn_sbs.item_sid = invn_sbs_suppl.item_sid and invn_sbs.sbs_no = :sbs_no and "
        "invn_sbs_suppl.sbs_no = invn_sbs.sbs_no and udf.udf_id = invn_sbs_suppl.udf_id and "
        "udf.sbs_no = invn_sbs.sbs_no and udf_val.udf_id = invn_sbs_suppl.udf_id and "
        "udf_val.udf_val_id = invn_sbs_suppl.udf_val_id and udf.udf_no = :udf_no",
        {{"sbs_no", std::to_string(sbs_no_)}, {"udf_no", std::to_string(*number)}});
    // An item with several values of one UDF keeps the first it was given.
    std::vector<std::size_t> order(rows.Count());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&rows](std::size_t a, std::size_t b) {
      if (const int sid = rows.At(a, 0).compare(rows.At(b, 0)); sid != 0) return sid < 0;
      // Ordering by SID, then udf_val_id as a number, makes Give's first-wins keep each item's
      // lowest value id.
      return NumberKey(rows.At(a, 2)) < NumberKey(rows.At(b, 2));
    });
    Values values;
    for (const std::size_t i : order)
      values.Give(read_.item_numbers.Add(rows.At(i, 0)), CleanCsvText(rows.At(i, 1)));
    return values;
  }
  const std::string column = Trim(source);
  // Column names cannot be bound: nothing but a known column name reaches the statement.
  if (!item_columns_.Contains(column)) return {};
  std::vector<Values> values(1);
  try {
    LoadColumns({column}, values);
  } catch (const DatabaseError&) {
    return {};  // an unusable column gives empty values, and nothing is logged
  }
  return std::move(values[0]);
}

void CatalogueLookups::LoadColumns(const std::vector<std::string>& columns,
                                   std::vector<Values>& values) {
  std::string select;
  // Every caller has checked each column against item_columns_ before it is spliced in here.
  for (const std::string& column : columns) select += ", " + column;
  ors_.ForEachRow("select invn_sbs.item_sid" + select +
                      " from invn_sbs, inventory where inventory.item_sid=invn_sbs.item_sid "
                      "and invn_sbs.sbs_no = :sbs_no",
                  {{"sbs_no", std::to_string(sbs_no_), true}},
                  [&](const std::vector<std::string>& row) {
                    const std::uint32_t number = read_.item_numbers.Add(row[0]);
                    // row[0] is the SID and row[i + 1] is the value of columns[i].
                    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
                      values[i].Give(number, CleanCsvText(row[i + 1]));
                    }
                  });
}

void CatalogueLookups::LoadColumnSources(const std::string& source) {
  std::vector<std::string> sources = expected_sources_;
  // Both kinds of set are read for their sources; one that cannot be read names none here.
  try {
    // Both calls pass "" only to get the sets loaded; their results are ignored. A failure leaves
    // the optionals empty.
    AttributesOfSet("");
    SetOfDcs("");
  } catch (const DatabaseError&) {
  }
  for (const auto* sets : {&read_.named_sets, &read_.dcs_sets}) {
    if (!sets->has_value()) continue;
    for (const auto& [key, set] : **sets) {
      for (const SetAttribute& a : set.attributes) sources.push_back(a.rprofield);
    }
  }
  // The requested source goes last, so it is read even when neither expected nor named by a set.
  sources.push_back(source);
  // The columns to read, each once, and the sources each serves.
  std::vector<std::string> columns;
  std::vector<std::pair<std::string, std::size_t>> served;
  std::set<std::string> seen;
  for (const std::string& s : sources) {
    // Duplicates, sources already read and UDF sources are skipped; FieldValue reads each UDF
    // source with a query of its own.
    if (!seen.insert(s).second || read_.field_values.count(s) > 0 || UdfNumberOf(s)) continue;
    const std::string column = Trim(s);
    if (!item_columns_.Contains(column)) {
      // Recording empty values keeps an unknown column from being checked again.
      read_.field_values.emplace(s, Values{});  // nothing but a known column name reaches SQL
      continue;
    }
    const auto at = std::find(columns.begin(), columns.end(), column);
    // `served` maps each source to its column index. Sources that trim alike, such as "price" and
    // " price", share index 0.
    served.emplace_back(s, static_cast<std::size_t>(at - columns.begin()));
    if (at == columns.end()) columns.push_back(column);
  }
  if (columns.empty()) return;
  std::vector<Values> values(columns.size());
  try {
    LoadColumns(columns, values);
  } catch (const DatabaseError&) {
    // One unusable column must not cost the others their values: each is read on its own.
    for (const auto& [s, column] : served) read_.field_values.emplace(s, LoadFieldValues(s));
    return;
  }
  // A column serving several sources (written alike) is copied for all but the last.
  for (std::size_t i = 0; i < served.size(); ++i) {
    const auto& [s, column] = served[i];
    bool used_later = false;
    for (std::size_t j = i + 1; j < served.size(); ++j) used_later |= served[j].second == column;
    // The last source of a column takes it by move; earlier ones copy. Moving first would leave
    // the others empty.
    read_.field_values.emplace(s, used_later ? values[column] : std::move(values[column]));
  }
}

const std::string& CatalogueLookups::FieldValue(const std::string& item_sid,
                                                const std::string& source) {
  auto loaded = read_.field_values.find(source);
  if (loaded == read_.field_values.end()) {
    if (UdfNumberOf(source)) {
      loaded = read_.field_values.emplace(source, LoadFieldValues(source)).first;
    } else {
      // This leaves an entry for `source`: either its values or empty ones when it is not a known
      // column.
      LoadColumnSources(source);
      loaded = read_.field_values.find(source);
    }
  }
  // An unknown item gives kNone, which is past the end, so Of returns an empty string.
  return loaded->second.Of(read_.item_numbers.Find(item_sid));
}

CatalogueLookups::Pictures CatalogueLookups::LoadPictures(SidNumbers& numbers,
                                                          const std::string& table,
                                                          const std::string& key,
                                                          const std::string& text) {
  Pictures pictures;
  ors_.ForEachRow(
      "select " + table + "." + key + PictureLengthColumns(ors_.dialect(), "") + " " + text,
      {{"sbs_no", std::to_string(sbs_no_), true}}, [&](const std::vector<std::string>& row) {
        PictureLengths lengths;
        // As the loop reads it, row[0] is the table's SID and row[1]..row[10] are the ten picture
        // lengths.
        for (int k = 1; k <= 10; ++k) {
          const std::string& length = row[static_cast<std::size_t>(k)];
          if (length.empty()) continue;
          // Example: pictures 1 and 3 with lengths "120" and "45" give present = 5 and lengths
          // "12045".
          lengths.present |= static_cast<std::uint16_t>(1u << (k - 1));
          lengths.lengths += length;
        }
        // Style SIDs get numbers of their own, separate from the item numbers.
        pictures.Give(numbers.Add(row[0]), std::move(lengths));
      });
  return pictures;
}

void CatalogueLookups::ReadEverythingExpected() {
  // The first column source asked for reads every other one with it.
  for (const std::string& source : expected_sources_) FieldValue("", source);
  for (const auto* sets : {&read_.named_sets, &read_.dcs_sets}) {
    if (!sets->has_value()) continue;
    for (const auto& [key, set] : **sets) {
      for (const SetAttribute& a : set.attributes) FieldValue("", a.rprofield);
    }
  }
  // ItemPictures loads even for "". StylePictures returns early on an empty SID, so "-" is passed
  // to make it load.
  ItemPictures("");
  StylePictures("-");
}

std::unique_ptr<CatalogueLookups::ReadAhead> CatalogueLookups::ReadAheadOn(
    Connection& reader, int sbs_no, std::vector<std::string> expected_sources) {
  try {
    // Separate lookups on `reader`, so nothing is shared with the lookups that will adopt the
    // result.
    CatalogueLookups lookups(reader, sbs_no);
    lookups.ExpectSources(std::move(expected_sources));
    lookups.ReadEverythingExpected();
    // Only read_ leaves. The categories are not in it and are always read by the adopting lookups.
    return std::make_unique<ReadAhead>(std::move(lookups.read_));
  } catch (const std::exception&) {
    return nullptr;  // read as before, where the failure is met and reported
  }
}

void CatalogueLookups::Adopt(std::unique_ptr<ReadAhead> read_ahead) {
  // This replaces everything read so far, item numbers included, so it belongs before the first
  // lookup.
  if (read_ahead) read_ = std::move(*read_ahead);
}

const PictureLengths& CatalogueLookups::ItemPictures(const std::string& item_sid) {
  if (!read_.item_pictures) {
    read_.item_pictures = LoadPictures(read_.item_numbers, "tov_web", "item_sid",
                                       "from tov_web, inventory where inventory.item_sid = "
                                       "tov_web.item_sid and tov_web.sbs_no = :sbs_no");
  }
  return read_.item_pictures->Of(read_.item_numbers.Find(item_sid));
}

const PictureLengths& CatalogueLookups::StylePictures(const std::string& style_sid) {
  // An empty style SID gives no pictures and loads nothing.
  if (style_sid.empty()) return kNoPictures;
  if (!read_.style_pictures) {
    read_.style_pictures = LoadPictures(read_.style_numbers, "tov_web_style_image", "style_sid",
                                        "from tov_web_style_image where sbs_no = :sbs_no");
  }
  return read_.style_pictures->Of(read_.style_numbers.Find(style_sid));
}

}  // namespace quorb

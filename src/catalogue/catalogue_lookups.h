// What the item export asks the back office about each item, behind lookups named for
// what they answer. Each question is answered for the whole subsidiary by one query the
// first time it is asked in a run, so the work per item does not grow with the catalogue
// and no statement runs per item. Results whose order the database would leave open come
// in a fixed order, the same on every backend.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "backoffice/connection.h"
#include "backoffice/item_columns.h"

namespace quorb {

// An attribute of an attribute set, with the source of its value.
struct SetAttribute {
  std::string attr_name;
  std::string rprofield;
};

// The set an item's attributes come from.
struct AttributeSet {
  std::string name;
  std::vector<SetAttribute> attributes;  // by attribute id
};

// The pictures of an item or a style: which of the ten picture columns are not null, and
// their byte lengths in decimal, concatenated in column order (nulls give nothing).
struct PictureLengths {
  std::uint16_t present = 0;  // bit k-1: picture k is not null
  std::string lengths;
  bool Has(int k) const { return (present >> (k - 1)) & 1u; }
};

// Numbers for the SIDs a run meets: each SID gets the next number the first time, so that what
// is known of every item can be kept in vectors by number rather than in a map per question.
class SidNumbers {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  // The number of `sid`, given now when it has none.
  std::uint32_t Add(const std::string& sid);
  // The number of `sid`, or kNone. The SID asked last is remembered: an item's questions
  // come one after another.
  std::uint32_t Find(const std::string& sid) const;

 private:
  // SIDs are numbers: those written as a number is (no sign, no leading zero) are kept as
  // one, any other as its text.
  static std::optional<std::uint64_t> AsNumber(const std::string& sid);

  std::unordered_map<std::uint64_t, std::uint32_t> by_value_;
  std::unordered_map<std::string, std::uint32_t> by_text_;
  mutable std::string last_sid_;
  mutable std::uint32_t last_number_ = kNone;
};

class CatalogueLookups {
 public:
  // Asks through `ors` about subsidiary `sbs_no`; both must outlive the lookups.
  CatalogueLookups(Connection& ors, int sbs_no) : ors_(ors), sbs_no_(sbs_no), item_columns_(ors) {}

  // The web categories of an item: its rows of tov_web_category_override when it has any,
  // otherwise those of its DCS code (`dcs` cleaned as written in the items file) in
  // category_dcs; in text order. Throws DatabaseError.
  const std::vector<std::string>& CategoriesOf(const std::string& item_sid, const std::string& dcs);
  // The attributes of the set named `name` (sets of that name joined with their contents
  // and attributes), by set id and attribute id. Throws DatabaseError.
  const std::vector<SetAttribute>& AttributesOfSet(const std::string& name);
  // The set of a DCS code: the name of its first set (empty when the code has none) and
  // the attributes of every set given to the code, by set id and attribute id. Throws
  // DatabaseError.
  const AttributeSet& SetOfDcs(const std::string& dcs);
  // The cleaned value (as ItemFieldValue gives it) of an attribute source for an item:
  // "UDF" + number, or an item column of invn_sbs or inventory. A column source that is
  // not such a column, or whose query fails, gives empty values; a UDF source throws
  // DatabaseError when its query fails. The first column source asked for is read in one
  // query with every other column source expected (ExpectSources) or named by an attribute set.
  const std::string& FieldValue(const std::string& item_sid, const std::string& source);
  // The sources that will be asked about besides those of the attribute sets (the custom
  // attributes).
  void ExpectSources(std::vector<std::string> sources) { expected_sources_ = std::move(sources); }
  // The pictures of an item in inventory (through its tov_web row of the subsidiary) and
  // of a style in tov_web_style_image of the subsidiary. Throws DatabaseError.
  const PictureLengths& ItemPictures(const std::string& item_sid);
  const PictureLengths& StylePictures(const std::string& style_sid);

 private:
  using TextLists = std::unordered_map<std::string, std::vector<std::string>>;
  // Answers by SID number; a number without an answer gives `T{}`.
  template <typename T>
  class ByNumber {
   public:
    // Keeps the first answer given for a SID.
    void Give(std::uint32_t number, T answer) {
      if (number >= answers_.size()) {
        answers_.resize(number + 1);
        given_.resize(number + 1);
      }
      if (given_[number]) return;
      given_[number] = true;
      answers_[number] = std::move(answer);
    }
    const T& Of(std::uint32_t number) const {
      static const T kNone{};
      return number < answers_.size() ? answers_[number] : kNone;
    }

   private:
    std::vector<T> answers_;
    std::vector<bool> given_;
  };
  using Values = ByNumber<std::string>;       // by item SID
  using Pictures = ByNumber<PictureLengths>;  // by the SIDs of their table

 public:
  // The answers the lookups have read of the subsidiary (all but the categories). Read ahead:
  // those of the expected and the sets' sources, and the item and style pictures.
  struct ReadAhead {
    std::optional<std::map<std::string, AttributeSet>> named_sets;
    std::optional<std::map<std::string, AttributeSet>> dcs_sets;
    SidNumbers item_numbers;
    SidNumbers style_numbers;
    std::unordered_map<std::string, Values> field_values;
    std::optional<Pictures> item_pictures;
    std::optional<Pictures> style_pictures;
  };
  // Reads ahead through `reader` (another connection, so that it can run on a thread of its
  // own while the item query starts). Nullptr when any of it fails: the lookups then read as
  // they would have, and meet the failure themselves.
  static std::unique_ptr<ReadAhead> ReadAheadOn(Connection& reader, int sbs_no,
                                                std::vector<std::string> expected_sources);
  // Takes what was read ahead (for the same subsidiary and sources), in place of reading it.
  void Adopt(std::unique_ptr<ReadAhead> read_ahead);

 private:
  TextLists LoadTextLists(const std::string& text);
  std::map<std::string, AttributeSet> LoadSets(const std::string& text);
  Values LoadFieldValues(const std::string& source);
  // The values of an item column for every item of the subsidiary, or for several columns at
  // once (`columns`, one Values each).
  void LoadColumns(const std::vector<std::string>& columns, std::vector<Values>& values);
  // Reads every column source known and not read yet, `source` among them, in one query.
  void LoadColumnSources(const std::string& source);
  Pictures LoadPictures(SidNumbers& numbers, const std::string& table, const std::string& key,
                        const std::string& text);
  Params SbsParam() const { return {{"sbs_no", std::to_string(sbs_no_)}}; }

  // Reads what the first item would ask for.
  void ReadEverythingExpected();

  Connection& ors_;
  int sbs_no_;
  std::optional<TextLists> override_categories_;
  std::optional<TextLists> dcs_categories_;
  std::vector<std::string> expected_sources_;
  ItemColumns item_columns_;
  ReadAhead read_;  // here or ahead
};

}  // namespace quorb

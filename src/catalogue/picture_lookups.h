// What the picture extraction of an export asks the back office: which items and styles it
// may write pictures of, and the stored pictures of each. One object per export, asked in the
// order of the picture file names (the archive's), so the questions are answered from a few
// set-based queries without touching the extraction. Every value is bound, SIDs as integers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "backoffice/connection.h"

namespace quorb {

// The select-list piece giving the byte length of each of the ten picture columns of a
// row, ", <length of image> as length1, ..." with every column name after `prefix`.
std::string PictureLengthColumns(const Dialect& dialect, std::string_view prefix);

// An item or style whose pictures the export may write.
struct PictureOwner {
  std::string sid;
  std::string name_key;       // PictureNameKey(sid)
  bool remove_item = false;   // items only: its tov_web row is a removal
  bool changed = false;       // items only: its tov_web row is marked changed
  bool any_picture = false;   // some picture column holds at least one byte
  std::uint16_t present = 0;  // bit k-1: picture k holds at least one byte
  bool Has(int k) const { return (present >> (k - 1)) & 1u; }
};

// The SID as its picture file names begin (every "-" replaced by "N"), followed by the "-"
// that ends it there: owners in the order of these keys have their pictures in file name
// order, whatever their SIDs.
std::string PictureNameKey(std::string_view sid);

// The ten picture columns of one item or style as stored, or no row at all.
class StoredPictures {
 public:
  StoredPictures() = default;
  StoredPictures(const Dialect& dialect, std::array<std::string, 10> columns)
      : dialect_(&dialect), columns_(std::move(columns)) {}

  bool Empty() const { return dialect_ == nullptr; }
  // The bytes of picture k (1 to 10); empty when it is null. Throws DatabaseError when the
  // stored text cannot be decoded.
  std::string Picture(int k) const;

 private:
  const Dialect* dialect_ = nullptr;
  std::array<std::string, 10> columns_;
};

class PictureLookups {
 public:
  // Asks through `ors` about subsidiary `sbs_no`; with `changed_only`, styles count only
  // through items marked changed. `ors` must outlive the lookups.
  PictureLookups(Connection& ors, int sbs_no, bool changed_only)
      : ors_(ors), sbs_no_(sbs_no), changed_only_(changed_only) {}

  // Items this export marked changed although the database does not show it: a dry run
  // holds back the marks it would write. They count as changed, and their styles with them.
  // Call before the first question.
  void AlsoChanged(std::unordered_set<std::string> item_sids) {
    also_changed_ = std::move(item_sids);
  }

  // The items sent to the web in the subsidiary (sendtoweb = 1, with their inventory and
  // invn_sbs rows), in the order of PictureNameKey. Loaded when first asked. Throws
  // DatabaseError.
  const std::vector<PictureOwner>& Items();
  // The picture rows of the subsidiary's styles that have an active item sent to the web
  // there, in the order of PictureNameKey. Loaded when first asked. Throws DatabaseError.
  const std::vector<PictureOwner>& Styles();

  // The pictures of an item (inventory) and of a style of the subsidiary
  // (tov_web_style_image). Asked in the order of Items() and Styles(), they are read for the
  // next owners whose pictures the export writes, kChunk at a time, so a catalogue costs a few
  // queries and holds the pictures of one chunk at a time. Throws DatabaseError.
  StoredPictures ItemPictures(const std::string& item_sid);
  StoredPictures StylePictures(const std::string& style_sid);

  static constexpr std::size_t kChunk = 200;  // SIDs in one IN list (at most 1000 anywhere)

 private:
  std::vector<PictureOwner> StyleOwners(bool changed_only);
  struct Chunk {
    std::vector<std::string> sids;  // read, in order
    std::vector<StoredPictures> pictures;
    std::size_t next = 0;  // the next owner of the list to read from
  };
  std::string Sbs() const { return std::to_string(sbs_no_); }
  // Reads the pictures of the owners of `owners` from the one with `sid` on (those whose
  // pictures are written), kChunk at a time, into `chunk`; returns those of `sid`.
  StoredPictures FromChunk(Chunk& chunk, const std::vector<PictureOwner>& owners,
                           const std::string& sid, bool items);

  Connection& ors_;
  int sbs_no_;
  bool changed_only_;
  std::unordered_set<std::string> also_changed_;
  std::optional<std::vector<PictureOwner>> items_;
  std::optional<std::vector<PictureOwner>> styles_;
  Chunk item_chunk_;
  Chunk style_chunk_;
};

}  // namespace quorb

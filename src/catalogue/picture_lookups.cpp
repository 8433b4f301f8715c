/*
 * Answers the picture questions of one export with few queries. Items() and Styles() each load
 * their owner list once, with a byte length per picture, sorted by PictureNameKey. ItemPictures
 * and StylePictures read stored picture columns through FromChunk. FromChunk fetches up to kChunk
 * owners at a time, starting with the one asked, and keeps them in a Chunk, so questions asked in
 * list order are mostly answered from memory. Items passed to AlsoChanged count as changed, both
 * in the item list and in choosing styles.
 */
#include "catalogue/picture_lookups.h"

#include <algorithm>

#include "backoffice/bound_list.h"
#include "formats/text.h"

namespace quorb {

namespace {

// Picture 1 is stored in "image", and pictures 2 to 10 in "image2" to "image10".
std::string PictureColumn(int k) {
  return k == 1 ? "image" : "image" + std::to_string(k);
}

std::string PictureColumns() {
  std::string columns;
  for (int k = 1; k <= 10; ++k) columns += (k == 1 ? "" : ", ") + PictureColumn(k);
  return columns;
}

// The owners of `rows`: SID first, then `flags` columns, then the ten picture lengths.
std::vector<PictureOwner> OwnersOf(const Rows& rows, bool with_flags) {
  // The row layout: SID, then remove_item and changed when `with_flags`, then lengths 1 to 10.
  const std::size_t first_length = with_flags ? 3 : 1;
  std::vector<PictureOwner> owners;
  owners.reserve(rows.Count());
  for (std::size_t i = 0; i < rows.Count(); ++i) {
    PictureOwner owner{rows.At(i, 0), PictureNameKey(rows.At(i, 0))};
    if (with_flags) {
      // A flag is set only when its text is exactly "1".
      owner.remove_item = rows.At(i, 1) == "1";
      owner.changed = rows.At(i, 2) == "1";
    }
    for (std::size_t k = 0; k < 10; ++k) {
      const auto length = ParseInteger(rows.At(i, first_length + k));
      // Only a length that parses and is above 0 sets bit k. Null or zero-length pictures leave it
      // clear.
      if (length && *length > 0) owner.present |= static_cast<std::uint16_t>(1u << k);
    }
    owner.any_picture = owner.present != 0;
    owners.push_back(std::move(owner));
  }
  // Stable, so owners with equal keys keep the query's SID order.
  std::stable_sort(owners.begin(), owners.end(), [](const PictureOwner& a, const PictureOwner& b) {
    return a.name_key < b.name_key;
  });
  return owners;
}

}  // namespace

std::string PictureNameKey(std::string_view sid) {
  // For example, "12-3" becomes "12N3-".
  return ReplaceAll(sid, "-", "N") + "-";
}

std::string PictureLengthColumns(const Dialect& dialect, std::string_view prefix) {
  std::string columns;
  for (int k = 1; k <= 10; ++k) {
    // With prefix "inventory.", k=2 adds ", <length of inventory.image2> as length2".
    columns += ", " + dialect.BlobLength(std::string(prefix) + PictureColumn(k)) + " as length" +
               std::to_string(k);
  }
  return columns;
}

std::string StoredPictures::Picture(int k) const {
  // With no row, every picture is empty. A k outside 1 to 10 throws from at().
  return dialect_ == nullptr ? std::string() : dialect_->DecodeBlob(columns_.at(k - 1));
}

const std::vector<PictureOwner>& PictureLookups::Items() {
  // Loaded once. Marks passed later through AlsoChanged do not reach this list, which is why they
  // must come before the first question.
  if (!items_) {
    items_ = OwnersOf(
        ors_.Fetch("select tov_web.item_sid, tov_web.remove_item, tov_web.changed" +
                       PictureLengthColumns(ors_.dialect(), "inventory.") +
                       " from tov_web, inventory, invn_sbs where tov_web.sendtoweb = 1 and "
                       "invn_sbs.item_sid=tov_web.item_sid and invn_sbs.sbs_no=tov_web.sbs_no and "
                       "tov_web.item_sid = inventory.item_sid and tov_web.sbs_no = :sbs_no "
                       "order by tov_web.item_sid",
                   {{"sbs_no", Sbs(), true}}),
        true);
    // The walk's marks count as changed even though the database rows do not show them.
    for (PictureOwner& owner : *items_) {
      if (also_changed_.count(owner.sid) != 0) owner.changed = true;
    }
  }
  return *items_;
}

std::vector<PictureOwner> PictureLookups::StyleOwners(bool changed_only) {
  return OwnersOf(
      ors_.Fetch(
          "select rwsi.style_sid" + PictureLengthColumns(ors_.dialect(), "rwsi.") +
              " from tov_web_style_image rwsi where rwsi.sbs_no = :sbs_no and rwsi.style_sid "
              "in (select distinct isbs.style_sid from invn_sbs isbs join tov_web rw on "
              "rw.item_sid = isbs.item_sid and rw.sbs_no = isbs.sbs_no where isbs.active = 1 "
              "and rw.sendtoweb = 1 and rw.sbs_no = :item_sbs_no" +
              std::string(changed_only ? " and rw.changed = 1)" : ")") + " order by rwsi.style_sid",
          {{"sbs_no", Sbs(), true}, {"item_sbs_no", Sbs(), true}}),
      false);
}

const std::vector<PictureOwner>& PictureLookups::Styles() {
  if (styles_) return *styles_;
  // Without changed_only, or with no extra marks, the SQL filter alone picks the styles.
  if (!changed_only_ || also_changed_.empty()) {
    styles_ = StyleOwners(changed_only_);
    return *styles_;
  }
  // The styles of the items marked changed, in the database or only by the walk.
  std::unordered_set<std::string> wanted;
  // Otherwise every sent item is read. A style is wanted when any of its items is changed in the
  // database or marked by the walk; all styles are then loaded and the rest removed.
  ors_.ForEachRow(
      "select distinct isbs.style_sid, rw.item_sid, rw.changed from invn_sbs isbs join tov_web "
      "rw on rw.item_sid = isbs.item_sid and rw.sbs_no = isbs.sbs_no where isbs.active = 1 and "
      "rw.sendtoweb = 1 and rw.sbs_no = :sbs_no",
      {{"sbs_no", Sbs(), true}}, [&](const std::vector<std::string>& row) {
        if (row[2] == "1" || also_changed_.count(row[1]) != 0) wanted.insert(row[0]);
      });
  styles_ = StyleOwners(false);
  // erase_if keeps the key order of the remaining styles.
  std::erase_if(*styles_, [&](const PictureOwner& style) { return wanted.count(style.sid) == 0; });
  return *styles_;
}

StoredPictures PictureLookups::FromChunk(Chunk& chunk, const std::vector<PictureOwner>& owners,
                                         const std::string& sid, bool items) {
  // Answered from the chunk already read.
  for (std::size_t i = 0; i < chunk.sids.size(); ++i) {
    if (chunk.sids[i] == sid) return chunk.pictures[i];
  }
  // Not read yet: read the next owners, this one first.
  std::size_t start = chunk.next;
  while (start < owners.size() && owners[start].sid != sid) ++start;
  // When the SID is not found after `next` (asked out of order), the search starts again from the
  // top. If it is still absent, start ends at owners.size().
  if (start == owners.size()) start = 0;
  while (start < owners.size() && owners[start].sid != sid) ++start;
  // The asked SID is always read, even when it is not in `owners`.
  std::vector<std::string> sids{sid};
  std::size_t at = start + 1;
  for (; at < owners.size() && sids.size() < kChunk; ++at) {
    const PictureOwner& owner = owners[at];
    // A style is read when it has any picture. An item must also not be a removal and, with
    // changed_only, must be changed.
    const bool written =
        owner.any_picture && (!items || (!owner.remove_item && (!changed_only_ || owner.changed)));
    if (written) sids.push_back(owner.sid);
  }
  // min keeps `next` in range when start reached owners.size() and `at` went one past it.
  chunk.next = std::min(at, owners.size());

  Params params;
  // Only the style query filters on the subsidiary; the item query binds just the SIDs.
  if (!items) params.push_back({"sbs_no", Sbs(), true});
  const std::string in = BoundList("s", sids, true, params);
  const Rows rows =
      items ? ors_.Fetch("select item_sid, " + PictureColumns() +
                             " from inventory where item_sid in (" + in + ") order by item_sid",
                         params)
            : ors_.Fetch("select style_sid, " + PictureColumns() +
                             " from tov_web_style_image where style_sid in (" + in +
                             ") and sbs_no = :sbs_no order by style_sid",
                         params);
  chunk.sids.clear();
  chunk.pictures.clear();
  for (std::size_t i = 0; i < rows.Count(); ++i) {
    // Rows come sorted by SID, so repeated SIDs are adjacent; only the first row of each is kept.
    if (!chunk.sids.empty() && chunk.sids.back() == rows.At(i, 0)) continue;  // the first row
    std::array<std::string, 10> columns;
    for (std::size_t k = 0; k < 10; ++k) columns[k] = rows.At(i, k + 1);
    chunk.sids.push_back(rows.At(i, 0));
    // The raw column text is kept; Picture decodes it only when asked.
    chunk.pictures.emplace_back(ors_.dialect(), std::move(columns));
  }
  for (std::size_t i = 0; i < chunk.sids.size(); ++i) {
    if (chunk.sids[i] == sid) return chunk.pictures[i];
  }
  // A SID with no stored row gives an empty StoredPictures, for which Empty() is true.
  return {};
}

StoredPictures PictureLookups::ItemPictures(const std::string& item_sid) {
  return FromChunk(item_chunk_, Items(), item_sid, true);
}

StoredPictures PictureLookups::StylePictures(const std::string& style_sid) {
  return FromChunk(style_chunk_, Styles(), style_sid, false);
}

}  // namespace quorb

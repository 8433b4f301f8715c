#include "catalogue/picture_lookups.h"

#include "formats/text.h"

namespace quorb {

namespace {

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
  const std::size_t first_length = with_flags ? 3 : 1;
  std::vector<PictureOwner> owners;
  owners.reserve(rows.Count());
  for (std::size_t i = 0; i < rows.Count(); ++i) {
    PictureOwner owner{rows.At(i, 0)};
    if (with_flags) {
      owner.remove_item = rows.At(i, 1) == "1";
      owner.changed = rows.At(i, 2) == "1";
    }
    for (std::size_t k = 0; k < 10 && !owner.any_picture; ++k) {
      const auto length = ParseInteger(rows.At(i, first_length + k));
      owner.any_picture = length && *length > 0;
    }
    owners.push_back(std::move(owner));
  }
  return owners;
}

}  // namespace

std::string PictureLengthColumns(const Dialect& dialect, std::string_view prefix) {
  std::string columns;
  for (int k = 1; k <= 10; ++k) {
    columns += ", " + dialect.BlobLength(std::string(prefix) + PictureColumn(k)) + " as length" +
               std::to_string(k);
  }
  return columns;
}

std::string StoredPictures::Picture(int k) const {
  return dialect_ == nullptr ? std::string() : dialect_->DecodeBlob(columns_.at(k - 1));
}

StoredPictures PictureLookups::FirstRow(const Rows& rows) const {
  if (rows.Empty()) return {};
  std::array<std::string, 10> columns;
  for (std::size_t k = 0; k < 10; ++k) columns[k] = rows.At(0, k);
  return {ors_.dialect(), std::move(columns)};
}

const std::vector<PictureOwner>& PictureLookups::Items() {
  if (!items_) {
    items_ = OwnersOf(
        ors_.Fetch("select tov_web.item_sid, tov_web.remove_item, tov_web.changed" +
                       PictureLengthColumns(ors_.dialect(), "inventory.") +
                       " from tov_web, inventory, invn_sbs where tov_web.sendtoweb = 1 and "
                       "invn_sbs.item_sid=tov_web.item_sid and invn_sbs.sbs_no=tov_web.sbs_no and "
                       "tov_web.item_sid = inventory.item_sid and tov_web.sbs_no = :sbs_no "
                       "order by tov_web.item_sid",
                   {{"sbs_no", Sbs()}}),
        true);
  }
  return *items_;
}

const std::vector<PictureOwner>& PictureLookups::Styles() {
  if (!styles_) {
    styles_ = OwnersOf(
        ors_.Fetch(
            "select rwsi.style_sid" + PictureLengthColumns(ors_.dialect(), "rwsi.") +
                " from tov_web_style_image rwsi where rwsi.sbs_no = :sbs_no and rwsi.style_sid "
                "in (select distinct isbs.style_sid from invn_sbs isbs join tov_web rw on "
                "rw.item_sid = isbs.item_sid and rw.sbs_no = isbs.sbs_no where isbs.active = 1 "
                "and rw.sendtoweb = 1 and rw.sbs_no = :item_sbs_no" +
                std::string(changed_only_ ? " and rw.changed = 1)" : ")") +
                " order by rwsi.style_sid",
            {{"sbs_no", Sbs()}, {"item_sbs_no", Sbs()}}),
        false);
  }
  return *styles_;
}

StoredPictures PictureLookups::ItemPictures(const std::string& item_sid) {
  return FirstRow(ors_.Fetch("select " + PictureColumns() + " from inventory where item_sid = :sid",
                             {{"sid", item_sid}}));
}

StoredPictures PictureLookups::StylePictures(const std::string& style_sid) {
  return FirstRow(ors_.Fetch("select " + PictureColumns() +
                                 " from tov_web_style_image where style_sid = :sid and "
                                 "sbs_no = :sbs_no",
                             {{"sid", style_sid}, {"sbs_no", Sbs()}}));
}

}  // namespace quorb

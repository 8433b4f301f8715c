#include "catalogue/pictures.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "catalogue/images_archive.h"
#include "catalogue/picture_lookups.h"
#include "formats/text.h"

namespace quorb {

namespace {

// The picture numbers in the order of their file names ("-1.jpg", "-10.jpg", "-2.jpg", ...).
constexpr int kNameOrder[] = {1, 10, 2, 3, 4, 5, 6, 7, 8, 9};

// The messages of one kind of picture (item or style).
struct FailureTexts {
  const char* picture;
  const char* row;
};
constexpr FailureTexts kItemTexts = {
    "Export Images: QuorbSynch error, during item blob extraction: ",
    "Export Images: Error during item image extraction: "};
constexpr FailureTexts kStyleTexts = {
    "Export Images: QuorbSynch error, during style item blob extraction: ",
    "Export Images: QuorbSynch error, during style image extraction: "};

// An item or a style whose pictures the export writes, or both when they share a SID (and so
// their file names: the style's picture takes the place of the item's, as it did when the
// style's files were written after the item's).
struct Owner {
  const PictureOwner* item = nullptr;
  const PictureOwner* style = nullptr;
  const std::string& Sid() const { return item != nullptr ? item->sid : style->sid; }
};

// The wanted owners with pictures, in the order of their file names.
std::vector<Owner> OwnersInNameOrder(const std::vector<PictureOwner>& items,
                                     const std::vector<PictureOwner>& styles, bool differences) {
  std::vector<Owner> owners;
  auto item = items.begin();
  auto style = styles.begin();
  const auto wanted = [differences](const PictureOwner& i) {
    return i.any_picture && !i.remove_item && (!differences || i.changed);
  };
  while (item != items.end() || style != styles.end()) {
    if (item != items.end() && !wanted(*item)) {
      ++item;
      continue;
    }
    if (style != styles.end() && !style->any_picture) {
      ++style;
      continue;
    }
    Owner owner;
    if (item == items.end()) {
      owner.style = &*style++;
    } else if (style == styles.end()) {
      owner.item = &*item++;
    } else {
      const bool item_first = item->name_key <= style->name_key;
      const bool style_first = style->name_key <= item->name_key;
      if (item_first) owner.item = &*item++;
      if (style_first) owner.style = &*style++;
    }
    owners.push_back(owner);
  }
  return owners;
}

// The pictures of one kind being read; once reading them fails, that kind is not read again.
struct Source {
  const FailureTexts& texts;
  bool stopped = false;
};

// Reads the stored pictures of an owner of one kind; empty when its kind has stopped or the
// read fails (reported: the kind stops).
StoredPictures Read(RunServices& services, Source& source, const PictureOwner* owner,
                    const std::function<StoredPictures(const std::string&)>& read) {
  if (owner == nullptr || source.stopped) return {};
  try {
    return read(owner->sid);
  } catch (const std::exception& error) {
    services.ReportError(source.texts.row + std::string(error.what()));
    source.stopped = true;
    return {};
  }
}

}  // namespace

std::string PictureFileName(std::string_view sid, int k) {
  return ReplaceAll(sid, "-", "N") + "-" + std::to_string(k) + ".jpg";
}

std::size_t BlobSize(std::string_view picture) {
  return picture.size();
}

bool ClearPictureFolder(RunServices& services) {
  const std::filesystem::path folder = services.folders.ImagesFolder();
  bool removed = true;
  if (services.env.FileExists(folder)) removed = services.env.RemoveFolder(folder);
  if (!services.env.FileExists(folder)) services.env.CreateFolders(folder);
  return removed;
}

PictureFolderClearing::PictureFolderClearing(RunServices& services)
    : clearing_(
          std::async(std::launch::async, [&services] { return ClearPictureFolder(services); })) {}

bool PictureFolderClearing::Wait() {
  if (!cleared_) cleared_ = clearing_.get();
  return *cleared_;
}

void ExtractPictures(const RunContext& ctx, RunServices& services, Connection& ors,
                     const ExportCancel& cancel,
                     const std::unordered_set<std::string>& also_changed,
                     PictureFolderClearing* clearing) {
  Ui& ui = services.ui;
  PictureLookups lookups(ors, ctx.SbsNo, ctx.SendDifferences);
  lookups.AlsoChanged(also_changed);
  ui.SetStatus("Clearing previous images..");
  if (!(clearing != nullptr ? clearing->Wait() : ClearPictureFolder(services))) {
    services.ReportError(
        "Export Images: Error removing images directory.\r\n"
        "This could possibly be due to some of the files being in use.");
  }
  const std::filesystem::path folder = services.folders.ImagesFolder();

  ui.SetStatus("Loading Items Query...");
  const std::vector<PictureOwner>& items = lookups.Items();
  ui.SetStatus("Loading Style Image Query...");
  const std::vector<PictureOwner>& styles = lookups.Styles();
  const std::vector<Owner> owners = OwnersInNameOrder(items, styles, ctx.SendDifferences);

  // Every picture goes into the archive as it is written: in file name order, as a folder is
  // packed, without reading any picture back.
  ImagesArchive archive(services.env, folder / std::string(kImagesArchive));
  ui.SetProgressMax(static_cast<int>(owners.size()));
  ui.SetProgressPosition(0);
  ui.SetStatus("Extracting Item Images...");
  Source item_source{kItemTexts};
  Source style_source{kStyleTexts};
  for (const Owner& owner : owners) {
    if (cancel.Requested()) break;
    ui.StepProgress();
    ui.ProcessMessages();
    const StoredPictures item =
        Read(services, item_source, owner.item,
             [&](const std::string& sid) { return lookups.ItemPictures(sid); });
    const StoredPictures style =
        Read(services, style_source, owner.style,
             [&](const std::string& sid) { return lookups.StylePictures(sid); });
    for (const int k : kNameOrder) {
      const bool from_style = owner.style != nullptr && owner.style->Has(k) && !style.Empty();
      const bool from_item =
          !from_style && owner.item != nullptr && owner.item->Has(k) && !item.Empty();
      if (!from_style && !from_item) continue;
      const std::string name = PictureFileName(owner.Sid(), k);
      std::string bytes;
      std::int64_t modified = 0;
      try {
        bytes = (from_style ? style : item).Picture(k);
        if (BlobSize(bytes) == 0) continue;
        const std::filesystem::path file = folder / name;
        services.env.WriteScratchFile(file, bytes);
        modified = services.env.StatusOf(file).modified;
      } catch (const std::exception& error) {
        services.ReportError((from_style ? kStyleTexts : kItemTexts).picture +
                             std::string(error.what()));
        continue;
      }
      archive.Add(name, bytes, modified);
      services.Summary().Add("pictures");
    }
  }

  ui.SetStatus("Zipping Images...");
  // A cancelled export leaves no archive: the one begun goes.
  if (!cancel.Requested()) archive.Commit();
  ui.SetProgressPosition(0);
}

}  // namespace quorb

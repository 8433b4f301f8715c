#include "catalogue/pictures.h"

#include <exception>

#include "catalogue/images_archive.h"
#include "catalogue/picture_lookups.h"
#include "formats/text.h"

namespace quorb {

namespace {

// The messages of one kind of picture (item or style).
struct FailureTexts {
  const char* picture;
  const char* row;
};

// Writes the pictures of one item or style. A picture that fails is reported and the next
// one written.
void WritePictures(RunServices& services, const StoredPictures& pictures, const std::string& sid,
                   const FailureTexts& texts) {
  if (pictures.Empty()) return;
  const std::filesystem::path folder = services.folders.ImagesFolder();
  for (int k = 1; k <= 10; ++k) {
    try {
      const std::string picture = pictures.Picture(k);
      if (BlobSize(picture) > 0) {
        services.env.WriteFileAtomic(folder / PictureFileName(sid, k), picture);
        services.Summary().Add("pictures");
      }
    } catch (const std::exception& error) {
      services.ReportError(texts.picture + std::string(error.what()));
    }
  }
}

// Walks `owners` (`wanted` deciding each) and writes the pictures of each wanted one that
// has any, read by `read_pictures`.
template <typename Wanted, typename Read>
void ExtractEach(RunServices& services, const ExportCancel& cancel,
                 const std::vector<PictureOwner>& owners, const FailureTexts& texts, Wanted wanted,
                 Read read_pictures) {
  for (const PictureOwner& owner : owners) {
    if (cancel.Requested()) break;
    if (!wanted(owner)) continue;
    try {
      services.ui.StepProgress();
      services.ui.ProcessMessages();
      if (!owner.any_picture) continue;
      WritePictures(services, read_pictures(owner.sid), owner.sid, texts);
    } catch (const std::exception& error) {
      services.ReportError(texts.row + std::string(error.what()));
      return;
    }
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

void ExtractPictures(const RunContext& ctx, RunServices& services, Connection& ors,
                     const ExportCancel& cancel,
                     const std::unordered_set<std::string>& also_changed) {
  Ui& ui = services.ui;
  const bool differences = ctx.SendDifferences;
  PictureLookups lookups(ors, ctx.SbsNo, differences);
  lookups.AlsoChanged(also_changed);
  ui.SetStatus("Clearing previous images..");
  if (!ClearPictureFolder(services)) {
    services.ReportError(
        "Export Images: Error removing images directory.\r\n"
        "This could possibly be due to some of the files being in use.");
  }

  ui.SetStatus("Loading Items Query...");
  const std::vector<PictureOwner>& items = lookups.Items();
  ui.SetProgressMax(static_cast<int>(items.size()));
  ui.SetProgressPosition(0);
  ui.SetStatus("Extracting Item Images...");
  ExtractEach(
      services, cancel, items,
      {"Export Images: QuorbSynch error, during item blob extraction: ",
       "Export Images: Error during item image extraction: "},
      [&](const PictureOwner& item) { return !item.remove_item && (!differences || item.changed); },
      [&](const std::string& sid) { return lookups.ItemPictures(sid); });

  // Every style picture row of the subsidiary whose style has an active item on the web
  // there (with SendDifferences: one marked changed).
  ui.SetStatus("Loading Style Image Query...");
  const std::vector<PictureOwner>& styles = lookups.Styles();
  ui.SetProgressMax(static_cast<int>(styles.size()));
  ui.SetStatus("Extracting Style Images...");
  ui.SetProgressPosition(0);
  ui.ProcessMessages();
  ExtractEach(
      services, cancel, styles,
      {"Export Images: QuorbSynch error, during style item blob extraction: ",
       "Export Images: QuorbSynch error, during style image extraction: "},
      [](const PictureOwner&) { return true; },
      [&](const std::string& sid) { return lookups.StylePictures(sid); });

  ui.SetStatus("Zipping Images...");
  if (!cancel.Requested()) {
    ui.SetProgressPosition(0);
    PackFolder(services.env, services.folders.ImagesFolder(), std::string(kImagesArchive),
               [&ui](int done, int total) {
                 if (done == 1) ui.SetProgressMax(total);
                 ui.StepProgress();
               });
  }
  ui.SetProgressPosition(0);
}

}  // namespace quorb

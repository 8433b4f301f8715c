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
void WritePictures(Shell& shell, const StoredPictures& pictures, const std::string& sid,
                   const FailureTexts& texts) {
  if (pictures.Empty()) return;
  const std::filesystem::path folder = shell.folders.ImagesFolder();
  for (int k = 1; k <= 10; ++k) {
    try {
      const std::string picture = pictures.Picture(k);
      if (BlobSize(picture) > 0)
        shell.env.WriteFileAtomic(folder / PictureFileName(sid, k), picture);
    } catch (const std::exception& error) {
      shell.ReportError(texts.picture + std::string(error.what()));
    }
  }
}

// Walks `owners` (`wanted` deciding each) and writes the pictures of each wanted one that
// has any, read by `read_pictures`.
template <typename Wanted, typename Read>
void ExtractEach(Shell& shell, const std::vector<PictureOwner>& owners, const FailureTexts& texts,
                 Wanted wanted, Read read_pictures) {
  for (const PictureOwner& owner : owners) {
    if (shell.ctx.ExportCancelled) break;
    if (!wanted(owner)) continue;
    try {
      shell.ui.StepProgress();
      shell.ui.ProcessMessages();
      if (!owner.any_picture) continue;
      WritePictures(shell, read_pictures(owner.sid), owner.sid, texts);
    } catch (const std::exception& error) {
      shell.ReportError(texts.row + std::string(error.what()));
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

bool ClearPictureFolder(Shell& shell) {
  const std::filesystem::path folder = shell.folders.ImagesFolder();
  bool removed = true;
  if (shell.env.FileExists(folder)) removed = shell.env.RemoveFolder(folder);
  if (!shell.env.FileExists(folder)) shell.env.CreateFolders(folder);
  return removed;
}

void ExtractPictures(Shell& shell, Connection& ors) {
  Ui& ui = shell.ui;
  const bool differences = shell.ctx.SendDifferences;
  PictureLookups lookups(ors, shell.ctx.SbsNo, differences);
  ui.SetStatus("Clearing previous images..");
  if (!ClearPictureFolder(shell)) {
    shell.ReportError(
        "Export Images: Error removing images directory.\r\n"
        "This could possibly be due to some of the files being in use.");
  }

  ui.SetStatus("Loading Items Query...");
  const std::vector<PictureOwner>& items = lookups.Items();
  ui.SetProgressMax(static_cast<int>(items.size()));
  ui.SetProgressPosition(0);
  ui.SetStatus("Extracting Item Images...");
  ExtractEach(
      shell, items,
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
      shell, styles,
      {"Export Images: QuorbSynch error, during style item blob extraction: ",
       "Export Images: QuorbSynch error, during style image extraction: "},
      [](const PictureOwner&) { return true; },
      [&](const std::string& sid) { return lookups.StylePictures(sid); });

  ui.SetStatus("Zipping Images...");
  if (!shell.ctx.ExportCancelled) {
    ui.SetProgressPosition(0);
    PackFolder(shell.env, shell.folders.ImagesFolder(), std::string(kImagesArchive),
               [&ui](int done, int total) {
                 if (done == 1) ui.SetProgressMax(total);
                 ui.StepProgress();
               });
  }
  ui.SetProgressPosition(0);
}

}  // namespace quorb

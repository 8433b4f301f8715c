#include "catalogue/pictures.h"

#include <exception>

#include "backoffice/database_error.h"
#include "catalogue/images_archive.h"
#include "formats/text.h"

namespace quorb {

namespace {

std::string PictureColumn(int k) {
  return k == 1 ? "image" : "image" + std::to_string(k);
}

std::string PictureColumns(std::string_view prefix) {
  std::string columns;
  for (int k = 1; k <= 10; ++k) {
    columns += (k == 1 ? "" : ", ") + std::string(prefix) + PictureColumn(k);
  }
  return columns;
}

std::string LengthColumns(const Dialect& dialect, std::string_view prefix) {
  std::string columns;
  for (int k = 1; k <= 10; ++k) {
    columns += ", " + dialect.BlobLength(std::string(prefix) + PictureColumn(k)) + " as length" +
               std::to_string(k);
  }
  return columns;
}

bool AnyPicture(const Rows& rows, std::size_t row, std::size_t first_length) {
  for (std::size_t k = 0; k < 10; ++k) {
    const auto length = ParseInteger(rows.At(row, first_length + k));
    if (length && *length > 0) return true;
  }
  return false;
}

// The messages of one kind of picture (item or style).
struct FailureTexts {
  const char* picture;
  const char* row;
};

// Writes the pictures of one item or style: `pictures` is the one row of its ten picture
// columns. A picture that fails is reported and the next one written.
void WritePictures(Shell& shell, const Dialect& dialect, const Rows& pictures,
                   const std::string& sid, const FailureTexts& texts) {
  if (pictures.Empty()) return;
  const std::filesystem::path folder = shell.folders.ImagesFolder();
  for (int k = 1; k <= 10; ++k) {
    try {
      const std::string picture = dialect.DecodeBlob(pictures.At(0, k - 1));
      if (BlobSize(picture) > 0)
        shell.env.WriteFileAtomic(folder / PictureFileName(sid, k), picture);
    } catch (const std::exception& error) {
      shell.ReportError(texts.picture + std::string(error.what()));
    }
  }
}

// Walks `rows` (SID first, then the ten picture lengths, `wanted` deciding each row) and
// writes the pictures of each wanted one, read by `read_pictures`.
template <typename Wanted, typename Read>
void ExtractEach(Shell& shell, const Dialect& dialect, const Rows& rows, std::size_t first_length,
                 const FailureTexts& texts, Wanted wanted, Read read_pictures) {
  for (std::size_t i = 0; i < rows.Count() && !shell.ctx.ExportCancelled; ++i) {
    if (!wanted(i)) continue;
    try {
      const std::string& sid = rows.At(i, 0);
      shell.ui.StepProgress();
      shell.ui.ProcessMessages();
      if (!AnyPicture(rows, i, first_length)) continue;
      WritePictures(shell, dialect, read_pictures(sid), sid, texts);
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
  const Dialect& dialect = ors.dialect();
  const std::string sbs = std::to_string(shell.ctx.SbsNo);
  ui.SetStatus("Clearing previous images..");
  if (!ClearPictureFolder(shell)) {
    shell.ReportError(
        "Export Images: Error removing images directory.\r\n"
        "This could possibly be due to some of the files being in use.");
  }

  ui.SetStatus("Loading Items Query...");
  const Rows items =
      ors.Fetch("select tov_web.item_sid, tov_web.remove_item, tov_web.changed" +
                    LengthColumns(dialect, "inventory.") +
                    " from tov_web, inventory, invn_sbs where tov_web.sendtoweb = 1 and "
                    "invn_sbs.item_sid=tov_web.item_sid and invn_sbs.sbs_no=tov_web.sbs_no and "
                    "tov_web.item_sid = inventory.item_sid and tov_web.sbs_no = :sbs_no "
                    "order by tov_web.item_sid",
                {{"sbs_no", sbs}});
  ui.SetProgressMax(static_cast<int>(items.Count()));
  ui.SetProgressPosition(0);
  ui.SetStatus("Extracting Item Images...");
  const bool differences = shell.ctx.SendDifferences;
  ExtractEach(
      shell, dialect, items, 3,
      {"Export Images: QuorbSynch error, during item blob extraction: ",
       "Export Images: Error during item image extraction: "},
      [&](std::size_t i) {
        return items.At(i, 1) != "1" && (!differences || items.At(i, 2) == "1");
      },
      [&](const std::string& sid) {
        return ors.Fetch("select " + PictureColumns("") + " from inventory where item_sid = :sid",
                         {{"sid", sid}});
      });

  // Every style picture row of the subsidiary whose style has an active item on the web
  // there (with SendDifferences: one marked changed).
  ui.SetStatus("Loading Style Image Query...");
  const Rows styles = ors.Fetch(
      "select rwsi.style_sid" + LengthColumns(dialect, "rwsi.") +
          " from tov_web_style_image rwsi where rwsi.sbs_no = :sbs_no and rwsi.style_sid in "
          "(select distinct isbs.style_sid from invn_sbs isbs join tov_web rw on "
          "rw.item_sid = isbs.item_sid and rw.sbs_no = isbs.sbs_no where isbs.active = 1 and "
          "rw.sendtoweb = 1 and rw.sbs_no = :item_sbs_no" +
          std::string(differences ? " and rw.changed = 1)" : ")") + " order by rwsi.style_sid",
      {{"sbs_no", sbs}, {"item_sbs_no", sbs}});
  ui.SetProgressMax(static_cast<int>(styles.Count()));
  ui.SetStatus("Extracting Style Images...");
  ui.SetProgressPosition(0);
  ui.ProcessMessages();
  ExtractEach(
      shell, dialect, styles, 1,
      {"Export Images: QuorbSynch error, during style item blob extraction: ",
       "Export Images: QuorbSynch error, during style image extraction: "},
      [](std::size_t) { return true; },
      [&](const std::string& sid) {
        return ors.Fetch("select " + PictureColumns("") +
                             " from tov_web_style_image where style_sid = :sid and "
                             "sbs_no = :sbs_no",
                         {{"sid", sid}, {"sbs_no", sbs}});
      });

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

// The pictures of an export: item pictures (the ten picture columns of inventory) and
// style pictures (tov_web_style_image) written as JPEG files into the working folder's
// Images/ and packed into Images/images.tar, which the export uploads. The file names are
// those the items file refers to.
#pragma once

#include <cstddef>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "backoffice/connection.h"
#include "catalogue/export_cancel.h"
#include "shell/run_context.h"
#include "shell/run_services.h"

namespace quorb {

inline constexpr std::string_view kImagesArchive = "images.tar";

// The file of picture k (1 to 10) of an item or style: the SID with every "-" replaced by
// "N", then "-" + k + ".jpg" (1234-1.jpg, N5-2.jpg).
std::string PictureFileName(std::string_view sid, int k);

// The length in bytes of a picture as read from its column.
std::size_t BlobSize(std::string_view picture);

// Empties the picture folder for a new export: removes it with everything in it (without
// questions) when it exists, and creates it when it does not exist then. False when some
// of the old folder stayed. Throws when the folder cannot be created.
bool ClearPictureFolder(RunServices& services);

// ClearPictureFolder begun on a thread of its own: removing many files costs the disk far more
// than the processor, so the last export's pictures go while the items are walked. Wait gives
// its result, or throws what it threw; the destructor waits as well.
class PictureFolderClearing {
 public:
  explicit PictureFolderClearing(RunServices& services);
  bool Wait();

 private:
  std::future<bool> clearing_;
  std::optional<bool> cleared_;
};

// Writes the pictures of the items and styles that the export sends, each packed into the
// archive as it is written, in file name order (a style's picture in the place of an item's
// of the same name): items on the web whose row is not a removal (with SendDifferences: only
// those marked changed), and the styles of the subsidiary that have such an item that is
// active. A picture that cannot be written is reported (ReportError) and left out; a failed
// read of items' (or styles') pictures is reported and no more of them are written; the export
// goes on. The walk stops once `cancel` is requested, and then no archive is written. Throws
// when the folder cannot be created or the archive cannot be written (no partial archive
// stays). The items of `also_changed` count as marked changed whatever the database says
// (PictureLookups::AlsoChanged). With `clearing`, the folder is the one it clears.
void ExtractPictures(const RunContext& ctx, RunServices& services, Connection& ors,
                     const ExportCancel& cancel,
                     const std::unordered_set<std::string>& also_changed = {},
                     PictureFolderClearing* clearing = nullptr);

}  // namespace quorb

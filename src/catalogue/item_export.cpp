#include "catalogue/item_export.h"

#include <exception>

#include "backoffice/item_query.h"
#include "catalogue/catalogue_lookups.h"
#include "catalogue/change_detection.h"
#include "catalogue/confirm_export.h"
#include "catalogue/item_values.h"
#include "catalogue/pictures.h"
#include "catalogue/style_linking.h"
#include "catalogue/wholesale_files.h"
#include "webstore/remote_paths.h"

namespace quorb {

namespace {

void Show(Shell& shell, std::string_view status) {
  shell.ui.SetStatus(status);
  shell.ui.ProcessMessages();
}

// Keeps the window in its running state for the life of the export, and gives it back
// however the export ends: an export that failed must not leave the buttons disabled.
class RunningWindow {
 public:
  explicit RunningWindow(ExportWindow* window) : window_(window) {
    if (window_ != nullptr) window_->ExportRunning(true);
  }
  ~RunningWindow() {
    if (window_ != nullptr) window_->ExportRunning(false);
  }
  RunningWindow(const RunningWindow&) = delete;
  RunningWindow& operator=(const RunningWindow&) = delete;

 private:
  ExportWindow* window_;
};

void WriteWholesaleFiles(Shell& shell, Query& qry) {
  Show(shell, "Creating Inventory Price File..");
  CreateWholesalePriceFile(shell, qry);
  Show(shell, "Creating Wholesale Customers File..");
  CreateWholesaleCustomersFile(shell, qry);
  Show(shell, "Creating Wholesale Customer History File..");
  CreateCustomerHistoryFile(shell, qry);
}

// Uploads every file of the export; false when any of them failed (reported). The store's
// product import must not run then: it would import the file an earlier export left there and
// confirm items whose latest data never arrived.
bool Transfer(Shell& shell, WebStore& store, bool send_pictures) {
  const std::filesystem::path folder = shell.WorkingFolder();
  try {
    Show(shell, "Connecting to FTP..");
    store.ConnectFileDrop();
    Show(shell, "Sending Items File..");
    store.PutFile(folder / std::string(kItemsFile), remote::kItemsFile);
    if (send_pictures) {
      Show(shell, "Sending Images File..");
      const std::filesystem::path archive =
          shell.folders.ImagesFolder() / std::string(kImagesArchive);
      if (shell.env.FileExists(archive)) store.PutFile(archive, remote::kImagesFile);
    } else {
      shell.AddLogLine("**No images to export to the website, not sending file");
    }
    if (shell.ctx.Wholesale) {
      Show(shell, "Sending Wholesale Price File..");
      store.PutFile(folder / std::string(kPriceLevelFile), remote::kPriceLevelFile);
      Show(shell, "Sending Wholesale Customers File..");
      store.PutFile(folder / std::string(kWholesaleCustomersFile), remote::kWholesaleCustomersFile);
      Show(shell, "Sending Wholesale Customer History File..");
      store.PutFile(folder / std::string(kCustomerHistoryFile), remote::kCustomerHistoryFile);
    }
    store.CloseFileDrop();
    return true;
  } catch (const std::exception& error) {
    store.CloseFileDrop();
    shell.ReportError("Error during export: " + std::string(error.what()));
    return false;
  }
}

// Calls the product import and confirms what its reply confirms. A reply without the end
// marker is an error of the run, though the items it does confirm were imported.
void ImportAndConfirm(Shell& shell, ItemExportSources& sources, WebStore& store,
                      std::string_view access_word, const std::vector<ItemsFileLine>& lines) {
  shell.ui.SetStatus("Calling Import Routine...");
  shell.AddLogLine("Calling Import Routine...");
  shell.ui.ProcessMessages();
  const std::string reply = store.CallScript(remote::ProductImportCall(access_word));
  const bool complete = ReplyComplete(reply);
  shell.ui.SetStatus(complete ? "Import completed." : "Import Failed.");
  shell.AddLogLine("Server Response ------------------------------");
  shell.AddLogLine(reply);
  shell.AddLogLine("End Server Response ---------------------------");
  if (!complete) {
    shell.ReportError(
        "Items Export: the store's product import answered without its end marker; it may not "
        "have finished. Items it did not confirm are sent again at the next export.");
  }
  ConfirmExport(shell, sources.database, lines, reply);
}

}  // namespace

ItemsFileLines WalkItemQuery(Shell& shell, ItemExportSources& sources) {
  Ui& ui = shell.ui;
  RunContext& ctx = shell.ctx;
  // The rows of an earlier preparation would carry the flags and checksums of before the
  // last export, and miss every catalogue change made since.
  PrepareItemQuery(sources.ItemsQry, ctx, shell.settings, sources.memQry);
  const ItemRows items(sources.ItemsQry.Result());
  CatalogueLookups lookups(sources.database.ors(), ctx.SbsNo);
  ui.SetProgressMax(static_cast<int>(items.Count()));
  ui.SetProgressPosition(0);

  ItemsFileLines file;
  file.lines.push_back(
      {LineKind::kHeader, "", BuildHeaderLine(sources.custom, sources.option_titles)});
  StyleGroups groups;
  for (std::size_t row = 0; row < items.Count(); ++row) {
    if (ctx.ExportCancelled) break;
    const std::string position = std::to_string(row + 1);
    ui.StepProgress();
    Show(shell, "Record: " + position);

    const ItemLineValues v =
        ComputeItemValues(items, row, lookups, sources.custom, ThresholdOf(shell.settings));
    const ItemFlags flags = FlagsOf(items, row);
    const bool send = DecideItem(shell, sources.database.qry, v, flags);
    const bool last_of_group =
        row + 1 == items.Count() || items.Get(row + 1, ItemColumn::style_sid) != v.style_sid;

    if (!v.item_sid.empty() && !v.category.empty() && send && !flags.remove_item && flags.active) {
      file.lines.push_back({LineKind::kItem, v.item_sid, FormatItemLine(v)});
      file.any_item_line = true;
      Show(shell, "Record: " + position + " #10");
      groups.CountItemLine();
    } else if (flags.remove_item || !flags.active) {
      file.lines.push_back({LineKind::kRemoval, v.item_sid, FormatRemovalLine(v)});
    } else {
      if (v.item_sid.empty()) shell.AddLogLine("Cannot export this item, missing item sid");
      if (v.category.empty()) {
        shell.AddLogLine("Skipping item " + v.item_sid + " due to missing category.");
      }
    }
    if (groups.EndItem(last_of_group, v.style_sid, v.set)) {
      file.lines.push_back({LineKind::kConfigurable, v.style_sid,
                            FormatConfigurableLine(v, ConfigurableAttr(v.attr))});
    }
  }
  return file;
}

void ExportItems(Shell& shell, ItemExportSources& sources, WebStore& store,
                 std::string_view access_word, ExportWindow* window) {
  RunContext& ctx = shell.ctx;
  const RunningWindow running(window);
  ctx.ExportCancelled = false;
  shell.AddLogLine("function CreateRetailInventoryOutboundCSV Started");
  const bool export_pictures = ctx.AutoRun || shell.ui.Ask("Export Images?", true);

  const ItemsFileLines file = WalkItemQuery(shell, sources);
  const bool send_pictures = export_pictures && file.any_item_line;
  if (send_pictures) {
    ExtractPictures(shell, sources.database.ors());
  } else {
    Show(shell, "Clearing previous images..");
    if (!ClearPictureFolder(shell)) {
      shell.ReportError(
          "Items Export: Error removing some files in image directory.\r\n"
          "This could possibly be due to some of the files being in use. \r\n"
          "e: Cannot remove the folder \"" +
          shell.folders.ImagesFolder().string() + "\".");
    }
  }
  const std::string text = ItemsFileText(file.lines);
  shell.env.WriteFileAtomic(shell.WorkingFolder() / std::string(kItemsFile), text);
  if (ctx.Wholesale) WriteWholesaleFiles(shell, sources.database.qry);

  if (ctx.ExportCancelled) {
    shell.AddLogLine("Terminated by user.");
  } else if (Transfer(shell, store, send_pictures)) {
    ImportAndConfirm(shell, sources, store, access_word, file.lines);
  } else {
    shell.AddLogLine(
        "Not all files reached the store: its product import is not called and no item is "
        "confirmed; the items are sent again at the next export.");
  }

  shell.AddLogLine("Done.");
  shell.ui.SetStatus("Done.");
  const std::string timestamp = shell.FileTimestamp();
  shell.SaveLog("Items - Log - " + timestamp + ".txt");
  shell.env.WriteFileAtomic(shell.ArchiveFolder() / ("Items - " + timestamp + ".csv"), text);
  shell.ui.ProcessMessages();
}

void CancelExport(RunContext& ctx, ExportWindow* window) {
  ctx.ExportCancelled = true;
  if (window != nullptr) window->HideCancelExport();
}

void ExportItemsClick(Shell& shell, ItemExportSources& sources, WebStore& store,
                      std::string_view access_word, ExportWindow* window) {
  Show(shell, "Linking Styles...");
  try {
    ExportItems(shell, sources, store, access_word, window);
  } catch (const std::exception& error) {
    shell.ReportError("Error exporting items: " + std::string(error.what()));
  }
}

}  // namespace quorb

#include "catalogue/item_export.h"

#include <exception>

#include "backoffice/item_query.h"
#include "catalogue/catalogue_lookups.h"
#include "catalogue/change_detection.h"
#include "catalogue/confirm_export.h"
#include "catalogue/export_flags_writer.h"
#include "catalogue/item_values.h"
#include "catalogue/pictures.h"
#include "catalogue/style_linking.h"
#include "catalogue/wholesale_files.h"
#include "webstore/remote_paths.h"

namespace quorb {

namespace {

void Show(Ui& ui, std::string_view status) {
  ui.SetStatus(status);
  ui.ProcessMessages();
}

// Keeps the window in its running state for the life of the export, and gives it back
// however the export ends: an export that failed must not leave the buttons disabled.
class RunningWindow {
 public:
  RunningWindow(ExportWindow* window, ItemExport& running) : window_(window) {
    if (window_ != nullptr) window_->ExportRunning(&running);
  }
  ~RunningWindow() {
    if (window_ != nullptr) window_->ExportRunning(nullptr);
  }
  RunningWindow(const RunningWindow&) = delete;
  RunningWindow& operator=(const RunningWindow&) = delete;

 private:
  ExportWindow* window_;
};

}  // namespace

ItemsFileLines WalkItemQuery(const RunContext& ctx, const Settings& settings, RunServices& services,
                             ItemExportSources& sources, const ExportCancel& cancel) {
  Ui& ui = services.ui;
  // The rows of an earlier preparation would carry the flags and checksums of before the
  // last export, and miss every catalogue change made since.
  PrepareItemQuery(sources.ItemsQry, ctx, settings, sources.memQry);
  const ItemRows items(sources.ItemsQry.Result());
  CatalogueLookups lookups(sources.database.ors(), ctx.SbsNo);
  ui.SetProgressMax(static_cast<int>(items.Count()));
  ui.SetProgressPosition(0);

  ItemsFileLines file;
  file.lines.push_back(
      {LineKind::kHeader, "", BuildHeaderLine(sources.custom, sources.option_titles)});
  StyleGroups groups;
  ExportFlags web(sources.database.qry, ctx.SbsNo);
  for (std::size_t row = 0; row < items.Count(); ++row) {
    if (cancel.Requested()) break;
    const std::string position = std::to_string(row + 1);
    ui.StepProgress();
    Show(ui, "Record: " + position);

    const ItemLineValues v =
        ComputeItemValues(items, row, lookups, sources.custom, ThresholdOf(settings));
    const ItemFlags flags = FlagsOf(items, row);
    const bool send = DecideItem(ctx, services.log, web, v, flags);
    const bool last_of_group =
        row + 1 == items.Count() || items.Get(row + 1, ItemColumn::style_sid) != v.style_sid;

    if (!v.item_sid.empty() && !v.category.empty() && send && !flags.remove_item && flags.active) {
      file.lines.push_back({LineKind::kItem, v.item_sid, FormatItemLine(v)});
      file.any_item_line = true;
      services.Summary().Add("items sent");
      Show(ui, "Record: " + position + " #10");
      groups.CountItemLine();
    } else if (flags.remove_item || !flags.active) {
      file.lines.push_back({LineKind::kRemoval, v.item_sid, FormatRemovalLine(v)});
      services.Summary().Add("items removed");
    } else if (v.item_sid.empty()) {
      services.AddLogLine("Cannot export this item, missing item sid");
      services.Summary().Add("skipped, missing item sid");
      if (v.category.empty()) {
        services.AddLogLine("Skipping item " + v.item_sid + " due to missing category.");
      }
    } else if (v.category.empty()) {
      services.AddLogLine("Skipping item " + v.item_sid + " due to missing category.");
      services.Summary().Add("skipped, missing category");
    } else {
      services.Summary().Add("skipped, unchanged");
    }
    if (groups.EndItem(last_of_group, v.style_sid, v.set)) {
      file.lines.push_back({LineKind::kConfigurable, v.style_sid,
                            FormatConfigurableLine(v, ConfigurableAttr(v.attr))});
    }
  }
  web.Flush();
  file.marked_changed = web.MarkedChanged();
  return file;
}

void ItemExport::WriteWholesaleFiles() {
  Query& qry = sources_.database.qry;
  Show(services_.ui, "Creating Inventory Price File..");
  CreateWholesalePriceFile(ctx_, services_, qry);
  Show(services_.ui, "Creating Wholesale Customers File..");
  CreateWholesaleCustomersFile(ctx_, services_, qry);
  Show(services_.ui, "Creating Wholesale Customer History File..");
  CreateCustomerHistoryFile(ctx_, services_, qry);
}

// Uploads every file of the export; false when any of them failed (reported). The store's
// product import must not run then: it would import the file an earlier export left there and
// confirm items whose latest data never arrived.
bool ItemExport::Transfer(bool send_pictures) {
  Ui& ui = services_.ui;
  const std::filesystem::path folder = services_.WorkingFolder();
  try {
    Show(ui, "Connecting to FTP..");
    store_.ConnectFileDrop();
    Show(ui, "Sending Items File..");
    store_.PutFile(folder / std::string(kItemsFile), remote::kItemsFile);
    if (send_pictures) {
      Show(ui, "Sending Images File..");
      const std::filesystem::path archive =
          services_.folders.ImagesFolder() / std::string(kImagesArchive);
      if (services_.env.FileExists(archive)) store_.PutFile(archive, remote::kImagesFile);
    } else {
      services_.AddLogLine("**No images to export to the website, not sending file");
    }
    if (ctx_.Wholesale) {
      Show(ui, "Sending Wholesale Price File..");
      store_.PutFile(folder / std::string(kPriceLevelFile), remote::kPriceLevelFile);
      Show(ui, "Sending Wholesale Customers File..");
      store_.PutFile(folder / std::string(kWholesaleCustomersFile),
                     remote::kWholesaleCustomersFile);
      Show(ui, "Sending Wholesale Customer History File..");
      store_.PutFile(folder / std::string(kCustomerHistoryFile), remote::kCustomerHistoryFile);
    }
    store_.CloseFileDrop();
    return true;
  } catch (const std::exception& error) {
    store_.CloseFileDrop();
    services_.ReportError("Error during export: " + std::string(error.what()));
    return false;
  }
}

// Calls the product import and confirms what its reply confirms. A reply without the end
// marker is an error of the run, though the items it does confirm were imported.
void ItemExport::ImportAndConfirm(const std::vector<ItemsFileLine>& lines) {
  RunServices& services = services_;
  services.ui.SetStatus("Calling Import Routine...");
  services.AddLogLine("Calling Import Routine...");
  services.ui.ProcessMessages();
  const std::string reply = store_.CallScript(remote::ProductImportCall(access_word_));
  const bool complete = ReplyComplete(reply);
  services.ui.SetStatus(complete ? "Import completed." : "Import Failed.");
  services.AddLogLine("Server Response ------------------------------");
  services.AddLogLine(reply);
  services.AddLogLine("End Server Response ---------------------------");
  if (!complete) {
    services.ReportLogged(
        "Items Export: the store's product import answered without its end marker; it may not "
        "have finished. Items it did not confirm are sent again at the next export.");
  }
  ConfirmExport(ctx_, settings_, services, sources_.database, lines, reply);
}

void ItemExport::ExportItems() {
  RunServices& services = services_;
  Ui& ui = services.ui;
  const RunningWindow running(window_, *this);
  cancel_.Clear();
  RunSummary& summary = services.Summary();
  summary.Begin("Items");
  for (const char* figure : {"items sent", "items confirmed", "items not confirmed",
                             "items removed", "removals confirmed", "removals not confirmed"}) {
    summary.Show(figure);
  }
  services.AddLogLine("function CreateRetailInventoryOutboundCSV Started");
  const bool export_pictures = ctx_.AutoRun || ui.Ask("Export Images?", true);

  const ItemsFileLines file = WalkItemQuery(ctx_, settings_, services, sources_, cancel_);
  const bool send_pictures = export_pictures && file.any_item_line;
  if (send_pictures) {
    // The walk's changed marks are in the database, except in a dry run, which held them.
    ExtractPictures(ctx_, services, sources_.database.ors(), cancel_,
                    services.DryRun() ? file.marked_changed : std::unordered_set<std::string>());
  } else {
    Show(ui, "Clearing previous images..");
    if (!ClearPictureFolder(services)) {
      services.ReportError(
          "Items Export: Error removing some files in image directory.\r\n"
          "This could possibly be due to some of the files being in use. \r\n"
          "e: Cannot remove the folder \"" +
          services.folders.ImagesFolder().string() + "\".");
    }
  }
  const std::string text = ItemsFileText(file.lines);
  services.env.WriteFileAtomic(services.WorkingFolder() / std::string(kItemsFile), text);
  if (ctx_.Wholesale) WriteWholesaleFiles();

  if (cancel_.Requested()) {
    services.AddLogLine("Terminated by user.");
  } else if (Transfer(send_pictures)) {
    if (services.DryRun()) {
      services.AddLogLine(
          "Dry run: the store's product import is not called; no item is confirmed or marked.");
    } else {
      ImportAndConfirm(file.lines);
    }
  } else {
    services.AddLogLine(
        "Not all files reached the store: its product import is not called and no item is "
        "confirmed; the items are sent again at the next export.");
  }

  services.errors.EndRun();
  services.AddLogLine("Done.");
  ui.SetStatus("Done.");
  const std::string timestamp = services.FileTimestamp();
  services.SaveLog("Items - Log - " + timestamp + ".txt");
  services.env.WriteFileAtomic(services.ArchivePath("Items - " + timestamp + ".csv"), text,
                               FileAccess::kOwnerOnly);
  ui.ProcessMessages();
}

void ItemExport::CancelExport() {
  cancel_.Request();
  if (window_ != nullptr) window_->HideCancelExport();
}

void ItemExport::ExportItemsClick() {
  Show(services_.ui, "Linking Styles...");
  try {
    ExportItems();
  } catch (const std::exception& error) {
    services_.ReportError("Error exporting items: " + std::string(error.what()));
    services_.errors.EndRun(true);
  }
}

}  // namespace quorb

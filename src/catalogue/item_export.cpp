#include "catalogue/item_export.h"

#include <cstdint>
#include <exception>
#include <future>
#include <memory>
#include <optional>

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

namespace {

// Thrown from inside the item query's fetch to end it when the export is cancelled.
struct WalkCancelled {};

// Decides the rows of the item query one at a time, one row behind the query: whether a row
// is the last of its style group shows only with the row after it. Each line goes to the
// items file as it is made.
class ItemWalk {
 public:
  ItemWalk(const RunContext& ctx, const Settings& settings, RunServices& services,
           ItemExportSources& sources, const ExportCancel& cancel, AtomicFile& items_file)
      : ctx_(ctx),
        settings_(settings),
        services_(services),
        sources_(sources),
        cancel_(cancel),
        items_file_(items_file),
        lookups_(sources.database.ors(), ctx.SbsNo),
        web_(sources.database.qry, ctx.SbsNo) {
    std::vector<std::string> custom_sources;
    for (const CustomAttribute& a : sources.custom) custom_sources.push_back(a.rprofield);
    lookups_.ExpectSources(custom_sources);
    // What the first item asks of the back office is read on a connection of its own while
    // the item query starts: on a large catalogue each takes a good part of a second.
    read_ahead_ = std::async(
        std::launch::async,
        [&database = sources.database, sbs_no = ctx.SbsNo,
         expected = std::move(custom_sources)]() -> std::unique_ptr<CatalogueLookups::ReadAhead> {
          std::uint64_t statements = 0;
          try {
            const std::unique_ptr<Connection> reader = database.OpenReader(&statements);
            return CatalogueLookups::ReadAheadOn(*reader, sbs_no, expected);
          } catch (const std::exception&) {
            return nullptr;  // the lookups read as before, and meet the failure themselves
          }
        });
    Add(LineKind::kHeader, "", BuildHeaderLine(sources.custom, sources.option_titles));
  }

  void Columns(const std::vector<std::string>& names) { index_.emplace(names); }
  void Row(const std::vector<std::string>& values) {
    if (pending_) Decide(&values);
    row_ = values;
    pending_ = true;
  }
  // Decides the last row and writes the gathered flags.
  ItemsFileLines End() {
    if (pending_) Decide(nullptr);
    pending_ = false;
    web_.Flush();
    file_.marked_changed = web_.MarkedChanged();
    return std::move(file_);
  }

 private:
  void Add(LineKind kind, const std::string& sid, const std::string& text) {
    items_file_.Write(text);
    file_.lines.push_back({kind, sid});
  }
  void Decide(const std::vector<std::string>* next);

  const RunContext& ctx_;
  const Settings& settings_;
  RunServices& services_;
  ItemExportSources& sources_;
  const ExportCancel& cancel_;
  AtomicFile& items_file_;
  CatalogueLookups lookups_;
  std::future<std::unique_ptr<CatalogueLookups::ReadAhead>> read_ahead_;
  ExportFlags web_;
  StyleGroups groups_;
  std::optional<ItemColumnIndex> index_;
  std::vector<std::string> row_;
  bool pending_ = false;
  std::size_t position_ = 0;
  ItemsFileLines file_;
};

void ItemWalk::Decide(const std::vector<std::string>* next) {
  if (cancel_.Requested()) {
    pending_ = false;  // the row is not decided
    throw WalkCancelled{};
  }
  if (read_ahead_.valid()) lookups_.Adopt(read_ahead_.get());
  Ui& ui = services_.ui;
  const std::string position = std::to_string(++position_);
  ui.StepProgress();
  Show(ui, "Record: " + position);

  const ItemRow item(*index_, row_);
  const ItemLineValues v =
      ComputeItemValues(item, lookups_, sources_.custom, ThresholdOf(settings_));
  const ItemFlags flags = FlagsOf(item);
  const bool send = DecideItem(ctx_, services_.log, web_, v, flags);
  const bool last_of_group =
      next == nullptr || ItemRow(*index_, *next).Get(ItemColumn::style_sid) != v.style_sid;

  if (!v.item_sid.empty() && !v.category.empty() && send && !flags.remove_item && flags.active) {
    Add(LineKind::kItem, v.item_sid, FormatItemLine(v));
    file_.any_item_line = true;
    services_.Summary().Add("items sent");
    Show(ui, "Record: " + position + " #10");
    groups_.CountItemLine();
  } else if (flags.remove_item || !flags.active) {
    Add(LineKind::kRemoval, v.item_sid, FormatRemovalLine(v));
    services_.Summary().Add("items removed");
  } else if (v.item_sid.empty()) {
    services_.AddLogLine("Cannot export this item, missing item sid");
    services_.Summary().Add("skipped, missing item sid");
    if (v.category.empty()) {
      services_.AddLogLine("Skipping item " + v.item_sid + " due to missing category.");
    }
  } else if (v.category.empty()) {
    services_.AddLogLine("Skipping item " + v.item_sid + " due to missing category.");
    services_.Summary().Add("skipped, missing category");
  } else {
    services_.Summary().Add("skipped, unchanged");
  }
  if (groups_.EndItem(last_of_group, v.style_sid, v.set)) {
    Add(LineKind::kConfigurable, v.style_sid, FormatConfigurableLine(v, ConfigurableAttr(v.attr)));
  }
}

}  // namespace

ItemsFileLines WalkItemQuery(const RunContext& ctx, const Settings& settings, RunServices& services,
                             ItemExportSources& sources, const ExportCancel& cancel,
                             AtomicFile& items_file, bool keep_rows) {
  Ui& ui = services.ui;
  // The rows of an earlier preparation would carry the flags and checksums of before the
  // last export, and miss every catalogue change made since.
  PrepareItemQueryText(sources.ItemsQry, ctx, settings, sources.memQry);
  ItemWalk walk(ctx, settings, services, sources, cancel, items_file);
  ui.SetProgressPosition(0);
  try {
    if (keep_rows) {
      const Rows& rows = sources.ItemsQry.Open();
      ui.SetProgressMax(static_cast<int>(rows.Count()));
      walk.Columns(rows.Columns());
      for (std::size_t row = 0; row < rows.Count(); ++row) walk.Row(rows.Row(row));
    } else {
      // Nobody shows the rows: they pass one at a time, and a catalogue is never held whole.
      ui.SetProgressMax(0);
      sources.ItemsQry.ForEachRow(
          [&walk](const std::vector<std::string>& names) { walk.Columns(names); },
          [&walk](const std::vector<std::string>& values) { walk.Row(values); });
    }
  } catch (const WalkCancelled&) {
    // The items decided so far keep their lines and flags.
  }
  return walk.End();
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

  // Lines go to the file as they are made; it replaces the last one once the pictures are
  // done, as before.
  const std::filesystem::path items_path = services.WorkingFolder() / std::string(kItemsFile);
  const std::unique_ptr<AtomicFile> items_file = services.env.NewAtomicFile(items_path);
  PictureFolderClearing clearing(services);
  const ItemsFileLines file =
      WalkItemQuery(ctx_, settings_, services, sources_, cancel_, *items_file, window_ != nullptr);
  const bool send_pictures = export_pictures && file.any_item_line;
  if (send_pictures) {
    // The walk's changed marks are in the database, except in a dry run, which held them.
    ExtractPictures(ctx_, services, sources_.database.ors(), cancel_,
                    services.DryRun() ? file.marked_changed : std::unordered_set<std::string>(),
                    &clearing);
  } else {
    Show(ui, "Clearing previous images..");
    if (!clearing.Wait()) {
      services.ReportError(
          "Items Export: Error removing some files in image directory.\r\n"
          "This could possibly be due to some of the files being in use. \r\n"
          "e: Cannot remove the folder \"" +
          services.folders.ImagesFolder().string() + "\".");
    }
  }
  items_file->Commit();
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

  // The archive copy comes before the summary, which then counts its failure too.
  const std::string timestamp = services.FileTimestamp();
  services.env.CopyFile(items_path, services.ArchivePath("Items - " + timestamp + ".csv"),
                        FileAccess::kOwnerOnly);
  services.errors.EndRun();
  services.AddLogLine("Done.");
  ui.SetStatus("Done.");
  services.SaveLog("Items - Log - " + timestamp + ".txt");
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

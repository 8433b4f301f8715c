// The item export run: walks the item query, decides item by item what to send, writes
// Items.csv with configurable lines for styles, extracts and packs the pictures, writes
// the wholesale files, uploads everything, calls the store's product import and writes
// back what the store confirmed. Started by the "Export Items" button or by /EXPORT.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "backoffice/database.h"
#include "backoffice/query.h"
#include "catalogue/export_cancel.h"
#include "catalogue/items_file.h"
#include "shell/env.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "shell/settings.h"
#include "webstore/web_store.h"

namespace quorb {

inline constexpr std::string_view kItemsFile = "Items.csv";

class ItemExport;

// The parts of the main window that an export changes besides the status text and the
// progress bar. The unattended front end has none.
class ExportWindow {
 public:
  virtual ~ExportWindow() = default;
  // While an export runs (`running` is the export; nullptr once it ended): "Cancel Export"
  // shown and calling running->CancelExport(), "Export Items" and "Import Sales" disabled,
  // the item page's grid detached from the item query.
  virtual void ExportRunning(ItemExport* running) = 0;
  // "Cancel Export" hidden once pressed.
  virtual void HideCancelExport() = 0;
};

// What the export reads from the back office.
struct ItemExportSources {
  Database& database;
  Query& ItemsQry;                   // prepared anew by each export
  std::vector<std::string>& memQry;  // every item query text prepared in the process
  std::vector<CustomAttribute> custom;
  std::array<std::string, 4> option_titles;  // of the drop-down custom options 5 to 8
};

// The lines of an items file, header first, each with what it stands for, and whether an item
// line is among them.
struct ItemsFileLines {
  std::vector<ItemsFileLine> lines;
  bool any_item_line = false;
  std::unordered_set<std::string> marked_changed;  // the items the walk marked changed
};

// Prepares the item query afresh for the switches and settings in effect, then walks its
// rows in order until the end or until `cancel` is requested: decides each item (writing
// its checksum and changed flag) and gives it its item line, removal line or none, closing
// style groups with configurable lines; each line is written to `items_file` as it is made
// (the caller commits it). With `keep_rows` (a grid shows the item query) the query is left
// open with its rows; otherwise they are streamed and the query stays closed. Throws on a
// database error, on a failed write of the file and on a Threshold that is not an integer.
ItemsFileLines WalkItemQuery(const RunContext& ctx, const Settings& settings, RunServices& services,
                             ItemExportSources& sources, const ExportCancel& cancel,
                             AtomicFile& items_file, bool keep_rows);

// One item export, from the "Export Items" button or /EXPORT. It owns its cancel request:
// the window's "Cancel Export" calls CancelExport() while the export lets window messages
// through. Everything given must outlive it.
class ItemExport {
 public:
  ItemExport(const RunContext& ctx, const Settings& settings, RunServices& services,
             ItemExportSources& sources, WebStore& store, std::string_view access_word,
             ExportWindow* window = nullptr)
      : ctx_(ctx),
        settings_(settings),
        services_(services),
        sources_(sources),
        store_(store),
        access_word_(access_word),
        window_(window) {}

  // The whole run. An error of the transfer (any of its files) is reported ("Error during
  // export: "); the product import is then not called and no flag changes, so the next export
  // sends the same items again. A reply without the end marker is reported too. Any other
  // error passes on at once, leaving the steps after it undone (the window is restored all
  // the same).
  void ExportItems();

  // The "Export Items" button: shows "Linking Styles...", runs the export and reports an
  // error that ends it as "Error exporting items: " + its text.
  void ExportItemsClick();

  // "Cancel Export": the running export stops at its next item or picture.
  void CancelExport();
  bool ExportCancelled() const { return cancel_.Requested(); }

 private:
  void WriteWholesaleFiles();
  bool Transfer(bool send_pictures);
  void ImportAndConfirm(const std::vector<ItemsFileLine>& lines);

  const RunContext& ctx_;
  const Settings& settings_;
  RunServices& services_;
  ItemExportSources& sources_;
  WebStore& store_;
  std::string access_word_;
  ExportWindow* window_;
  ExportCancel cancel_;
};

}  // namespace quorb

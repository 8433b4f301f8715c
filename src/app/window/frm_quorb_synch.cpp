/*
 * Drives the main window once its controls exist. The constructor builds the controls, follows the
 * run log and leaves the run controls disabled until Bind hangs the table models over the bound
 * query and tables, loads the deposit invoice template and enables them. ConnectButtons routes
 * each run button through RunExclusive, which disables the controls and detaches the grids around
 * one run. It routes each toggle through Toggle, which changes the run context and redraws the
 * switch display. The running_ flag is shared by RunExclusive, Toggle and closeEvent, so nothing
 * starts, toggles or closes during a run. The Ui and ExportWindow methods are what a run calls
 * back into: status, progress, dialogs, message pumping and the export's cancel button.
 */
#include "app/window/frm_quorb_synch.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <climits>
#include <exception>

#include "app/window/dialogs.h"
#include "app/window/grid_models.h"
#include "app/window/log_memo.h"
#include "formats/text.h"

namespace quorb {

namespace {

// Converts with an explicit length, so a string_view that is not null-terminated is read only up
// to its size.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The memo shows lines ended by LF; the template's lines are joined by CR LF.
QString MemoText(const std::string& text) {
  // For example "A\r\nB" becomes "A\nB".
  return Q(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
std::string TemplateText(const QString& memo) {
  // Works on a copy because replace changes its string in place and the memo's text is const here;
  // for example "A\nB" goes back as "A\r\nB".
  return QString(memo).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString();
}

// The switch that "EDI Type" moves to: neither, store ship, drop ship, neither again.
void NextEdiType(RunContext& ctx) {
  // Traced: (false,false) gives (true,false); (true,false) gives (false,true); (false,true) gives
  // (false,false). If both start true, the result is (false,true).
  const bool store_ship = !ctx.EdiStoreShip && !ctx.EdiDropShip;
  const bool drop_ship = ctx.EdiStoreShip;
  ctx.EdiStoreShip = store_ship;
  ctx.EdiDropShip = drop_ship;
}

}  // namespace

frmQuorbSynch::frmQuorbSynch(RunLog& log) {
  // Builds first: Follow needs memLog_, and ConnectButtons finds the buttons by the object names
  // the layout gives them.
  BuildLayout();
  memLog_->Follow(log);
  ConnectButtons();
  SetRunControlsEnabled(false);  // until Bind gives the runs their data
}

// The models are members, so they are destroyed before QMainWindow's destructor deletes the child
// grids; without this the grids would briefly point at freed models.
frmQuorbSynch::~frmQuorbSynch() {
  // The views let go of the models before the models go.
  item_grid_->setModel(nullptr);
  orders_grid_->setModel(nullptr);
  registry_grid_->setModel(nullptr);
}

void frmQuorbSynch::Bind(WindowBindings bindings) {
  // The bindings hold references, so they are kept whole on the heap; a non-null bound_ is the
  // test that RunExclusive, Toggle and ShowPreparedQueries use.
  bound_ = std::make_unique<WindowBindings>(std::move(bindings));
  item_model_ = std::make_unique<QueryRowsModel>(bound_->ItemsQry, ItemGridColumns());
  orders_model_ = std::make_unique<MemTableModel>(bound_->memTblImport);
  registry_model_ = std::make_unique<MemTableModel>(bound_->memTblRegImport);
  item_grid_->setModel(item_model_.get());
  orders_grid_->setModel(orders_model_.get());
  registry_grid_->setModel(registry_model_.get());
  FitColumns();
  // The text is loaded before the connection is made, so loading it does not write the converted
  // text straight back.
  memDepInvc_->setPlainText(MemoText(bound_->memDepInvc));
  QObject::connect(memDepInvc_, &QPlainTextEdit::textChanged, this, [this] {
    // Every edit rewrites the bound template with CR LF line ends, so the order import reads what
    // is on screen.
    if (bound_) bound_->memDepInvc = TemplateText(memDepInvc_->toPlainText());
  });
  ShowPreparedQueries();
  SetRunControlsEnabled(true);
}

void frmQuorbSynch::ShowCentred() {
  resize(1008, 736);
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  // The window's centre is put on the centre of the screen's free area; for example, a centre of
  // (960,520) minus the rect centre (503,367) moves the window to (457,153).
  if (screen != nullptr) move(screen->availableGeometry().center() - rect().center());
  show();
}

QPushButton* frmQuorbSynch::Button(const QString& text) const {
  // Finds the button by object name, which NewButton sets to the button's text.
  return findChild<QPushButton*>(text);
}

QPlainTextEdit* frmQuorbSynch::memLog() const {
  return memLog_;
}

void frmQuorbSynch::ConnectButtons() {
  // Connects the button whose text is `text` to `action`.
  const auto on = [this](const char* text, std::function<void()> action) {
    QObject::connect(Button(QString::fromUtf8(text)), &QPushButton::clicked, this,
                     [action = std::move(action)] { action(); });
  };
  on("Export", [this] { pages_->setCurrentIndex(0); });
  on("Import", [this] { pages_->setCurrentIndex(1); });
  on("View Log", [this] { pages_->setCurrentIndex(2); });
  // The pages without a tab or button, for whoever knows the keys.
  const auto key = [this](const char* sequence, int page) {
    QObject::connect(new QShortcut(QKeySequence(QString::fromUtf8(sequence)), this),
                     &QShortcut::activated, this, [this, page] { pages_->setCurrentIndex(page); });
  };
  key("Ctrl+Shift+A", 3);  // Advanced
  key("Ctrl+Shift+R", 5);  // Registry Import
  // `step` is a pointer to a member of StartUpSteps. It is resolved on bound_->steps only inside
  // RunExclusive, after that call has checked bound_.
  const auto run = [this, &on](const char* text, std::function<void()> StartUpSteps::*step) {
    on(text, [this, step] { RunExclusive([this, step] { (bound_->steps.*step)(); }); });
  };
  run("Export Items", &StartUpSteps::export_items);
  run("Import Sales", &StartUpSteps::import_sales);
  run("Export Customers", &StartUpSteps::export_registry_customers);
  run("Import Customers", &StartUpSteps::import_registry_customers);
  run("Export Registries", &StartUpSteps::export_registries);
  run("Import Registries", &StartUpSteps::import_registries);
  on("Customer Import", [this] { RunExclusive([this] { bound_->customer_import(); }); });
  // Not wrapped in RunExclusive, because it has to act while the export run is in progress;
  // running_export_ is set by ExportRunning.
  on("Cancel Export", [this] {
    if (running_export_ != nullptr) running_export_->CancelExport();
  });

  on("NoLookup", [this] { Toggle([this] { bound_->ctx.NoLookup = !bound_->ctx.NoLookup; }); });
  on("Wholesale", [this] {
    Toggle([this] {
      bound_->ctx.Wholesale = !bound_->ctx.Wholesale;
      PrepareItemQuery();
    });
  });
  on("EDI Type", [this] {
    Toggle([this] {
      NextEdiType(bound_->ctx);
      PrepareItemQuery();
    });
  });
  on("Registry", [this] {
    Toggle([this] {
      bound_->ctx.Registry = !bound_->ctx.Registry;
      // Turning the switch off does nothing more. When opening the query fails, the error is
      // reported and the switch stays on.
      if (!bound_->ctx.Registry) return;
      try {
        bound_->steps.open_registry_query();
      } catch (const std::exception& error) {
        bound_->services.ReportError(error.what());
      }
    });
  });
  on("Init",
     [this] { Toggle([this] { bound_->ctx.SendDifferences = !bound_->ctx.SendDifferences; }); });
  on("Set Sbs", [this] { Toggle([this] { SetSbs(); }); });
  on("Set Dev", [this] { Toggle([this] { bound_->ctx.DevMode = !bound_->ctx.DevMode; }); });
  on("Set All Customers",
     [this] { Toggle([this] { bound_->ctx.AllCustomers = !bound_->ctx.AllCustomers; }); });
}

void frmQuorbSynch::RunExclusive(const std::function<void()>& run) {
  // A click during a run, or before Bind, is ignored silently.
  if (running_ || !bound_) return;
  running_ = true;
  SetRunControlsEnabled(false);
  // The runs replace the rows of the query and the tables while they let messages through.
  SetGridsAttached(false);
  try {
    // Errors are caught so that the controls are always re-enabled and running_ is cleared
    // afterwards.
    run();
  } catch (const std::exception& error) {
    bound_->services.ReportError(error.what());
  }
  // Reattaching makes every model re-read its shape, because the run may have replaced the rows or
  // the columns.
  SetGridsAttached(true);
  ShowPreparedQueries();
  SetRunControlsEnabled(true);
  // Cleared last, so the redraws above cannot start another run or toggle.
  running_ = false;
}

void frmQuorbSynch::Toggle(const std::function<void()>& change) {
  // The same guard as RunExclusive, so a switch cannot change while a run reads it.
  if (running_ || !bound_) return;
  change();
  ShowSwitches(SwitchDisplayLines(bound_->ctx));
}

void frmQuorbSynch::PrepareItemQuery() {
  // Only the item grid is detached, because preparing the item query replaces only the query's
  // rows.
  item_model_->SetAttached(false);
  std::string error_text;
  try {
    bound_->steps.prepare_item_query();
  } catch (const std::exception& error) {
    error_text = error.what();
  }
  // Reattaching re-reads where each named column sits in the new result.
  item_model_->SetAttached(true);
  FitColumns();
  ShowPreparedQueries();
  // Reported once the grid reads the new rows: the message box lets the window repaint.
  if (!error_text.empty()) bound_->services.ReportError(error_text);
}

void frmQuorbSynch::SetSbs() {
  RunContext& ctx = bound_->ctx;
  const std::optional<std::string> entry =
      InputBox("Enter New Sbs No", "Enter New Sbs No", std::to_string(ctx.SbsNo));
  if (entry) {
    const std::optional<long long> number = ParseInteger(*entry);
    // For example, "3000000000" parses but is above INT_MAX, so it is rejected and the query is
    // not re-prepared.
    if (!number || *number < INT_MIN || *number > INT_MAX) {
      ShowMessage("Invalid sbs no");
      return;
    }
    const int sbs_no = static_cast<int>(*number);
    // One run per subsidiary: the window works for the new one only once it holds its lock.
    if (sbs_no != ctx.SbsNo && bound_->lock_subsidiary) {
      try {
        if (!bound_->lock_subsidiary(sbs_no)) {
          ShowMessage("another run of subsidiary " + std::to_string(sbs_no) + " is in progress");
          // Returning here keeps the old SbsNo and its query, and skips the re-preparation.
          return;
        }
      } catch (const std::exception& error) {
        ShowMessage(error.what());
        return;
      }
    }
    ctx.SbsNo = sbs_no;
  }
  PrepareItemQuery();
}

void frmQuorbSynch::SetGridsAttached(bool attached) {
  item_model_->SetAttached(attached);
  orders_model_->SetAttached(attached);
  registry_model_->SetAttached(attached);
  // Detached grids show no rows, so columns are fitted only once rows are back.
  if (attached) FitColumns();
}

void frmQuorbSynch::FitColumns() {
  // Wide enough for the header and the values on show, but a long description must not push
  // every other column out of sight.
  for (QTableView* grid : {item_grid_, orders_grid_, registry_grid_}) {
    grid->resizeColumnsToContents();
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
      // Capped at 240 pixels: a column that fits its content at 600 becomes 240, while one at 80
      // stays 80.
      grid->setColumnWidth(column, std::min(grid->columnWidth(column), 240));
    }
  }
}

void frmQuorbSynch::SetRunControlsEnabled(bool enabled) {
  // Covers the run buttons, the toggles and "Customer Import". The page buttons and "Cancel
  // Export" stay usable during a run.
  for (QPushButton* control : run_controls_) control->setEnabled(enabled);
}

void frmQuorbSynch::ShowPreparedQueries() {
  if (!bound_) return;
  QString text;
  // Each query is followed by a blank line.
  for (const std::string& query : bound_->memQry) text += Q(query) + QStringLiteral("\n\n");
  memQry_->setPlainText(text);
}

void frmQuorbSynch::closeEvent(QCloseEvent* event) {
  // The run holds the data the window shows; it ends first.
  if (running_) {
    // The close is refused while a run is in progress rather than queued.
    event->ignore();
    return;
  }
  event->accept();
}

// ---- Ui ---------------------------------------------------------------------------------

void frmQuorbSynch::SetStatus(std::string_view text) {
  Label2_->setText(Q(text));
}

void frmQuorbSynch::SetProgressMax(int maximum) {
  pb_->setRange(0, maximum);
}

void frmQuorbSynch::SetProgressPosition(int position) {
  pb_->setValue(position);
}

void frmQuorbSynch::StepProgress() {
  // QProgressBar reports minimum minus one after a reset, so the value is raised to the minimum
  // before stepping; with a range of 0..100 the first step shows 1, not 0.
  pb_->setValue(std::max(pb_->value(), pb_->minimum()) + 1);
}

void frmQuorbSynch::ShowMessage(std::string_view text) {
  // A hidden window is not used as the parent, so the box is shown on its own.
  ShowMessageBox(isVisible() ? this : nullptr, text);
}

bool frmQuorbSynch::Ask(std::string_view question, bool) {
  return AskYesNo(isVisible() ? this : nullptr, question);
}

std::optional<std::string> frmQuorbSynch::InputBox(std::string_view title, std::string_view prompt,
                                                   std::string_view default_text) {
  return AskText(isVisible() ? this : nullptr, title, prompt, default_text);
}

void frmQuorbSynch::ShowSwitches(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += Q(line);
  }
  // Lines are joined by LF with no trailing line break.
  memSwitches_->setPlainText(text);
}

void frmQuorbSynch::ProcessMessages() {
  // This is how a run lets clicks and repaints through; running_ keeps those clicks from starting
  // or toggling anything.
  QCoreApplication::processEvents();
}

// ---- ExportWindow -----------------------------------------------------------------------

void frmQuorbSynch::ExportRunning(ItemExport* running) {
  running_export_ = running;
  btnCancelExport_->setVisible(running != nullptr);
  // These are enabled only when no export is registered and no run is in progress.
  Button(QStringLiteral("Export Items"))->setEnabled(running == nullptr && !running_);
  Button(QStringLiteral("Import Sales"))->setEnabled(running == nullptr && !running_);
  // The item grid is detached while the export holds its rows. The check covers a call made before
  // Bind creates the model.
  if (item_model_) item_model_->SetAttached(running == nullptr);
}

void frmQuorbSynch::HideCancelExport() {
  btnCancelExport_->hide();
}

}  // namespace quorb

// The main window: a button per run, the switch toggles with the switch display, the grids
// over the item query and the in-memory tables, the log page and the Advanced page. It is the
// Ui of an interactive start, and the ExportWindow of the item export ("Cancel Export", the
// buttons disabled while the export runs). Everything runs on the window's thread: a run lets
// window messages through between records, and while it runs no other run can start and no
// toggle can change a switch or prepare the item query again.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "backoffice/query.h"
#include "catalogue/item_export.h"
#include "shell/run_context.h"
#include "shell/run_services.h"
#include "shell/ui.h"
#include "tables/mem_table.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;

namespace quorb {

class LogMemo;
class MemTableModel;
class QueryRowsModel;

// What the window works on once start-up is done; it all outlives the window.
struct WindowBindings {
  RunContext& ctx;
  RunServices& services;
  // The runs and query preparations exactly as start-up performs them.
  const StartUpSteps& steps;
  std::function<void()> customer_import;  // "Customer Import" (BitBtn1Click)
  // Takes the run lock of subsidiary `sbs_no` in place of the one held; false when another
  // run of that subsidiary holds it. Throws when it cannot be tried.
  std::function<bool(int sbs_no)> lock_subsidiary;
  const Query& ItemsQry;
  const std::vector<std::string>& memQry;
  const MemTable& memTblImport;
  const MemTable& memTblRegImport;
  std::string& memDepInvc;  // the deposit invoice template the order import uses
};

class frmQuorbSynch final : public QMainWindow, public Ui, public ExportWindow {
 public:
  // The window with its controls; shows the log from the start. Not bound to any data until
  // Bind.
  explicit frmQuorbSynch(RunLog& log);
  ~frmQuorbSynch() override;

  void Bind(WindowBindings bindings);
  // Shows the window, 1008 x 736, centred on its screen.
  void ShowCentred();

  // Ui
  bool Unattended() const override { return false; }
  void SetStatus(std::string_view text) override;
  void SetProgressMax(int maximum) override;
  void SetProgressPosition(int position) override;
  void StepProgress() override;
  void ShowMessage(std::string_view text) override;
  bool Ask(std::string_view question, bool unattended_answer) override;
  std::optional<std::string> InputBox(std::string_view title, std::string_view prompt,
                                      std::string_view default_text) override;
  void ShowSwitches(const std::vector<std::string>& lines) override;
  void ProcessMessages() override;

  // ExportWindow
  void ExportRunning(ItemExport* running) override;
  void HideCancelExport() override;

  // True while a run executes.
  bool RunInProgress() const { return running_; }
  // A button or memo by its text or object name, for tests and the screenshots.
  QPushButton* Button(const QString& text) const;
  QTabWidget* Pages() const { return pages_; }
  QTableView* ItemGrid() const { return item_grid_; }
  QTableView* OrdersGrid() const { return orders_grid_; }
  QTableView* RegistryGrid() const { return registry_grid_; }
  QPlainTextEdit* memSwitches() const { return memSwitches_; }
  QPlainTextEdit* memLog() const;
  QPlainTextEdit* memQry() const { return memQry_; }
  QPlainTextEdit* memDepInvc() const { return memDepInvc_; }
  QLabel* Label2() const { return Label2_; }
  QProgressBar* pb() const { return pb_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildLayout();
  QWidget* BuildToolBar();
  QWidget* BuildRightColumn();
  QWidget* BuildAdvancedPage();
  void ConnectButtons();

  // Runs `run` as the one run in progress: run buttons and toggles disabled and grids
  // detached meanwhile; an error that leaves it is reported.
  void RunExclusive(const std::function<void()>& run);
  // A toggle: changes the switches through `change`, then rebuilds the switch display.
  void Toggle(const std::function<void()>& change);
  void PrepareItemQuery();
  void SetSbs();
  void SetRunControlsEnabled(bool enabled);
  void SetGridsAttached(bool attached);
  void FitColumns();
  void ShowPreparedQueries();

  std::unique_ptr<WindowBindings> bound_;
  bool running_ = false;
  ItemExport* running_export_ = nullptr;

  QLabel* Label2_ = nullptr;
  QProgressBar* pb_ = nullptr;
  QPushButton* btnCancelExport_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QTableView* item_grid_ = nullptr;
  QTableView* orders_grid_ = nullptr;
  QTableView* registry_grid_ = nullptr;
  LogMemo* memLog_ = nullptr;
  QPlainTextEdit* memSwitches_ = nullptr;
  QPlainTextEdit* memQry_ = nullptr;
  QPlainTextEdit* memDepInvc_ = nullptr;
  std::vector<QPushButton*> run_controls_;  // run buttons and toggles
  std::unique_ptr<QueryRowsModel> item_model_;
  std::unique_ptr<MemTableModel> orders_model_;
  std::unique_ptr<MemTableModel> registry_model_;
};

}  // namespace quorb

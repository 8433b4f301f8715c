// The main window's controls and where they sit: the title band, the tool bar with the page
// buttons, the status text, "Cancel Export", the progress bar and the logo; the pages; the
// right column of run buttons, toggles and the switch display.
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/window/frm_quorb_synch.h"
#include "app/window/log_memo.h"

namespace quorb {

namespace {

// The object name equals the text, which is how Button(text) and ConnectButtons find the button
// later.
QPushButton* NewButton(const char* text, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromUtf8(text));
  return button;
}

QTableView* NewGrid(QWidget* parent) {
  auto* grid = new QTableView(parent);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Sets the row height and a default column width that FitColumns later overrides once data is
  // bound.
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->horizontalHeader()->setDefaultSectionSize(120);
  return grid;
}

// The logo at the right end of the tool bar, drawn rather than loaded: the program needs no
// picture file beside it.
QPixmap Logo() {
  // The pixmap is 96 by 32 and transparent, so the rounded corners show the tool bar behind them.
  QPixmap logo(96, 32);
  logo.fill(Qt::transparent);
  QPainter painter(&logo);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0x1f, 0x3c, 0x88));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(0, 0, 96, 32), 6, 6);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(15);
  painter.setFont(font);
  painter.drawText(QRectF(0, 0, 96, 32), Qt::AlignCenter, QStringLiteral("Quorb"));
  return logo;
}

}  // namespace

// The tab order fixes the page indices that ConnectButtons uses: 0 items, 1 orders, 2 log, 3
// Advanced, 4 Customer Import, 5 Registry Import. Reordering the addTab calls would send buttons
// and keys to the wrong pages.
void frmQuorbSynch::BuildLayout() {
  setWindowTitle(QStringLiteral("Quorb Synch"));
  setObjectName(QStringLiteral("frmQuorbSynch"));
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* title = new QLabel(QStringLiteral("Export"), central);
  title->setFixedHeight(44);
  title->setStyleSheet(QStringLiteral(
      "QLabel { color: white; font-weight: bold; font-size: 20px; padding-left: 14px;"
      " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f3c88, stop:1 #8ec5e8); }"));
  layout->addWidget(title);
  layout->addWidget(BuildToolBar());

  auto* body = new QHBoxLayout;
  body->setContentsMargins(6, 6, 6, 6);
  pages_ = new QTabWidget(central);
  item_grid_ = NewGrid(pages_);
  orders_grid_ = NewGrid(pages_);
  memLog_ = new LogMemo(pages_);
  registry_grid_ = NewGrid(pages_);
  pages_->addTab(item_grid_, QStringLiteral("tsExport"));
  pages_->addTab(orders_grid_, QStringLiteral("tsImport"));
  pages_->addTab(memLog_, QStringLiteral("tsLog"));
  pages_->addTab(BuildAdvancedPage(), QStringLiteral("Advanced"));
  // An empty page that holds the index 4 slot between Advanced and Registry Import.
  pages_->addTab(new QWidget(pages_), QStringLiteral("Customer Import"));
  pages_->addTab(registry_grid_, QStringLiteral("Registry Import"));
  // The first three pages have no tabs and the other three are hidden: the page buttons
  // of the tool bar choose among the first three.
  pages_->tabBar()->hide();
  for (int page = 3; page < 6; ++page) pages_->setTabVisible(page, false);
  pages_->setCurrentIndex(0);
  body->addWidget(pages_, 1);
  body->addWidget(BuildRightColumn());
  layout->addLayout(body, 1);
  setCentralWidget(central);
}

QWidget* frmQuorbSynch::BuildToolBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("ToolBar"));
  bar->setFixedHeight(44);
  bar->setStyleSheet(QStringLiteral("#ToolBar { background: #e9eef5; }"));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(6, 4, 6, 4);
  // The page buttons are not added to run_controls_, so they stay usable during a run.
  for (const char* page : {"Export", "Import", "View Log"}) {
    QPushButton* button = NewButton(page, bar);
    button->setFlat(true);
    button->setMinimumWidth(72);
    layout->addWidget(button);
  }
  layout->addSpacing(12);
  // Starts at "Record # 0" until a run calls SetStatus.
  Label2_ = new QLabel(QStringLiteral("Record # 0"), bar);
  Label2_->setObjectName(QStringLiteral("Label2"));
  Label2_->setMinimumWidth(220);
  layout->addWidget(Label2_, 1);
  btnCancelExport_ = NewButton("Cancel Export", bar);
  // Hidden until ExportRunning registers an export.
  btnCancelExport_->hide();
  layout->addWidget(btnCancelExport_);
  pb_ = new QProgressBar(bar);
  pb_->setObjectName(QStringLiteral("pb"));
  pb_->setFixedWidth(240);
  // A 0..100 range until a run sets its own maximum through SetProgressMax.
  pb_->setRange(0, 100);
  pb_->setValue(0);
  layout->addWidget(pb_);
  auto* logo = new QLabel(bar);
  logo->setPixmap(Logo());
  layout->addWidget(logo);
  return bar;
}

QWidget* frmQuorbSynch::BuildRightColumn() {
  auto* column = new QWidget(this);
  column->setFixedWidth(150);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  // These texts must match the strings in ConnectButtons, since the connection is made by object
  // name.
  for (const char* run : {"Export Items", "Import Sales", "Export Customers", "Import Customers",
                          "Export Registries", "Import Registries"}) {
    QPushButton* button = NewButton(run, column);
    if (button->text() == QStringLiteral("Import Sales")) {
      button->setToolTip(QStringLiteral("Import sales directly into Retail Pro"));
    }
    // Added to run_controls_ so they are disabled until Bind and during every run.
    run_controls_.push_back(button);
    layout->addWidget(button);
  }
  layout->addSpacing(8);
  auto* toggles = new QLabel(QStringLiteral("Switch Toggles"), column);
  QFont bold = toggles->font();
  bold.setBold(true);
  toggles->setFont(bold);
  layout->addWidget(toggles);
  // The toggles are disabled along with the run buttons, so a switch cannot change while a run
  // reads it.
  for (const char* toggle : {"Registry", "NoLookup", "Wholesale", "EDI Type", "Init", "Set Sbs",
                             "Set Dev", "Set All Customers"}) {
    run_controls_.push_back(NewButton(toggle, column));
    layout->addWidget(run_controls_.back());
  }
  memSwitches_ = new QPlainTextEdit(column);
  memSwitches_->setObjectName(QStringLiteral("memSwitches"));
  memSwitches_->setReadOnly(true);
  memSwitches_->setFrameShape(QFrame::NoFrame);
  memSwitches_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memSwitches_->setStyleSheet(QStringLiteral("background: transparent;"));
  QFont small = memSwitches_->font();
  // The font is scaled to 85 percent; for example 10 pt becomes 8.5 pt.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  memSwitches_->setFont(small);
  layout->addWidget(memSwitches_, 1);
  return column;
}

QWidget* frmQuorbSynch::BuildAdvancedPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  memQry_ = new QPlainTextEdit(page);
  memQry_->setObjectName(QStringLiteral("memQry"));
  memQry_->setReadOnly(true);
  memQry_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The query memo gets twice the stretch of the template memo below it.
  layout->addWidget(memQry_, 2);
  QPushButton* customer_import = NewButton("Customer Import", page);
  run_controls_.push_back(customer_import);
  layout->addWidget(customer_import, 0, Qt::AlignLeft);
  // Left editable, unlike the other memos, because Bind writes each edit back into the bound
  // template.
  memDepInvc_ = new QPlainTextEdit(page);
  memDepInvc_->setObjectName(QStringLiteral("memDepInvc"));
  memDepInvc_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memDepInvc_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(memDepInvc_, 1);
  return page;
}

}  // namespace quorb

// The main window of an interactive start, offscreen, over a fresh demo back office with the
// store simulator and the ECM stand-in: the toggles and the switch display, "Set Sbs", the
// registry query, an export with "Cancel Export", and the deposit invoice template edited on
// the Advanced page. Dialogs are answered through the window's test seam.
#include <sys/stat.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <memory>

#include "app/program.h"
#include "app/window/dialogs.h"
#include "app/window/frm_quorb_synch.h"
#include "order_lines.h"
#include "shell/run_lock.h"
#include "support/demo_back_office.h"
#include "support/ecm_stand_in.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"

namespace quorb::testing {

namespace fs = std::filesystem;

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // One program run with its window: `drive` acts as the user, then the window closes.
  int Start(const std::vector<std::string>& arguments,
            const std::function<void(frmQuorbSynch&)>& drive) {
    ProgramOptions options;
    options.program_folder = home->path();
    options.env = env.get();
    options.window_shown = [&drive](frmQuorbSynch& window) {
      drive(window);
      window.close();
    };
    return RunProgram(arguments, options);
  }

  static QStringList SwitchLines(const frmQuorbSynch& window) {
    return window.memSwitches()->toPlainText().split(QLatin1Char('\n'));
  }
  static int PreparedQueries(const frmQuorbSynch& window) {
    return static_cast<int>(window.memQry()->toPlainText().count(QStringLiteral("from tov_web")));
  }
  static QString Cell(QTableView* grid, int row, const QString& column) {
    const QAbstractItemModel* model = grid->model();
    for (int c = 0; c < model->columnCount(); ++c) {
      if (model->headerData(c, Qt::Horizontal).toString() == column) {
        return model->index(row, c).data().toString();
      }
    }
    return QStringLiteral("no column ") + column;
  }
  std::string Gifts() const { return ReadText(store->LiveFile("/var/import/registry_gifts.csv")); }

  std::unique_ptr<TempDir> home;
  std::unique_ptr<DemoBackOffice> demo;
  std::unique_ptr<WebStoreSim> store;
  std::unique_ptr<EcmStandIn> ecm;
  std::unique_ptr<NoSleepEnv> env;
  fs::path working;

 private slots:
  void initTestCase() { NeverShowDialogs(); }

  void init() {
    home = std::make_unique<TempDir>();
    demo = std::make_unique<DemoBackOffice>(home->path());
    if (!demo->Available()) QSKIP(demo->SkipReason().c_str());
    store = std::make_unique<WebStoreSim>();
    env = std::make_unique<NoSleepEnv>();
    working = home->path() / "TovWeb" / "1";
    const fs::path inbound = home->path() / "ECM" / "Inbound";
    for (const char* sbs : {"1", "2", "7"}) {
      fs::create_directories(home->path() / "TovWeb" / sbs / "Archive");
    }
    fs::create_directories(inbound);
    ecm = std::make_unique<EcmStandIn>(home->path() / "ECM", inbound, *demo);
    WriteText(working / "Web.ini",
              "[General]\r\nThreshold=1\r\nSoPrefix=WEB\r\n[ECM]\r\nPathToECM=" +
                  ecm->PathToECM().string() + "\r\nInRcvdFolder=" + inbound.string() + "\r\n" +
                  store->WebIniDatabaseSection());
    WriteText(working / "import_access_word", store->options().access_word + "\n");
    ::chmod((working / "import_access_word").c_str(), 0600);
    TakeAnsweredDialogs();
  }

  void cleanup() {
    QCOMPARE(PendingAnswers(), std::size_t{0});
    ecm.reset();
    store.reset();
    demo.reset();
    home.reset();
  }

  // Started without /SBSNO, the prompt asks for the subsidiary; every toggle then changes
  // its line of the display, which is rebuilt whole in its fixed order.
  void togglesRebuildTheSwitchDisplay() {
    SetNextAnswers({"1"});
    Start({}, [](frmQuorbSynch& w) {
      QCOMPARE(TakeAnsweredDialogs(),
               std::vector<std::string>{"Enter a subsidiary number: Sbs No"});
      QCOMPARE(SwitchLines(w),
               QStringList({"Sbs No: 1", "No Lookup: False", "EDI Drop Ship: False",
                            "EDI Store Ship: False", "Wholesale: False", "Registry: False",
                            "SendDifferences: True", "Dev: False", "AllCustomers: False"}));
      QCOMPARE(PreparedQueries(w), 1);
      for (const char* toggle :
           {"NoLookup", "Wholesale", "Registry", "Init", "Set Dev", "Set All Customers"}) {
        w.Button(QString::fromUtf8(toggle))->click();
      }
      QCOMPARE(SwitchLines(w),
               QStringList({"Sbs No: 1", "No Lookup: True", "EDI Drop Ship: False",
                            "EDI Store Ship: False", "Wholesale: True", "Registry: True",
                            "SendDifferences: False", "Dev: True", "AllCustomers: True"}));
      QCOMPARE(PreparedQueries(w), 2);  // Wholesale prepares the item query again
    });
    QCOMPARE(TakeAnsweredDialogs(), std::vector<std::string>{});
  }

  void ediTypeCyclesStoreShipDropShipNeither() {
    Start({"/SBSNO", "1"}, [](frmQuorbSynch& w) {
      const struct {
        const char* drop_ship;
        const char* store_ship;
      } presses[] = {{"EDI Drop Ship: False", "EDI Store Ship: True"},
                     {"EDI Drop Ship: True", "EDI Store Ship: False"},
                     {"EDI Drop Ship: False", "EDI Store Ship: False"}};
      int prepared = PreparedQueries(w);
      for (const auto& expected : presses) {
        w.Button(QStringLiteral("EDI Type"))->click();
        QCOMPARE(SwitchLines(w).at(2), QString::fromUtf8(expected.drop_ship));
        QCOMPARE(SwitchLines(w).at(3), QString::fromUtf8(expected.store_ship));
        QCOMPARE(PreparedQueries(w), ++prepared);
      }
    });
  }

  // A number becomes the subsidiary and the grid shows its catalogue; a text that is not a
  // number, or a subsidiary another run holds, changes nothing; cancelling keeps the number.
  void setSbs() {
    demo->Owner().Run(
        "INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, "
        "short_description, product_name, web_sku, Channel, manage_stock) VALUES (7700000000001, "
        "7, 1, 0, 0, 'Seven shoe', 'Seven Shoe', 'SEVEN-1', 'RW', 1)");
    demo->Owner().Run(
        "INSERT INTO invn_sbs (item_sid, sbs_no, cost, dcs_code, active) VALUES (7700000000001, "
        "7, 10, 'SHO', 1)");
    const auto other_run = NewFileRunLock(home->path() / "TovWeb" / "2" / "quorbsynch.lock");
    QVERIFY(other_run->TryAcquire());

    SetNextAnswers({"7", "abc", "ok", "2", "ok", std::string(kCancelAnswer)});
    Start({"/SBSNO", "1"}, [](frmQuorbSynch& w) {
      QVERIFY(w.ItemGrid()->model()->rowCount() > 1);
      QPushButton* set_sbs = w.Button(QStringLiteral("Set Sbs"));
      set_sbs->click();
      QCOMPARE(SwitchLines(w).first(), QStringLiteral("Sbs No: 7"));
      QCOMPARE(w.ItemGrid()->model()->rowCount(), 1);
      QCOMPARE(Cell(w.ItemGrid(), 0, "ITEM_SID"), QStringLiteral("7700000000001"));
      QCOMPARE(Cell(w.ItemGrid(), 0, "SBS_NO"), QStringLiteral("7"));
      const int prepared = PreparedQueries(w);

      set_sbs->click();  // abc
      set_sbs->click();  // 2, held by another run
      QCOMPARE(SwitchLines(w).first(), QStringLiteral("Sbs No: 7"));
      QCOMPARE(PreparedQueries(w), prepared);
      QCOMPARE(w.ItemGrid()->model()->rowCount(), 1);

      set_sbs->click();  // cancelled: the item query is prepared again all the same
      QCOMPARE(SwitchLines(w).first(), QStringLiteral("Sbs No: 7"));
      QCOMPARE(PreparedQueries(w), prepared + 1);
    });
    QCOMPARE(
        TakeAnsweredDialogs(),
        std::vector<std::string>(
            {"Enter New Sbs No: Enter New Sbs No", "Enter New Sbs No: Enter New Sbs No",
             "Invalid sbs no", "Enter New Sbs No: Enter New Sbs No",
             "another run of subsidiary 2 is in progress", "Enter New Sbs No: Enter New Sbs No"}));
  }

  // Switched off, the registry query stays open; switched on again, it is opened afresh for
  // the subsidiary of the moment, which the registry export then sends.
  void registryReopensForTheCurrentSubsidiary() {
    std::string after_off;
    SetNextAnswers({"2"});
    Start({"/SBSNO", "1"}, [this, &after_off](frmQuorbSynch& w) {
      w.Button(QStringLiteral("Registry"))->click();
      w.Button(QStringLiteral("Registry"))->click();
      QCOMPARE(SwitchLines(w).at(5), QStringLiteral("Registry: False"));
      w.Button(QStringLiteral("Export Registries"))->click();
      after_off = Gifts();
      w.Button(QStringLiteral("Set Sbs"))->click();
      w.Button(QStringLiteral("Registry"))->click();
      w.Button(QStringLiteral("Export Registries"))->click();
    });
    QVERIFY(after_off.find("\"Carol and Sam\"") != std::string::npos);
    QCOMPARE(
        Gifts(),
        std::string("\"rpro_customer_sid\",\"rpro_registry_sid\",\"registry_name\","
                    "\"registry_type\",\"item_sid\",\"item_qty\",\"item_registry_comment\"\r\n"));
    QCOMPARE(TakeAnsweredDialogs(), std::vector<std::string>{"Enter New Sbs No: Enter New Sbs No"});
  }

  // While the export runs every run button and toggle is disabled and the grid detached;
  // "Cancel Export", pressed while the first item lets messages through, stops the export
  // before the second: nothing is sent.
  void cancelExportStopsAtTheNextItem() {
    SetNextAnswers({"No"});  // Export Images?
    QStringList disabled_during_run;
    bool cancel_shown = false;
    int grid_rows_during_run = -1;
    Start({"/SBSNO", "1"}, [&](frmQuorbSynch& w) {
      QObject::connect(w.pb(), &QProgressBar::valueChanged, &w, [&](int value) {
        if (value != 1) return;
        for (QPushButton* button : w.findChildren<QPushButton*>()) {
          if (!button->isEnabled()) disabled_during_run << button->text();
        }
        cancel_shown = w.Button(QStringLiteral("Cancel Export"))->isVisible();
        grid_rows_during_run = w.ItemGrid()->model()->rowCount();
        // Clicked from the message loop, which the export lets through between records.
        QTimer::singleShot(0, &w, [&w] { w.Button(QStringLiteral("Cancel Export"))->click(); });
      });
      w.Button(QStringLiteral("Export Items"))->click();
      QCOMPARE(w.pb()->value(), 1);
      QCOMPARE(w.Label2()->text(), QStringLiteral("Done."));
      QVERIFY(!w.Button(QStringLiteral("Cancel Export"))->isVisible());
      QVERIFY(w.Button(QStringLiteral("Export Items"))->isEnabled());
      QVERIFY(w.ItemGrid()->model()->rowCount() > 1);

      // Ctrl+A in the log selects all of it.
      QPlainTextEdit* log = w.memLog();
      QVERIFY(log->toPlainText().contains(QStringLiteral("Terminated by user.")));
      QTest::keyClick(log, Qt::Key_A, Qt::ControlModifier);
      QCOMPARE(log->textCursor().selectedText().size(), log->toPlainText().size());
    });
    disabled_during_run.sort();
    QCOMPARE(disabled_during_run,
             QStringList({"Customer Import", "EDI Type", "Export Customers", "Export Items",
                          "Export Registries", "Import Customers", "Import Registries",
                          "Import Sales", "Init", "NoLookup", "Registry", "Set All Customers",
                          "Set Dev", "Set Sbs", "Wholesale"}));
    QVERIFY(cancel_shown);
    QCOMPARE(grid_rows_during_run, 0);
    QVERIFY(store->Requests().empty());
    // The header and the first item's lines only.
    const std::string items = ReadText(working / "Items.csv");
    QCOMPARE(std::count(items.begin(), items.end(), '\n'), 2L);
    QCOMPARE(TakeAnsweredDialogs(), std::vector<std::string>{"Export Images?"});
  }

  // A start that failed before the store was set up (an access word others may read) still
  // opens the window; its runs then say the start did not finish, and send nothing.
  void aStartThatDidNotFinishLeavesRunsThatSaySo() {
    ::chmod((working / "import_access_word").c_str(), 0644);
    Start({"/SBSNO", "1"}, [](frmQuorbSynch& w) {
      for (const char* run : {"Export Items", "Import Sales", "Customer Import"}) {
        w.Button(QString::fromUtf8(run))->click();
      }
    });
    const std::vector<std::string> dialogs = TakeAnsweredDialogs();
    QCOMPARE(dialogs.size(), std::size_t{4});
    QVERIFY(dialogs[0].find("import_access_word may be read by other users") != std::string::npos);
    for (std::size_t i = 1; i < dialogs.size(); ++i) {
      QCOMPARE(dialogs[i], std::string("unanswered: The start did not finish (see the log): put "
                                       "it right and start again."));
    }
    QVERIFY(store->Requests().empty());
  }

  void depositTemplateEditedReachesTheNextInvoice() {
    store->PutScenario("orders.csv", OrdersCsv({OrderLine()
                                                    .Set("OrderNumber", "100000901")
                                                    .Guest()
                                                    .Set("ItemSid", "7200000000051")
                                                    .Set("item_id", "79")
                                                    .Set("giftvoucher_discount_total", "15")}));
    Start({"/SBSNO", "1"}, [](frmQuorbSynch& w) {
      QPlainTextEdit* memo = w.memDepInvc();
      QVERIFY(!memo->isVisible());
      QVERIFY(QTest::qWaitForWindowActive(&w));
      QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
      QVERIFY(memo->isVisible());  // the Advanced page
      QVERIFY(memo->toPlainText().startsWith(QStringLiteral("<INVOICE invc_sid=\"$InvcSID$\"")));
      memo->setPlainText(
          memo->toPlainText().replace(QStringLiteral(" cust_po_no=\"\" note=\"\""),
                                      QStringLiteral(" cust_po_no=\"\" note=\"Voucher $GCNo$\"")));
      w.Button(QStringLiteral("Import Sales"))->click();
    });
    std::string invoice;
    for (const std::string& name : FolderEntries(working / "Archive")) {
      if (name.rfind("Invoice - ", 0) == 0) invoice = ReadText(working / "Archive" / name);
    }
    QVERIFY(invoice.find(" cust_po_no=\"\" note=\"Voucher ") != std::string::npos);
    QVERIFY(invoice.find("note=\"Voucher $GCNo$\"") == std::string::npos);
    QVERIFY(invoice.find("\r\n over_tax_perc=\"\"") != std::string::npos);  // CR LF kept
    QCOMPARE(TakeAnsweredDialogs(), std::vector<std::string>{});
  }
};

}  // namespace quorb::testing

QTEST_MAIN(quorb::testing::MainWindowTest)
#include "main_window_test.moc"

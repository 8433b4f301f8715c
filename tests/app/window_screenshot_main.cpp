// window_screenshot FOLDER ARGUMENTS...: starts the program with ARGUMENTS as an interactive
// start (program folder from QUORBSYNCH_HOME), presses "Export Items" as a user would (the
// pictures question answered Yes) and saves what the screen shows of the window: the item
// page as FOLDER/item-page.png and the log page as FOLDER/log-page.png. scripts/screenshot
// runs it under Xvfb against the demo back office and the store simulator.
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/window/dialogs.h"
#include "app/window/frm_quorb_synch.h"
#include "shell/folders.h"

namespace {

// Lets the window paint for a moment.
void Settle() {
  QEventLoop loop;
  QTimer::singleShot(500, &loop, &QEventLoop::quit);
  loop.exec();
}

// What the screen shows where the window is.
bool SaveScreen(quorb::frmQuorbSynch& window, const std::filesystem::path& file) {
  Settle();
  const QRect frame = window.frameGeometry();
  const QPixmap shot =
      window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  const bool saved = shot.save(QString::fromStdString(file.string()), "PNG");
  std::printf("%s %s (%dx%d)\n", saved ? "saved" : "could not save", file.c_str(), shot.width(),
              shot.height());
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: window_screenshot FOLDER ARGUMENTS...\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  quorb::NeverShowDialogs();
  quorb::SetNextAnswers({"Yes"});  // Export Images?
  bool saved = false;
  quorb::ProgramOptions options;
  options.program_folder = quorb::ProgramFolder();
  options.window_shown = [&](quorb::frmQuorbSynch& window) {
    window.Button(QStringLiteral("Export Items"))->click();
    saved = SaveScreen(window, folder / "item-page.png");
    window.Button(QStringLiteral("View Log"))->click();
    QScrollBar* scroll = window.memLog()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    saved = SaveScreen(window, folder / "log-page.png") && saved;
    for (const std::string& dialog : quorb::TakeAnsweredDialogs()) {
      std::printf("dialog: %s\n", dialog.c_str());
    }
    window.close();
  };
  const int status = quorb::RunProgram(arguments, options);
  return status != 0 ? status : (saved ? 0 : 1);
}

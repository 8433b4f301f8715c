#include "app/window/window_toolkit.h"

#include <QApplication>
#include <QTimer>
#include <clocale>
#include <cstdlib>
#include <string>

#include "app/window/frm_quorb_synch.h"

namespace quorb {

namespace {

std::FILE* fatal_out = stderr;

void NoDisplay(std::FILE* err, const std::string& why) {
  std::fprintf(err,
               "No display: the main window cannot be shown (%s). Start it where a display is "
               "reachable, or start an unattended run with /IMPORT, /EXPORT or a registry run "
               "switch, which needs none (see --help).\n",
               why.c_str());
}

// Qt ends the process when its platform cannot start (a DISPLAY that cannot be reached): the
// reason is said in this program's words and the program ends with the status of a start
// that could not begin.
void OnQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) return;
  const char* display = std::getenv("DISPLAY");
  NoDisplay(fatal_out, display != nullptr && *display != '\0'
                           ? "the display \"" + std::string(display) + "\" cannot be reached"
                           : message.simplified().toStdString());
  std::fflush(fatal_out);
  std::_Exit(2);
}

}  // namespace

std::unique_ptr<WindowToolkit> WindowToolkit::Start(std::FILE* err) {
  auto toolkit = std::unique_ptr<WindowToolkit>(new WindowToolkit);
  if (QApplication::instance() != nullptr) return toolkit;
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  if (!set("QT_QPA_PLATFORM") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    NoDisplay(err, "neither DISPLAY nor WAYLAND_DISPLAY is set");
    return nullptr;
  }
  static int argc = 1;
  static char name[] = "quorbsynch";
  static char* argv[] = {name, nullptr};
  fatal_out = err;
  const QtMessageHandler before = qInstallMessageHandler(OnQtMessage);
  toolkit->owned_ = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(before);
  // The application object takes the user's locale; numbers and texts are read and written
  // in the program's own fixed forms, with UTF-8 file names.
  std::setlocale(LC_ALL, "C");
  std::setlocale(LC_CTYPE, "C.UTF-8");
  return toolkit;
}

WindowToolkit::~WindowToolkit() = default;

void WindowToolkit::Run(frmQuorbSynch& window, const std::function<void(frmQuorbSynch&)>& shown) {
  window.ShowCentred();
  if (shown) QTimer::singleShot(0, &window, [&window, shown] { shown(window); });
  QApplication::exec();
}

}  // namespace quorb

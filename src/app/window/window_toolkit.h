// The window toolkit of an interactive start. Only an interactive start creates it, so an
// unattended run needs no display and creates no toolkit object at all.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>

class QApplication;

namespace quorb {

class frmQuorbSynch;

class WindowToolkit {
 public:
  // The application object of the window; nullptr, with the reason written to `err`, when
  // no display can be reached. Uses the application object of the process when it has one.
  static std::unique_ptr<WindowToolkit> Start(std::FILE* err);
  ~WindowToolkit();

  // Shows `window` centred and runs the message loop until it closes. `shown`, when set, is
  // called from the loop once the window shows (tests and screenshots drive it from there).
  void Run(frmQuorbSynch& window, const std::function<void(frmQuorbSynch&)>& shown);

 private:
  std::unique_ptr<QApplication> owned_;
};

}  // namespace quorb

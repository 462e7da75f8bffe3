#pragma once
// The desktop program: starts on the launcher, or opens the named windows,
// applies a person's steps and writes screenshots of them.

#include <QTemporaryFile>

class QCoreApplication;

namespace zh {

// Qt's offscreen platform has an 800×600 screen of its own unless it is given
// one. Windows laid out there without a display, for a screenshot or a sheet,
// are laid out as on a small desktop instead: 1024×768 less a title bar, the
// screen the guide's pictures are taken on, at twice the density of an
// ordinary one (the guide shows them at half their pixels: sharp on such a
// screen, smoothly scaled on an ordinary one). The platform reads the screen
// as the application starts (made before it, started() after); then the
// setting is as the person gave it again.
class SmallScreen {
 public:
  SmallScreen();
  void started();

 private:
  QTemporaryFile file_;
  bool given_ = false;
};

// Qt's own texts (file and print dialogs, context menus) in Chinese.
void load_translations(QCoreApplication& app);

// Exit status: 0 as usual; 1 no display, or a screenshot that could not be
// written; 2 a usage error (unknown window, control or step), told on stderr.
int run_gui(int argc, char** argv);

}  // namespace zh

#pragma once
// The desktop program: starts on the launcher, or opens the named windows,
// applies a person's steps and writes screenshots of them.

class QCoreApplication;

namespace zh {

// Qt's own texts (file and print dialogs, context menus) in Chinese.
void load_translations(QCoreApplication& app);

// Exit status: 0 as usual; 1 no display, or a screenshot that could not be
// written; 2 a usage error (unknown window, control or step), told on stderr.
int run_gui(int argc, char** argv);

}  // namespace zh

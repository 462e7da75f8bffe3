#pragma once
// What every window does with the keyboard alone: menus with their keys and
// F10, Escape closing a window that holds no work.

#include <QString>

class QMenuBar;
class QWidget;

namespace zh {

// A menu's or entry's caption with the key that chooses it: "文件(&F)" shows
// 文件(F), Alt+F opens it, and F in an open menu chooses its entry.
QString with_key(const char* caption, char key);

// F10 opens the window's first menu, as on every desktop.
void open_menus_with_f10(QMenuBar& bar);

// Escape closes the window (a version window, a preview).
void close_with_escape(QWidget& window);

}  // namespace zh

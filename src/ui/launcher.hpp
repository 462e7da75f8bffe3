#pragma once
// The launcher Form1: frames of buttons and a menu bar that open the
// calculators, a link to the maker's web site, and the ways of leaving.

#include "ui/window.hpp"

class QGridLayout;
class QMenuBar;

namespace zh {

class WindowManager;

inline constexpr const char* kLauncherName = "Form1";

class Form1 : public Window {
  Q_OBJECT

 public:
  explicit Form1(WindowManager& windows);

 private:
  void add_frames(QGridLayout& grid);
  QWidget* make_foot();
  QMenuBar* make_menu_bar();
  // 退出: the launcher steps aside for the thank-you window; calculators stay open.
  void leave();

  WindowManager& windows_;
};

}  // namespace zh

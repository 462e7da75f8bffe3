#pragma once
// The thank-you window Form_pass, shown when the person leaves through the
// launcher's 退出. Its 确定 and its close box both end the program, asking
// first about unsaved cases.

#include "ui/window.hpp"

namespace zh {

class WindowManager;

inline constexpr const char* kPassName = "Form_pass";

class Form_pass : public Window {
  Q_OBJECT

 public:
  explicit Form_pass(WindowManager& windows);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  WindowManager& windows_;
};

}  // namespace zh

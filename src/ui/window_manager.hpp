#pragma once
// Keeps at most one window per form name. Opening an open window brings it to
// the front as it is; a closed window is gone with its form, and the next
// opening creates it afresh with its defaults.

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/form.hpp"
#include "ui/window.hpp"

namespace zh {

class FormWindow;

class WindowManager : public QObject {
  Q_OBJECT

 public:
  // `today` is asked each time a calculator opens, for the day it shows.
  explicit WindowManager(std::function<Today()> today = {});
  ~WindowManager() override;

  // True for the launcher, the version, thank-you and guide windows and every calculator.
  static bool knows(std::string_view name);

  // Shows the window named `name`; nullptr when no window has that name.
  Window* open(std::string_view name);
  // The open window named `name`, or nullptr.
  Window* window(std::string_view name) const;

  // Opens the case in `path` in a fresh window of its own; a file that is no
  // case is told in a message (over `parent`) and nothing changes.
  FormWindow* open_case(const QString& path, QWidget* parent = nullptr);

  // Shows the guide at the section of the window `name`.
  void open_guide(std::string_view name);

  // Ends the program at once: every window closes, nothing is asked.
  void end_program();

 private:
  Window* create(std::string_view name);

  std::function<Today()> today_;
  std::map<std::string, QPointer<Window>, std::less<>> open_;
  std::vector<QPointer<Window>> made_;  // also those closed but not yet deleted
  bool ending_ = false;
};

}  // namespace zh

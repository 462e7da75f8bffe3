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
#include <utility>
#include <vector>

#include "core/form.hpp"
#include "ui/window.hpp"

namespace zh {

class FormWindow;
class ProjectWindow;
struct ProjectMember;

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

  // The open project's window, or nullptr. One project is open at a time:
  // a new or opened one closes the one before (asking about its changes).
  ProjectWindow* project() const;
  // 新建工程: an empty project.
  ProjectWindow* new_project();
  // 打开工程…: asks for a file over `parent`, then opens it.
  ProjectWindow* ask_and_open_project(QWidget* parent = nullptr);
  // Opens the project in `path`; one that cannot be read is told.
  ProjectWindow* open_project(const QString& path, QWidget* parent = nullptr);
  // 加入工程 in a calculator: asks the member's id (the one the window is, or
  // a new one) and adds or updates that member with the window's case.
  bool add_to_project(FormWindow& w);
  // Opens a member in a fresh window of its calculator, on its case.
  FormWindow* open_member(const ProjectMember& m);

  // Ends the program. When calculators hold unsaved case changes it first asks
  // once, over `parent`, listing them: 全部保存 saves each case where it lives
  // (a case never saved through a save dialog), 不保存 lets them go, 取消 keeps
  // every window as it was. False when the program goes on: the person
  // cancelled, or a save failed or was cancelled.
  bool end_program(QWidget* parent = nullptr);

  // The desktop session asks to end: true when it may. With unsaved case
  // changes it asks as end_program() does, if `may_ask` (asked only then)
  // allows it; without leave to ask it lets the session go on. Changes let go
  // close quietly when the session then quits the program.
  bool session_may_end(const std::function<bool()>& may_ask);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Window* create(std::string_view name);
  // The open calculators with unsaved changes, in the order they were opened.
  std::vector<QPointer<FormWindow>> unsaved_windows() const;
  // Asks once about the unsaved changes and saves them when the person says
  // so; true when the program may end. `let_go` gets the windows whose
  // changes the person chose not to save.
  bool settle_unsaved(QWidget* parent, std::vector<QPointer<FormWindow>>& let_go);
  // Where a question about ending stands: the launcher, or the thank-you window.
  QWidget* asking_window() const;
  void close_all_quietly();

  std::function<Today()> today_;
  std::map<std::string, QPointer<Window>, std::less<>> open_;
  std::vector<QPointer<Window>> made_;  // also those closed but not yet deleted
  QPointer<ProjectWindow> project_;
  // Shows a project window made for `p`, once the one before has closed.
  ProjectWindow* show_project(ProjectWindow* w);
  bool ending_ = false;
  // The windows let go for the session's end, at the changes they then had.
  std::vector<std::pair<QPointer<FormWindow>, std::size_t>> let_go_;
};

}  // namespace zh

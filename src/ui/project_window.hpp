#pragma once
// The project window (启动窗口 → 文件 → 新建工程 / 打开工程…): the project's
// title block, its members with their calculator, governing check,
// utilisation and verdict, and what a person does with them — open one in
// its window, move, rename, remove; issue a revision; export or print the
// book; save the project. A calculator's 文件 → 加入工程 adds its case here.

#include <QString>
#include <array>

#include "core/project.hpp"
#include "ui/title_fields.hpp"
#include "ui/window.hpp"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace zh {

inline constexpr const char* kProjectWindowName = "Form_project";

class ProjectWindow : public Window {
  Q_OBJECT

 public:
  ProjectWindow(ProjectFile project, QString path, Today today);

  const ProjectFile& project() const { return project_; }
  // The project's file; empty for one never saved.
  const QString& file() const { return file_; }
  // Changes since the project was opened or saved.
  bool unsaved() const { return unsaved_; }

  // Adds member `id` with the case, or gives the member of that id the case.
  void put_member(const std::string& id, Case c);
  QSize sizeHint() const override;

  // The member a row shows, from 0, or -1 for none.
  int current_member() const;
  void select_member(int i);

  // How a member opens: the window manager opens its window on its case.
  void set_member_opener(std::function<void(const ProjectMember&)> opener) {
    open_member_ = std::move(opener);
  }

 signals:
  void changed();

 public slots:
  bool save();
  bool save_as();
  void open_member();
  void move_up();
  void move_down();
  void rename_member();
  void remove_member();
  // 发出新版…: asks the revision's number, date and description.
  bool issue_revision();
  bool ask_and_export();
  void ask_and_print();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* make_menu_bar();
  QWidget* make_title_block();
  QWidget* make_buttons();
  void take_title_block();
  void show_members();
  void show_member(int i);
  void mark_changed();
  void update_title();
  void move_member(int by);

  ProjectFile project_;
  QString file_;
  Today today_;
  bool unsaved_ = false;
  bool showing_ = false;  // the fields are being filled from the project
  TitleFields fields_;
  QTableWidget* members_ = nullptr;
  QLabel* summary_ = nullptr;
  std::function<void(const ProjectMember&)> open_member_;
};

}  // namespace zh

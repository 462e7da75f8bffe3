#pragma once
// What the program keeps between runs, in the settings file under the
// person's configuration folder (~/.config/zhuheng/zhuheng.ini): whether the
// calculators recalculate as inputs are typed, and the title blocks a person
// gave calculation sheets: for each project who designs, checks, reviews and
// approves it, with their dates, and which project came last (the member
// changes from sheet to sheet and is not kept), and the folder of the last case
// or report.

#include <QObject>
#include <optional>
#include <string>

#include "core/sheet.hpp"

namespace zh {

class Settings : public QObject {
  Q_OBJECT

 public:
  static Settings& instance();

  // 选项 → 输入时自动计算; off until a person turns it on.
  bool live_calculation() const;
  void set_live_calculation(bool on);

  // Where file dialogs open: the folder of the last case or report chosen.
  QString files_folder() const;
  void set_files_folder(const QString& folder);

  // The title block of the project a sheet was last given.
  Project sheet_project() const;
  // The title block kept for the project of that name; nothing when none is.
  std::optional<Project> sheet_project(const std::string& name) const;
  // Keeps the title block for its project, and that project as the last.
  void set_sheet_project(const Project& project);

 signals:
  void live_calculation_changed(bool on);

 private:
  Settings() = default;
};

}  // namespace zh

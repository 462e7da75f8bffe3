#pragma once
// What the program keeps between runs, in the settings file under the
// person's configuration folder (~/.config/zhuheng/zhuheng.ini): whether the
// calculators recalculate as inputs are typed, and the title block a person
// last gave a calculation sheet (the project and who calculates and checks;
// the member changes from sheet to sheet and is not kept), and the folder of
// the last case or report.

#include <QObject>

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

  Project sheet_project() const;
  void set_sheet_project(const Project& project);

 signals:
  void live_calculation_changed(bool on);

 private:
  Settings() = default;
};

}  // namespace zh

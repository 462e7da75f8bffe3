#include "ui/settings.hpp"

#include <QSettings>

namespace zh {
namespace {

constexpr const char* kLive = "calculation/live";
constexpr const char* kProject = "sheet/project";
constexpr const char* kDesigner = "sheet/designer";
constexpr const char* kChecker = "sheet/checker";
constexpr const char* kFolder = "files/folder";

QSettings file() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zhuheng"),
                   QStringLiteral("zhuheng"));
}

}  // namespace

Settings& Settings::instance() {
  static Settings settings;
  return settings;
}

bool Settings::live_calculation() const {
  return file().value(kLive, false).toBool();
}

void Settings::set_live_calculation(bool on) {
  if (on == live_calculation()) return;
  file().setValue(kLive, on);
  emit live_calculation_changed(on);
}

QString Settings::files_folder() const {
  return file().value(kFolder).toString();
}

void Settings::set_files_folder(const QString& folder) {
  file().setValue(kFolder, folder);
}

Project Settings::sheet_project() const {
  const QSettings f = file();
  return {.name = f.value(kProject).toString().toStdString(),
          .designer = f.value(kDesigner).toString().toStdString(),
          .checker = f.value(kChecker).toString().toStdString()};
}

void Settings::set_sheet_project(const Project& project) {
  QSettings f = file();
  f.setValue(kProject, QString::fromStdString(project.name));
  f.setValue(kDesigner, QString::fromStdString(project.designer));
  f.setValue(kChecker, QString::fromStdString(project.checker));
}

}  // namespace zh

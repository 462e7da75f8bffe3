/*
 * Reads and writes the settings directly in an INI file: the object caches no value, and each
 * access opens a QSettings of its own. Title blocks lie in one group per project, and kProject
 * names the last project given. sheet_project() follows that name to its group and falls back on
 * the single designer and checker keys when the group is empty.
 */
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
  // Setting the value it already has neither writes nor emits, so listeners hear only real
  // changes.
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

namespace {

// A project's group: its name as the settings file can hold any name (a
// slash would start a group of its own).
QString group_of(const std::string& name) {
  // "A/B" becomes "A%2FB", one group and not two nested ones. The encoded name is plain ASCII, so
  // fromLatin1 loses nothing.
  return QStringLiteral("sheet_projects/") +
         QString::fromLatin1(QByteArray::fromStdString(name).toPercentEncoding());
}

QString date_key(const Role& r) {
  return QString::fromLatin1(r.option) + QStringLiteral("_date");
}

}  // namespace

std::optional<Project> Settings::sheet_project(const std::string& name) const {
  QSettings f = file();
  f.beginGroup(group_of(name));
  // A group with any key counts as kept: set_sheet_project writes every role's keys, blank ones
  // too, so a title block left blank is still found.
  if (f.childKeys().isEmpty()) return std::nullopt;
  Project p;
  p.name = name;
  for (const Role& r : kRoles) {
    p.*r.name = f.value(r.option).toString().toStdString();
    p.*r.date = f.value(date_key(r)).toString().toStdString();
  }
  return p;
}

Project Settings::sheet_project() const {
  const QSettings f = file();
  const std::string name = f.value(kProject).toString().toStdString();
  if (std::optional<Project> kept = sheet_project(name)) return *kept;
  // A title block kept before each project had its own.
  return {.name = name,
          .designer = f.value(kDesigner).toString().toStdString(),
          .checker = f.value(kChecker).toString().toStdString()};
}

void Settings::set_sheet_project(const Project& project) {
  QSettings f = file();
  // Must come before beginGroup, after which keys are relative to the project's group.
  f.setValue(kProject, QString::fromStdString(project.name));
  f.beginGroup(group_of(project.name));
  for (const Role& r : kRoles) {
    f.setValue(r.option, QString::fromStdString(project.*r.name));
    f.setValue(date_key(r), QString::fromStdString(project.*r.date));
  }
}

}  // namespace zh

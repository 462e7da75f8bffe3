#include "ui/settings.hpp"

#include <QSettings>

namespace zh {
namespace {

constexpr const char* kLive = "calculation/live";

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

}  // namespace zh

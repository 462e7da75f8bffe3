#pragma once
// What the program keeps between runs, in the settings file under the
// person's configuration folder (~/.config/zhuheng/zhuheng.ini): today only
// whether the calculators recalculate as inputs are typed.

#include <QObject>

namespace zh {

class Settings : public QObject {
  Q_OBJECT

 public:
  static Settings& instance();

  // 选项 → 输入时自动计算; off until a person turns it on.
  bool live_calculation() const;
  void set_live_calculation(bool on);

 signals:
  void live_calculation_changed(bool on);

 private:
  Settings() = default;
};

}  // namespace zh

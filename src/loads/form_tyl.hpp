#pragma once
// The earth pressure window: the fill, the wall and the surface load are
// read, formula 6.4.4 of GBJ7-89 gives Ka and Ea, and a step it cannot take
// is blamed on the input to change.

#include "codes/gbj7_89.hpp"
#include "core/form.hpp"

namespace zh {

class Form_tyl : public Form {
 public:
  static constexpr const char* kName = "Form_tyl";
  // The calculator's name as the launcher shows it.
  static constexpr const char* kTitle = "主动土压力";
  Form_tyl();

 private:
  void calculate();  // Command1
  void refuse(const gbj7_89::EarthPressureInput& in, const gbj7_89::EarthPressure& r) const;
};

}  // namespace zh

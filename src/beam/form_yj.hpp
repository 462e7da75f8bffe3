#pragma once
// Side (waist) bars of a deep beam: from the web height, the code area on each
// side face (0.1 % of the web), optionally raised to a third of the torsion
// longitudinal steel, the bars per side and their even diameter.

#include "core/form.hpp"
#include "core/sheet.hpp"

namespace zh {

class Form_yj : public Form {
 public:
  static constexpr const char* kName = "Form_yj";
  Form_yj();

 private:
  void calculate();
  void torsion_shown();
  Q torsion_area();
};

}  // namespace zh

#pragma once
// Side (waist) bars of a deep beam: from the web height, the code area on each
// side face (0.1 % of the web), optionally raised to a third of the torsion
// longitudinal steel, the bars per side and their even diameter.

#include "core/form.hpp"

namespace zh {

struct SideBarInput {
  double b = 0;               // beam width, mm
  double hw = 0;              // web height: effective depth less the slab, mm
  bool one_more_bar = false;  // spacing kept at 200 mm or less: one more bar per side
  bool torsion = false;       // the torsion longitudinal area is given
  double Ast = 0;             // torsion longitudinal area, mm2
};

struct SideBars {
  double n = 0;       // bars on one side
  double d = 0;       // their diameter, mm
  double A_code = 0;  // code area on one side, mm2, before the torsion increase
  double A_side = 0;  // area the bars are chosen for, mm2
};

// The bars for a web of at least 450 mm. A negative A_side (a negative width
// not lifted by the torsion steel) has no diameter: d is then not a number.
SideBars side_bars(const SideBarInput& in);

// The smallest even whole diameter not below d_req, except that exactly 24 gives 25.
double side_bar_diameter(double d_req);

class Form_yj : public Form {
 public:
  static constexpr const char* kName = "Form_yj";
  Form_yj();

 private:
  void calculate();
  void torsion_shown();
  double torsion_area() const;
};

}  // namespace zh

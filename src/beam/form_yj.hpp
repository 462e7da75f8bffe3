#pragma once
// Side (waist) bars of a deep beam: from the web height, the code area on each
// side face (0.1 % of the web), optionally raised to a third of the torsion
// longitudinal steel, the bars per side and their even diameter.

#include <string>

#include "core/form.hpp"
#include "core/sheet.hpp"

namespace zh {

class Form_yj : public Form {
 public:
  static constexpr const char* kName = "Form_yj";
  // The calculator's name as the launcher shows it.
  static constexpr const char* kTitle = "梁腰筋计算";
  Form_yj();

  // What the picture draws: the section of the last press that ran to its end.
  struct Sketch {
    bool drawn = false;                   // false before a press, and after one that stopped
    bool needed = false;                  // hw ≥ 450: the web has side bars
    double b = 0, h = 0, as = 0, hf = 0;  // mm, as read
    double hw = 0;                        // mm, the web height the press found
    double n = 0, d = 0;                  // bars on one side, and their diameter in mm
    std::string bars;                     // as their field shows them: "2D12"
    double As = 0;                        // mm2 on one side, as written
  };
  const Sketch& sketch() const { return sketch_; }

 private:
  void calculate();
  void torsion_shown();
  Q torsion_area();

  Sketch sketch_;
};

}  // namespace zh

#pragma once
// How many longitudinal bars of one diameter fit side by side in one layer.

#include "core/form.hpp"

namespace zh {

struct BarsPerLayer {
  double top = 0;     // 面: clear spacing 1.5 d between bars
  double bottom = 0;  // 底: clear spacing d between bars
};

// d bar diameter, b beam width, c cover on each side, all in mm; d must not be 0.
BarsPerLayer bars_per_layer(double d, double b, double c);

class Form_zjpl : public Form {
 public:
  static constexpr const char* kName = "Form_zjpl";
  Form_zjpl();

 private:
  void calculate();
};

}  // namespace zh

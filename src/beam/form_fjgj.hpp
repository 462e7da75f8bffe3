#pragma once
// Additional transverse reinforcement of a main beam where a secondary beam
// rests on it: stirrups on both sides of the load carry the share the person
// gives them, hanger bars bent up under the secondary beam carry the rest.

#include "core/form.hpp"

namespace zh {

class Form_fjgj : public Form {
 public:
  static constexpr const char* kName = "Form_fjgj";
  Form_fjgj();

 private:
  void calculate();
  double stirrup_design(double F_s, double d, double n_leg);  // returns F_gj
  void hanger_design(double R, double n_leg, double alpha);

  // The beam sizes the stirrup check reads, for the hanger check after it.
  double b_c_ = 0, h_m_ = 0;
  float h1_ = 0;  // main beam height less secondary beam height
};

}  // namespace zh

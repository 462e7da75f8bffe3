#pragma once
// Additional transverse reinforcement of a main beam where a secondary beam
// rests on it: stirrups on both sides of the load carry the share the person
// gives them, hanger bars bent up under the secondary beam carry the rest.

#include "core/form.hpp"
#include "core/sheet.hpp"

namespace zh {

class Form_fjgj : public Form {
 public:
  static constexpr const char* kName = "Form_fjgj";
  Form_fjgj();

 private:
  void calculate();
  Q stirrup_design(const Q& F_s, const Q& d, const Q& n_leg);  // returns F_gj
  void hanger_design(const Q& R, const Q& n_leg, const Q& alpha);

  // The beam sizes the stirrup check reads, for the hanger check after it.
  Q b_c_, h_m_;
  Q h1_;  // main beam height less secondary beam height, held in single precision
};

}  // namespace zh

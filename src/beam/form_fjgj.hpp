#pragma once
// Additional transverse reinforcement of a main beam where a secondary beam
// rests on it: stirrups on both sides of the load carry the share the person
// gives them, hanger bars bent up under the secondary beam carry the rest.

#include "core/form.hpp"

namespace zh {

struct AddedStirrups {
  double n_side = 0;  // stirrups on each side of the load
  double F_gj = 0;    // kN they carry, cut to 0.1 kN
};

// F_s kN given to the stirrups, d mm, n_leg legs, fyv N/mm2; d and n_leg not 0.
AddedStirrups added_stirrups(double F_s, double d, double n_leg, double fyv);

struct HangerBars {
  double d_req = 0;  // mm, the diameter the load needs
  double d_h = 0;    // mm, the size chosen (d_req itself past the largest size)
  double F_dj = 0;   // kN they carry, cut to 0.1 kN
};

// R kN left for the hangers, n_leg hanger bars (one per stirrup leg), fy
// N/mm2 and the sine of the bend angle; n_leg and sin_alpha not 0.
HangerBars hanger_bars(double R, double n_leg, double fy, double sin_alpha);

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

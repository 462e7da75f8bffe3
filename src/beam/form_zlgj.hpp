#pragma once
// Additional stirrups at the inner corner of a folded beam: the tension bars
// meeting at the corner pull outward, and stirrups on both sides of the corner
// must carry that pull.

#include "core/form.hpp"

namespace zh {

// The outward pull (N) at the corner: fy N/mm2 of the bars, A_free mm2 of
// the bars that end at the corner, A_anch mm2 of those carried on into the
// compression zone, theta half the folded-beam angle in radians.
double corner_pull(double fy, double A_free, double A_anch, double theta);

// Stirrups for Asv mm2 with n_leg legs of d mm, both sides together; the
// count is made even so both sides get the same. n_leg and d not 0.
double corner_stirrups(double Asv, double n_leg, double d);

// The length (mm) over which one side's stirrups are spread, from the
// inclined length L = hb / sin theta.
double spread_length(double L, double theta);

class Form_zlgj : public Form {
 public:
  static constexpr const char* kName = "Form_zlgj";
  Form_zlgj();

 private:
  void calculate();
};

}  // namespace zh

#pragma once
// Additional transverse reinforcement of a main beam where a secondary beam
// rests on it: stirrups on both sides of the load carry the share the person
// gives them, hanger bars bent up under the secondary beam carry the rest.

#include <optional>
#include <string>

#include "core/form.hpp"
#include "core/sheet.hpp"

namespace zh {

class Form_fjgj : public Form {
 public:
  static constexpr const char* kName = "Form_fjgj";
  Form_fjgj();

  // What the picture draws: the beams and the added bars of the last press
  // that ran to its end.
  struct Sketch {
    bool drawn = false;                // false before a press, and after one that stopped
    double F = 0;                      // kN, as read
    double b_c = 0, h_c = 0, h_m = 0;  // mm, as read; 0 where the sizes are not given
    double d = 0;                      // mm, the stirrups' diameter as read
    double per_side = 0;               // stirrups on each side of the load, as written
    std::string stirrups;              // as their field shows them: "3D8(I级2肢)"
    bool hangers = false;              // hanger bars were chosen
    double alpha = 0;                  // degrees, their bend as read
    double d_h = 0;                    // mm, their diameter as written
    std::string hanger_bars;           // as their field shows them: "2D12(II级)"
  };
  const Sketch& sketch() const { return sketch_; }

 private:
  void calculate();
  Q stirrup_design(const Q& F_s, const Q& d, const Q& n_leg);  // returns F_gj
  // The hangers for R, and the load they carry (none where R ≤ 0).
  std::optional<Q> hanger_design(const Q& R, const Q& n_leg, const Q& alpha);
  bool blank_sizes() const;  // the three beam sizes of the placement checks left empty

  // The beam sizes the stirrup check reads, for the hanger check after it.
  Q b_c_, h_m_;
  Q h1_;  // main beam height less secondary beam height, held in single precision
  Sketch sketch_;
};

}  // namespace zh

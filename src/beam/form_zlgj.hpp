#pragma once
// Additional stirrups at the inner corner of a folded beam: the tension bars
// meeting at the corner pull outward, and stirrups on both sides of the corner
// must carry that pull.

#include <string>

#include "core/form.hpp"

namespace zh {

class Form_zlgj : public Form {
 public:
  static constexpr const char* kName = "Form_zlgj";
  // The calculator's name as the launcher shows it.
  static constexpr const char* kTitle = "折梁附加箍筋";
  Form_zlgj();

  // What the picture draws: the corner of the last press that ran to its end.
  struct Sketch {
    bool drawn = false;                 // false before a press, and after one that stopped
    double hb = 0, alpha = 0;           // mm and degrees, as read
    double n_l = 0, d_l = 0, n_ly = 0;  // the tension bars, as read
    double d = 0;                       // mm, the stirrups' diameter as read
    double per_side = 0;                // stirrups on each side, as written
    std::string stirrups;               // as their field shows them: "6D8(I级2肢)"
    double spread = 0;                  // mm, the length one side's stirrups stand over
    double spacing = 0;                 // mm, as written
  };
  const Sketch& sketch() const { return sketch_; }

 private:
  void calculate();

  Sketch sketch_;
};

}  // namespace zh

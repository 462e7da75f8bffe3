#pragma once
// Bar selection for a rectangular beam: a required steel area becomes an
// arrangement of bars of one diameter in one, two or three layers, for the
// bottom and then for the top face, with the area provided and its ratio.

#include <string>

#include "core/form.hpp"
#include "core/sheet.hpp"

namespace zh {

class Form_gjpl : public Form {
 public:
  static constexpr const char* kName = "Form_gjpl";
  Form_gjpl();

  // What the picture draws: the section and both faces' bars of the last
  // press that ran to its end.
  struct Sketch {
    struct Face {
      int layers = 0;          // 1 to 3; 0 where three layers cannot hold the bars
      double n = 0;            // the bars placed
      double per_layer = 0;    // bars a full layer holds
      std::string bars;        // as its field shows them: "6D20(2/4)"; empty for none
      double As = 0, rho = 0;  // mm2 and percent, as written
    };
    bool drawn = false;                 // false before a press, and after one that stopped
    double d = 0, b = 0, h = 0, c = 0;  // mm, as the press read them
    Face top, bottom;
  };
  const Sketch& sketch() const { return sketch_; }

 private:
  // The fields of one face and how its layers are listed.
  struct Face {
    const char* bars;   // the arrangement text
    const char* area;   // the area provided, mm2
    const char* ratio;  // the ratio on b h, percent
    const char* side;   // the face as its symbols name it: "底", "面"
    // The bottom lists its partly filled upper layer first; the top lists its
    // full uppermost layers first.
    bool partial_first;
  };

  void calculate();
  void fits_in_height(const Q& bottom_layer, const Q& top_layer, const Q& c);
  void select(const Face& face, const Q& per_layer, Sketch::Face& drawn);
  std::string arrangement(const Face& face, double per_layer, int layers) const;

  // The press's values, shared by both faces like the working count n.
  Q d_, b_, h_, c_, As_;
  Q n_;
  std::string D_;  // the diameter as typed, printed verbatim
  Sketch sketch_;
};

}  // namespace zh

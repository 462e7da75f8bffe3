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
  void select(const Face& face, const Q& per_layer);
  std::string arrangement(const Face& face, double per_layer, int layers) const;

  // The press's values, shared by both faces like the working count n.
  Q d_, b_, h_, As_;
  Q n_;
  std::string D_;  // the diameter as typed, printed verbatim
};

}  // namespace zh

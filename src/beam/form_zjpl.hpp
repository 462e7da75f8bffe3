#pragma once
// How many longitudinal bars of one diameter fit side by side in one layer.

#include "core/form.hpp"

namespace zh {

class Form_zjpl : public Form {
 public:
  static constexpr const char* kName = "Form_zjpl";
  // The calculator's name as the launcher shows it.
  static constexpr const char* kTitle = "梁纵筋排列";
  Form_zjpl();

  // What the picture draws: the section of the last press that ran to its end.
  struct Sketch {
    bool drawn = false;          // false before a press, and after one that stopped
    double d = 0, b = 0, c = 0;  // mm, as the press read them
    double top = 0, bottom = 0;  // bars a layer holds, as written
  };
  const Sketch& sketch() const { return sketch_; }

 private:
  void calculate();

  Sketch sketch_;
};

}  // namespace zh

#pragma once
// Maximum crack width of a reinforced-concrete flexural member of rectangular
// or I section, by the older concrete code:
// w = αcr ψ (σs / Es) (2.7 c + 0.1 d / ρte) ν, shown beside a note of the
// permissible widths by environment. Only flexural members are computed.

#include <string>

#include "service/tension_side.hpp"

namespace zh {

class Form_lf : public ServiceForm {
 public:
  static constexpr const char* kName = "Form_lf";
  Form_lf();

  // The note of permissible crack widths written after every computation,
  // lines joined by CR LF and none after the last.
  static std::string permissible_widths();

  // What the picture draws: the section, its bars and the crack width
  // against the permissible widths of the note, of the last press that ran
  // to its end. Lengths in mm, as the press read them.
  struct Sketch {
    bool drawn = false;     // false before a press, and after one that stopped
    double b = 0, h = 0;    // web
    double bf = 0, hf = 0;  // tension flange; 0, 0 for none
    double c = 0;           // cover, as typed
    double a = 0;           // the bars' centroid from the tension face
    double d = 0, n = 0;
    bool two_rows = false;  // 双排: rows 40 mm apart in the clear
    double w = 0;           // as written
    std::string w_text;     // as the result shows it: ".275"
    double limits[3] = {};  // the permissible widths of the note, least first
    bool within[3] = {};    // the width within each, as the sheet judges it
  };
  const Sketch& sketch() const { return sketch_; }

 private:
  void declare_inputs();
  void declare_results();
  void calculate();  // Command1
  Q bar_centroid(bool two_rows, const Q& d);

  Sketch sketch_;
};

}  // namespace zh

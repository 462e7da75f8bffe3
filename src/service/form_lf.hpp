#pragma once
// Maximum crack width of a reinforced-concrete flexural member of rectangular
// or I section, by the older concrete code:
// w = αcr ψ (σs / Es) (2.7 c + 0.1 d / ρte) ν, shown beside a note of the
// permissible widths by environment. Only flexural members are computed.

#include <string>
#include <vector>

#include "service/service_form.hpp"

namespace zh {

class Form_lf : public ServiceForm {
 public:
  static constexpr const char* kName = "Form_lf";
  // The calculator's name as the launcher shows it.
  static constexpr const char* kTitle = "裂缝验算";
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
    // How many of them the edition computed to has: the current one checks
    // the width against the one limit of the environment chosen, "w_lim".
    std::size_t limits_shown = 3;
    std::string limit_symbol = "[w]";
  };
  const Sketch& sketch() const { return sketch_; }
  std::vector<Renamed> renamed_symbols() const override;

  // The note of the crack width limits of the code in force, written after
  // every computation to it.
  static std::string current_limits();

 private:
  void declare_inputs();
  void declare_results();
  void calculate();  // Command1
  Q bar_centroid(bool two_rows, const Q& d);
  void bars_within(const Q& c, const Q& d, const Q& h) const;
  // The code edition in force (cmb_edition): its controls, and the press.
  void edition_changed();
  void calculate_current();
  Q bar_centroid_current(bool two_rows, const Q& c, const Q& d);
  // The sketch of a press that ran to its end.
  void keep_sketch(const Q& b, const Q& h, const Q& bf, const Q& hf, const Q& c, const Q& a,
                   const Q& d, const Q& n, bool two_rows, double w_shown);

  Sketch sketch_;
};

}  // namespace zh

#pragma once
// A rectangular beam with a circular opening in its web: the section beside
// the opening is checked, then the opening's size decides between no bars,
// fixed detailing bars and calculated ones (vertical stirrups over a zone C
// on each side, inclined bars at 45 degrees, chord stirrups and chord bars),
// and its position and size are checked for the region of the span.

#include "core/form.hpp"

namespace zh {

// The beam and the opening as the window reads them; lengths in mm, V in kN,
// strengths in N/mm2.
struct Opening {
  double h = 0, b = 0, c = 0, h0 = 0;  // height, width, cover, h - c
  double hc = 0, hc0 = 0;              // compression chord, hc - c
  double d0 = 0, V = 0, lambda = 0;    // diameter, shear at its centre, shear span ratio
  double fc = 0;
};

// The reinforcement of one side of the opening, before the chord stirrups.
struct OpeningBars {
  double Vc = 0;  // N, the concrete's share of the perforated section
  double Av = 0;  // mm2, vertical stirrups
  double C = 0;   // mm, the zone they stand in, from the opening's centre
  double Ad = 0;  // mm2, inclined bars
};

// h and lambda + 1.5 not 0; fy_d not 0.
OpeningBars opening_bars(const Opening& o, double fyv, double fy_d);

// Chord stirrups Asv (mm2) at spacing s_c (mm) for the chord shear 0.8 V;
// hc0 and fyv not 0.
double chord_stirrups(const Opening& o, const OpeningBars& bars, double s_c, double fyv,
                      double fy_d);

class Form_kkl : public Form {
 public:
  static constexpr const char* kName = "Form_kkl";
  Form_kkl();

 private:
  void declare_inputs();
  void declare_results();
  void calculate();
  void read_inputs();
  double shear_span_ratio() const;
  // Section check and choice of case: true when the bars are to be
  // calculated, false when a message or the detailing texts end the press.
  bool jmys();
  void jsgj();  // the reinforcement calculation
  void position_check();

  Opening o_;
  float s_c_ = 0;   // mm, chord stirrup spacing
  double fyv_ = 0;  // stirrups
  float fy_d_ = 0;  // inclined bars
};

}  // namespace zh

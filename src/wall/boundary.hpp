#pragma once
// The confined boundary element at the end of a shear wall in the bottom
// strengthened region: the lengths of the zone, the stirrup cores and the leg
// sums of the volumetric stirrup ratio, for the four shapes of wall end.
// Lengths in mm, strengths in N/mm2, ratios as fractions.

#include <string>

namespace zh {

enum class WallEnd { Rectangular = 1, Tee = 2, Corner = 3, EndColumn = 4 };

struct SeismicRow {
  double klc_rectangular;         // confined length over wall length, plain end
  double klc_flanged;             // the same for flanged ends and end columns
  double rho_v1_min, rho_v2_min;  // least volumetric ratios, first and second segment
  double rho_l_min;               // least longitudinal ratio of the first segment
};

// The tables by list index; -1 (a list still at its opening text) is C40,
// 二级 and the plain end.
double concrete_fc(int index);
const SeismicRow& seismic_row(int index);
WallEnd wall_end(int index);

// What one press reads.
struct WallInputs {
  WallEnd type = WallEnd::Rectangular;
  double fc = 0;
  SeismicRow seismic{};
  double bw = 0, bf = 0, hw = 0;  // wall and flange thickness, wall length
  double dl = 0;                  // longitudinal bars of the first segment
  double dv = 0, sv = 0;          // stirrup diameter and spacing
  double bc = 0;                  // end column along the wall
};

struct Stirrups {
  double fyv;     // 300 from 12 mm on (grade II), else 210
  double Asv1;    // one leg
  double rho_v1;  // required, first segment (characteristic value 0.2)
  double rho_v2;  // required, second segment (0.1)
};
Stirrups stirrups(const WallInputs& in);

// The zone and its stirrup cores; a quantity a shape does not have stays 0.
// Each core allows 25 mm of cover and the stirrup diameter.
struct WallZone {
  double l1 = 0;                          // first segment along the web, from the wall end
  double lc = 0;                          // confined length along the web
  double l1f = 0;                         // first segment in the flange (end column: across it)
  double lcf = 0;                         // confined length of the flange
  double bcor = 0, l1cor = 0, l2cor = 0;  // web core: width, first and second segment length
  double bfcor = 0, lfcor = 0;            // flange core: width and length
  double Acor = 0;                        // core area the first-segment legs enclose
};
WallZone wall_zone(const WallInputs& in);

// The legs' total length of a set of stirrups with the searched counts; the
// provided volumetric ratio is that length times Asv1 over the spacing times
// the core area the legs enclose.
double rectangular_legs(const WallZone& z, double nL);        // first segment: nL along, 2 across
double rectangular_second_legs(const WallZone& z, double n);  // second segment: n along, 2 across
double tee_legs(const WallZone& z, double bf, double nf);
double corner_legs(const WallZone& z, double nw, double nf);

// What the window's sketch draws: the wall end of the last press that
// reached its lengths, and the legs and bars the latest press found.
struct WallEndSketch {
  // A press has got as far as the lengths, and none since was stopped by a guard.
  bool drawn = false;
  WallEnd type = WallEnd::Rectangular;
  double bw = 0, bf = 0, bc = 0, dv = 0;        // as the press read them
  double l1 = 0, lc = 0, l1f = 0, lcf = 0;      // the zone's lengths, as shown
  double nw = -1, nf = -1, nwa = -1, nfa = -1;  // leg counts; negative where none is shown
  double bars = 0;                              // least bars of the first segment
  std::string bars_text;                        // as their field shows them: "6D20", "14", ""
};

// The least count of legs along an added length x (x > 0) of core width
// `core` that, with two closing legs across it, exceeds rho_v2 (before the
// window drops a count that is not positive).
double added_legs(double sv, double core, double x, double rho_v2, double Asv1);

}  // namespace zh

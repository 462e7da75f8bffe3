#pragma once
// The confined boundary element at the end of a shear wall in the bottom
// strengthened region: the lengths of the zone, the stirrup cores and the leg
// sums of the volumetric stirrup ratio, for the four shapes of wall end.
// Lengths in mm, strengths in N/mm2, ratios as fractions.

#include <string>
#include <string_view>

#include "core/sheet.hpp"

namespace zh {

enum class WallEnd { Rectangular = 1, Tee = 2, Corner = 3, EndColumn = 4 };

// The wall end by list index; -1 (a list still at its opening text) is the
// plain end.
WallEnd wall_end(int index);

// What one press reads.
struct WallInputs {
  WallEnd type = WallEnd::Rectangular;
  // The concrete and the seismic grade as the codes' tables name them, and
  // as the sheet names the lists' choices ("抗震等级为“二级”").
  std::string_view concrete, grade;
  std::string chosen_concrete, chosen_grade;
  Q bw, bf, hw;  // wall and flange thickness, wall length
  Q dl;          // longitudinal bars of the first segment
  Q dv, sv;      // stirrup diameter and spacing
  Q bc;          // end column along the wall
};

// Each function records its quantities in the sheet as it computes them.
struct Stirrups {
  Q fyv;  // 300 from 12 mm on (grade II), else 210
  Q fc;
  Q Asv1;    // one leg
  Q rho_v1;  // required, first segment (characteristic value 0.2)
  Q rho_v2;  // required, second segment (0.1)
};
Stirrups stirrups(Sheet& sh, const WallInputs& in);

// The zone and its stirrup cores; a quantity a shape does not have stays 0.
// Each core allows 25 mm of cover and the stirrup diameter.
struct WallZone {
  Q l1;                  // first segment along the web, from the wall end
  Q lc;                  // confined length along the web
  Q l1f;                 // first segment in the flange (end column: across it)
  Q lcf;                 // confined length of the flange
  Q bcor, l1cor, l2cor;  // web core: width, first and second segment length
  Q bfcor, lfcor;        // flange core: width and length
  Q Acor;                // core area the first-segment legs enclose
};
WallZone wall_zone(Sheet& sh, const WallInputs& in);
// The same values as plain numbers: a leg search tries count after count and
// records none of its tries.
WallZone bare(const WallZone& z);
inline Q bare(const Q& q) {
  return Q(q.v());
}

// The legs' total length of a set of stirrups with the searched counts; the
// provided volumetric ratio is that length times Asv1 over the spacing times
// the core area the legs enclose.
Q rectangular_legs(const WallZone& z, const Q& nL);        // first segment: nL along, 2 across
Q rectangular_second_legs(const WallZone& z, const Q& n);  // second segment: n along, 2 across
Q tee_legs(const WallZone& z, const Q& bf, const Q& nf);
Q corner_legs(const WallZone& z, const Q& nw, const Q& nf);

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
// window drops a count that is not positive). Not recorded: the window names
// the count for its side.
Q added_legs(const Q& sv, const Q& core, const Q& x, const Q& rho_v2, const Q& Asv1);

}  // namespace zh

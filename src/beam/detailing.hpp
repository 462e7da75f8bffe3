#pragma once
// The beam detailing formulas the seven beam windows compute with: bars in a
// layer and their selection for an area, side bars, stirrups along the beam,
// added stirrups and hangers at a concentrated load, the stirrups of a folded
// beam and the reinforcement round a web opening. Functions over quantities
// the windows have read, each recording its lines in the window's calculation
// sheet as it computes them; the windows guard the divisors named here before
// they call, and write the texts. Lengths in mm, areas in mm2, strengths in
// N/mm2, forces in kN unless a field says otherwise.

#include <string>
#include <string_view>

#include "core/sheet.hpp"

namespace zh {

// Stirrups as the results name them: "3D8(I级2肢)" is three stirrups of 8 mm,
// grade I, two legs. Diameter, grade and legs are the lists' texts as they stand.
inline std::string stirrup_group(const std::string& count, const std::string& d,
                                 const std::string& grade, const std::string& legs) {
  return count + "D" + d + "(" + grade + legs + "肢)";
}

// ---- longitudinal bars ----------------------------------------------------------

// Why no bar fits a beam b wide with cover c on each side (b - 2c <= 0), for
// the stop that names the width: "梁宽度 b = 20 mm 容不下两侧各 25 mm 的保护层".
std::string no_room_for_covers(double b, double c);

struct BarsPerLayer {
  Q top;     // m_面: clear spacing 1.5 d between bars
  Q bottom;  // m_底: clear spacing d between bars
};

// Bars of diameter d side by side in one layer of a beam b wide with cover c
// on each side; d not 0.
BarsPerLayer bars_per_layer(Sheet& s, const Q& d, const Q& b, const Q& c);

// The bars of diameter d for an area A: one more than the whole part, so an
// area of exactly k bars gets k + 1. d squared not 0. Not recorded: the
// caller names the count.
Q bar_count(const Q& A, const Q& d);

struct LayeredBars {
  int layers = 0;  // 1 to 3; 0 when three layers cannot hold the bars
  Q n;             // the count, recounted for the enlarged area of more layers
};

// Places n bars in layers of per_layer on the face named `face` ("底", "面"):
// two layers enlarge the area As by 1.05 and three by 1.1, and the count is
// taken again for that area (the line n_face); a third layer never holds a
// single bar. Past three layers n stays as it is.
LayeredBars layered_bars(Sheet& s, const Q& n, const Q& As, const Q& d, const Q& per_layer,
                         const std::string& face);

// The area n bars of diameter d provide, cut to whole mm2 (not recorded).
Q bars_area(const Q& n, const Q& d);

// The ratio of an area to the gross section b h in percent, cut to 0.1 %
// (not recorded).
Q gross_ratio(const Q& A, const Q& b, const Q& h);

// ---- side (waist) bars ----------------------------------------------------------

struct SideBarInput {
  Q b;                        // beam width, mm
  Q hw;                       // web height: effective depth less the slab, mm
  bool one_more_bar = false;  // spacing kept at 200 mm or less: one more bar per side
  bool torsion = false;       // the torsion longitudinal area is given
  Q Ast;                      // torsion longitudinal area, mm2
};

struct SideBars {
  Q n;       // bars on one side
  Q d;       // their diameter, mm
  Q A_code;  // code area on one side, mm2, before the torsion increase
  Q A_side;  // area the bars are chosen for, mm2
};

// The bars for a web of at least 450 mm. A negative A_side (a negative width
// not lifted by the torsion steel) has no diameter: d is then left out.
SideBars side_bars(Sheet& s, const SideBarInput& in);

// The smallest even whole diameter not below d_req, except that exactly 24 gives 25.
Q side_bar_diameter(Sheet& s, const Q& d_req);

// ---- stirrups along the beam ----------------------------------------------------

// What a seismic grade asks of the stirrups, by the grade each code table
// names it: the least diameter and the largest leg spacing of the beam
// ends, and the least ratio along the beam (特一级 takes 一级's diameter and
// leg spacing).
struct StirrupGrade {
  std::string_view d_min = "一级";
  std::string_view s_leg_max = "一级";
  std::string_view k = "特一级";
};

// The least stirrup ratio k ft / fyv of a grade, in percent; fyv not 0.
Q least_stirrup_ratio(Sheet& s, const StirrupGrade& g, const Q& ft, const Q& fyv);

// One leg's share of a (mm2 within one spacing) over 0.785, the square of
// the diameter it needs; negative for a negative area or leg count. Not
// recorded: the caller names it for its zone.
Q leg_share(const Q& a, const Q& n_leg);

// The bar for that share: its square root plus 1 mm, cut to whole, and an
// odd one raised to the next even diameter. share not negative. Not recorded.
Q stirrup_diameter(const Q& share);

// ---- at a concentrated load -----------------------------------------------------

struct AddedStirrups {
  Q n_side;  // stirrups on each side of the load
  Q F_gj;    // kN they carry, cut to 0.1 kN
};

// F_s kN given to the stirrups, d mm, n_leg legs, fyv N/mm2; d and n_leg not 0.
AddedStirrups added_stirrups(Sheet& s, const Q& F_s, const Q& d, const Q& n_leg, const Q& fyv);

// The stirrups that fit on one side of the load: 50 mm clear plus a diameter
// each, within the secondary beam's width b_c and the height difference h1,
// less 25 mm. d + 50 not 0.
Q stirrups_that_fit(Sheet& s, const Q& b_c, const Q& h1, const Q& d);

struct HangerBars {
  Q d_req;  // mm, the diameter the load needs
  Q d_h;    // mm, the size chosen (d_req itself past the largest size)
  Q F_dj;   // kN they carry, cut to 0.1 kN
};

// R kN left for the hangers, n_leg hanger bars (one per stirrup leg), fy
// N/mm2 and the sine of the bend angle; n_leg and sin_alpha not 0.
HangerBars hanger_bars(Sheet& s, const Q& R, const Q& n_leg, const Q& fy, const Q& sin_alpha);

// How high the hangers' inclined legs reach over the secondary beam's width
// b_c and the height difference h1, plus 100 mm: at least the main beam's
// height for the hangers to fit.
Q hanger_reach(Sheet& s, const Q& b_c, const Q& h1, const Q& radians);

// ---- a folded beam --------------------------------------------------------------

// The outward pull (N) at the corner: fy N/mm2 of the bars, A_free mm2 of
// the bars that end at the corner, A_anch mm2 of those carried on into the
// compression zone, theta half the folded-beam angle in radians.
Q corner_pull(Sheet& s, const Q& fy, const Q& A_free, const Q& A_anch, const Q& theta);

// Stirrups for Asv mm2 with n_leg legs of d mm, both sides together; the
// count is made even so both sides get the same. n_leg and d not 0.
Q corner_stirrups(Sheet& s, const Q& Asv, const Q& n_leg, const Q& d);

// The length (mm) over which one side's stirrups are spread, from the
// inclined length L = hb / sin theta.
Q spread_length(Sheet& s, const Q& L, const Q& theta);

// ---- a circular web opening -----------------------------------------------------

// The beam and the opening as the window reads them; lengths in mm, V in kN,
// strengths in N/mm2.
struct Opening {
  Q h, b, c, h0;    // height, width, cover, h - c
  Q hc, hc0;        // compression chord, hc - c
  Q d0, V, lambda;  // diameter, shear at its centre, shear span ratio
  Q fc;
};

// V / (fc b (h0 - d0)) with V in kN, cut to two decimals: above 0.25 the
// section is too small for the opening. b and h0 - d0 not 0.
Q opening_shear_ratio(Sheet& s, const Opening& o);

// The reinforcement of one side of the opening, before the chord stirrups.
struct OpeningBars {
  Q Vc;  // N, the concrete's share of the perforated section
  Q Av;  // mm2, vertical stirrups
  Q C;   // mm, the zone they stand in, from the opening's centre
  Q Ad;  // mm2, inclined bars
};

// h and lambda + 1.5 not 0; fy_d not 0.
OpeningBars opening_bars(Sheet& s, const Opening& o, const Q& fyv, const Q& fy_d);

// Chord stirrups Asv (mm2) at spacing s_c (mm) for the chord shear 0.8 V;
// hc0 and fyv not 0.
Q chord_stirrups(Sheet& s, const Opening& o, const OpeningBars& bars, const Q& s_c, const Q& fyv,
                 const Q& fy_d);

}  // namespace zh

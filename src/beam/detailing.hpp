#pragma once
// The beam detailing formulas the seven beam windows compute with: bars in a
// layer and their selection for an area, side bars, stirrups along the beam,
// added stirrups and hangers at a concentrated load, the stirrups of a folded
// beam and the reinforcement round a web opening. Plain functions over
// numbers the windows have read; the windows guard the divisors named here
// before they call, and write the texts. Lengths in mm, areas in mm2,
// strengths in N/mm2, forces in kN unless a field says otherwise.

#include <string>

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
  double top = 0;     // 面: clear spacing 1.5 d between bars
  double bottom = 0;  // 底: clear spacing d between bars
};

// Bars of diameter d side by side in one layer of a beam b wide with cover c
// on each side; d not 0.
BarsPerLayer bars_per_layer(double d, double b, double c);

// The bars of diameter d for an area A: one more than the whole part, so an
// area of exactly k bars gets k + 1. d squared not 0.
double bar_count(double A, double d);

struct LayeredBars {
  int layers = 0;  // 1 to 3; 0 when three layers cannot hold the bars
  double n = 0;    // the count, recounted for the enlarged area of more layers
};

// Places n bars in layers of per_layer: two layers enlarge the area As by
// 1.05 and three by 1.1, and the count is taken again for that area; a third
// layer never holds a single bar. Past three layers n stays as it is.
LayeredBars layered_bars(double n, double As, double d, double per_layer);

// The area n bars of diameter d provide, cut to whole mm2.
double bars_area(double n, double d);

// The ratio of an area to the gross section b h in percent, cut to 0.1 %.
double gross_ratio(double A, double b, double h);

// ---- side (waist) bars ----------------------------------------------------------

struct SideBarInput {
  double b = 0;               // beam width, mm
  double hw = 0;              // web height: effective depth less the slab, mm
  bool one_more_bar = false;  // spacing kept at 200 mm or less: one more bar per side
  bool torsion = false;       // the torsion longitudinal area is given
  double Ast = 0;             // torsion longitudinal area, mm2
};

struct SideBars {
  double n = 0;       // bars on one side
  double d = 0;       // their diameter, mm
  double A_code = 0;  // code area on one side, mm2, before the torsion increase
  double A_side = 0;  // area the bars are chosen for, mm2
};

// The bars for a web of at least 450 mm. A negative A_side (a negative width
// not lifted by the torsion steel) has no diameter: d is then not a number.
SideBars side_bars(const SideBarInput& in);

// The smallest even whole diameter not below d_req, except that exactly 24 gives 25.
double side_bar_diameter(double d_req);

// ---- stirrups along the beam ----------------------------------------------------

// What a seismic grade asks of the stirrups.
struct StirrupGrade {
  double d_min = 0;      // smallest diameter, mm
  double s_leg_max = 0;  // largest distance between legs, mm
  double k = 0;          // minimum ratio k ft / fyv
};

// The least stirrup ratio k ft / fyv of a grade, in percent; fyv not 0.
double least_stirrup_ratio(const StirrupGrade& g, double ft, double fyv);

// One leg's share of a (mm2 within one spacing) over 0.785, the square of
// the diameter it needs; negative for a negative area or leg count.
double leg_share(double a, double n_leg);

// The bar for that share: its square root plus 1 mm, cut to whole, and an
// odd one raised to the next even diameter. share not negative.
double stirrup_diameter(double share);

// ---- at a concentrated load -----------------------------------------------------

// The share of F the stirrups take (kN), by the share list's item: "100kN",
// "10% F" … "50% F", "100%F"; a list still at its opening text is 100 kN.
double stirrup_share(int index, double F);

struct AddedStirrups {
  double n_side = 0;  // stirrups on each side of the load
  double F_gj = 0;    // kN they carry, cut to 0.1 kN
};

// F_s kN given to the stirrups, d mm, n_leg legs, fyv N/mm2; d and n_leg not 0.
AddedStirrups added_stirrups(double F_s, double d, double n_leg, double fyv);

// The stirrups that fit on one side of the load: 50 mm clear plus a diameter
// each, within the secondary beam's width b_c and the height difference h1,
// less 25 mm. d + 50 not 0.
double stirrups_that_fit(double b_c, double h1, double d);

struct HangerBars {
  double d_req = 0;  // mm, the diameter the load needs
  double d_h = 0;    // mm, the size chosen (d_req itself past the largest size)
  double F_dj = 0;   // kN they carry, cut to 0.1 kN
};

// R kN left for the hangers, n_leg hanger bars (one per stirrup leg), fy
// N/mm2 and the sine of the bend angle; n_leg and sin_alpha not 0.
HangerBars hanger_bars(double R, double n_leg, double fy, double sin_alpha);

// How high the hangers' inclined legs reach over the secondary beam's width
// b_c and the height difference h1, plus 100 mm: at least the main beam's
// height for the hangers to fit.
double hanger_reach(double b_c, double h1, double radians);

// ---- a folded beam --------------------------------------------------------------

// The outward pull (N) at the corner: fy N/mm2 of the bars, A_free mm2 of
// the bars that end at the corner, A_anch mm2 of those carried on into the
// compression zone, theta half the folded-beam angle in radians.
double corner_pull(double fy, double A_free, double A_anch, double theta);

// Stirrups for Asv mm2 with n_leg legs of d mm, both sides together; the
// count is made even so both sides get the same. n_leg and d not 0.
double corner_stirrups(double Asv, double n_leg, double d);

// The length (mm) over which one side's stirrups are spread, from the
// inclined length L = hb / sin theta.
double spread_length(double L, double theta);

// ---- a circular web opening -----------------------------------------------------

// The beam and the opening as the window reads them; lengths in mm, V in kN,
// strengths in N/mm2.
struct Opening {
  double h = 0, b = 0, c = 0, h0 = 0;  // height, width, cover, h - c
  double hc = 0, hc0 = 0;              // compression chord, hc - c
  double d0 = 0, V = 0, lambda = 0;    // diameter, shear at its centre, shear span ratio
  double fc = 0;
};

// V / (fc b (h0 - d0)) with V in kN, cut to two decimals: above 0.25 the
// section is too small for the opening. b and h0 - d0 not 0.
double opening_shear_ratio(const Opening& o);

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

}  // namespace zh

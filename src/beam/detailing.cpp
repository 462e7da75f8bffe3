#include "beam/detailing.hpp"

#include <cmath>

#include "core/numeric.hpp"

namespace zh {
namespace {

// Hanger diameters on offer (mm), smallest first.
constexpr double kHangerSizes[] = {12, 14, 16, 18, 20, 22, 25, 28, 32, 36};

}  // namespace

// ---- longitudinal bars ----------------------------------------------------------

std::string no_room_for_covers(double b, double c) {
  return "梁宽度 b = " + text(b) + " mm 容不下两侧各 " + text(c) + " mm 的保护层";
}

// n bars and n - 1 clear gaps s fit in b - 2c when n <= (b - 2c + s) / (d + s);
// a row that fits exactly counts. The sums are divided in this order on purpose:
// first by 2 (or 2.5), then by d.
BarsPerLayer bars_per_layer(double d, double b, double c) {
  return {.top = whole((b - 2 * c + 1.5 * d) / 2.5 / d), .bottom = whole((b - 2 * c + d) / 2 / d)};
}

double bar_count(double A, double d) {
  return whole((A / 0.785) / (d * d)) + 1;
}

LayeredBars layered_bars(double n, double As, double d, double per_layer) {
  if (n <= per_layer) return {1, n};
  if (n <= 2 * per_layer) return {2, bar_count(As * 1.05, d)};
  if (n <= 2 * per_layer + whole(per_layer / 2)) {
    double n3 = bar_count(As * 1.1, d);
    if (n3 - 2 * per_layer == 1) n3 = n3 + 1;
    return {3, n3};
  }
  return {0, n};
}

double bars_area(double n, double d) {
  return whole((n * 0.785) * (d * d));
}

double gross_ratio(double A, double b, double h) {
  return whole(((A / b) / h) * 1000) / 10;
}

// ---- side (waist) bars ----------------------------------------------------------

double side_bar_diameter(double d_req) {
  if (d_req / 2 == whole(d_req / 2)) return d_req == 24 ? 25 : d_req;
  const double d = whole(d_req + 1);
  return d / 2 == whole(d / 2) ? d : d + 1;
}

SideBars side_bars(const SideBarInput& in) {
  SideBars out;
  out.A_side = ((0.1 * in.b) * in.hw) / 100;
  out.A_code = out.A_side;
  // One bar for the first 450 mm of web, one more for every further 200 mm.
  out.n = whole((in.hw - 450) / 200) + (in.one_more_bar ? 2 : 1);
  // The side bars take at least a third of the torsion longitudinal steel.
  if (in.torsion && out.A_side <= in.Ast / 3) out.A_side = in.Ast / 3;
  out.d = side_bar_diameter(std::pow((out.A_side / out.n) / 0.785, 0.5));
  return out;
}

// ---- stirrups along the beam ----------------------------------------------------

double least_stirrup_ratio(const StirrupGrade& g, double ft, double fyv) {
  return 100 * ((g.k * ft) / fyv);
}

double leg_share(double a, double n_leg) {
  return (a / n_leg) / 0.785;
}

double stirrup_diameter(double share) {
  return 2 * whole(whole(std::sqrt(share) + 1) / 2 + 0.5);
}

// ---- at a concentrated load -----------------------------------------------------

double stirrup_share(int index, double F) {
  constexpr double kPart[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5};
  if (index <= 0) return 100;
  if (index == 6) return F;
  return F * kPart[index];
}

// The stirrups are shared equally by the two sides; the count is one more
// than the whole part, so an exact fit still gets one stirrup more.
AddedStirrups added_stirrups(double F_s, double d, double n_leg, double fyv) {
  const double As = F_s * 1000 / fyv;
  const double n_side = whole(As / 0.785 / d / d / n_leg / 2 + 1);
  return {.n_side = n_side, .F_gj = whole(n_side * 2 * 0.785 * n_leg * (d * d) * fyv / 100) / 10};
}

double stirrups_that_fit(double b_c, double h1, double d) {
  return whole((b_c + h1 - 25) / (d + 50));
}

// Each hanger bar has two inclined legs; the first size strictly larger than
// the need is taken, and a need of 36 mm or more is used as it is.
HangerBars hanger_bars(double R, double n_leg, double fy, double sin_alpha) {
  const double Asb = 1000 * R / fy / sin_alpha / 2;
  HangerBars h;
  h.d_req = std::sqrt(std::abs(Asb / 0.785 / n_leg));
  h.d_h = h.d_req;
  for (const double size : kHangerSizes) {
    if (size > h.d_req) {
      h.d_h = size;
      break;
    }
  }
  h.F_dj = whole(2 * n_leg * 0.785 * fy * (h.d_h * h.d_h) * sin_alpha / 100) / 10;
  return h;
}

double hanger_reach(double b_c, double h1, double radians) {
  return 100 + std::tan(radians) * (b_c + h1);
}

// ---- a folded beam --------------------------------------------------------------

// The bars ending at the corner count twice at full strength (two bar forces
// meet there), those carried on into the compression zone at 0.7.
double corner_pull(double fy, double A_free, double A_anch, double theta) {
  return 2 * fy * A_free * std::cos(theta) + 0.7 * fy * A_anch * std::cos(theta);
}

double corner_stirrups(double Asv, double n_leg, double d) {
  double n = whole(Asv / n_leg / 0.785 / (d * d) + 1);
  if (n / 2 - whole(n / 2) == 0.5) n = n + 1;
  return n;
}

// Equal to (hb / 2)(tan(3 alpha / 8) - cos(alpha / 2)), but computed this way:
// with the defaults it comes out just under 150 (149.99998…), and the
// spacing is cut from it.
double spread_length(double L, double theta) {
  return (L * std::tan(0.75 * theta) / 2 - L / 2 * std::cos(theta)) * std::sin(theta);
}

// ---- a circular web opening -----------------------------------------------------

double opening_shear_ratio(const Opening& o) {
  return whole(100000 * (o.V / (o.b * (o.h0 - o.d0) * o.fc))) / 100;
}

// The concrete takes its share of the section less 1.61 d0 / h; each side of
// the opening takes half of the rest, its inclined bars twice the vertical
// stirrups' share resolved at 45 degrees (sin 45 taken with pi as 3.14159).
OpeningBars opening_bars(const Opening& o, double fyv, double fy_d) {
  OpeningBars r;
  r.Vc = (1 - 1.61 * o.d0 / o.h) * (0.2 * o.b * o.h0 * o.fc) / (o.lambda + 1.5);
  const double Vs = (o.V * 1000 - r.Vc) / 2;
  r.Av = Vs / (fyv + 2 * fyv * std::sin(45 * 3.14159 / 180));
  r.C = o.d0 / 2 + o.hc;
  r.Ad = 2 * fyv * r.Av / fy_d;
  return r;
}

// The chord shear 0.8 V less the chord's concrete and the inclined bars'
// vertical part (sin 45 here taken with pi as 3.1415926).
double chord_stirrups(const Opening& o, const OpeningBars& bars, double s_c, double fyv,
                      double fy_d) {
  const double V_chord = 0.8 * o.V;
  const double rest =
      V_chord * 1000 - 0.1 * o.b * o.hc0 * o.fc - bars.Ad * fy_d * std::sin(45.0 / 180 * 3.1415926);
  return s_c * (rest / 1.25 / o.hc0) / fyv;
}

}  // namespace zh

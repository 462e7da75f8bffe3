#include "wall/boundary.hpp"

#include <cstddef>

#include "core/numeric.hpp"
#include "core/table.hpp"

namespace zh {
namespace {

// fc by concrete grade, C10 to C50.
constexpr double kConcrete[] = {5, 7.2, 9.6, 11.9, 14.3, 16.7, 19.1, 21.1, 23.1};
constexpr std::size_t kC40 = 6;

// 一级(9度), 一级(8度), 二级.
constexpr SeismicRow kSeismic[] = {
    {0.25, 0.20, 0.008, 0.008, 0.012},
    {0.20, 0.15, 0.008, 0.008, 0.012},
    {0.20, 0.15, 0.006, 0.006, 0.010},
};
constexpr std::size_t kGradeTwo = 2;

// lc is the largest of klc hw, 1.5 bw, 450 and, where the first segment has
// its own length, l1; raised in this order.
double confined_length(double klc, double hw, double bw, const double* l1) {
  double lc = klc * hw;
  if (lc < 1.5 * bw) lc = 1.5 * bw;
  if (lc < 450) lc = 450;
  if (l1 && lc < *l1) lc = *l1;
  return lc;
}

// Core width across a wall of thickness t: cover and stirrup on both faces.
double core_width(double t, double dv) {
  return t - 2 * (dv + 25);
}

void rectangular(const WallInputs& in, WallZone& z) {
  z.lc = confined_length(in.seismic.klc_rectangular, in.hw, in.bw, nullptr);
  z.l1 = in.bw;
  if (in.bw <= 400) z.l1 = 400;
  // One cover only along the wall: the segment's other end lies inside it.
  z.l1cor = z.l1 - 2 * in.dv - 25;
  z.bcor = core_width(in.bw, in.dv);
  z.Acor = z.bcor * z.l1cor;
  z.l2cor = z.lc - z.l1 - in.dv;
}

// The flange takes the larger of bf and 300 on each side of the web.
void tee(const WallInputs& in, WallZone& z) {
  z.l1 = in.bf + 300;
  z.lc = confined_length(in.seismic.klc_flanged, in.hw, in.bw, &z.l1);
  z.l1f = in.bf >= 300 ? in.bw + 2 * in.bf : in.bw + 600;
  z.bcor = core_width(in.bw, in.dv);
  z.lfcor = z.l1f - 2 * in.dv - z.bcor;
  z.bfcor = core_width(in.bf, in.dv);
  z.Acor = 300 * z.bcor + z.bfcor * z.lfcor;
  z.lcf = 4 * in.bf + in.bw;
}

// Each wall of the corner takes the other's thickness and the larger of its
// own thickness and 300.
void corner(const WallInputs& in, WallZone& z) {
  z.l1 = in.bw + in.bf;
  if (in.bw + in.bf <= in.bf + 300) z.l1 = in.bf + 300;
  z.lc = confined_length(in.seismic.klc_flanged, in.hw, in.bw, &z.l1);
  z.l1f = in.bf >= 300 ? in.bw + in.bf : in.bw + 300;
  z.l1cor = z.l1 - 2 * in.dv - 25;
  z.bcor = core_width(in.bw, in.dv);
  z.lfcor = z.l1f - 2 * in.dv;
  z.bfcor = core_width(in.bf, in.dv);
  z.Acor = z.bcor * (z.l1 - in.bf) + z.bfcor * z.lfcor;
  z.lcf = z.lc;
  if (z.lc < in.bw + 300) z.lcf = in.bw + 300;
}

// The column, at least 2 bw along the wall, and 300 of the wall beyond it.
void end_column(const WallInputs& in, WallZone& z) {
  z.l1 = in.bc + 300;
  if (in.bc + 300 <= 2 * in.bw + 300) z.l1 = 2 * in.bw + 300;
  z.lc = confined_length(in.seismic.klc_flanged, in.hw, in.bw, &z.l1);
  z.l1f = 2 * in.bw;
}

}  // namespace

double concrete_fc(int index) {
  return row(kConcrete, index, kC40);
}

const SeismicRow& seismic_row(int index) {
  return row(kSeismic, index, kGradeTwo);
}

WallEnd wall_end(int index) {
  constexpr WallEnd kEnds[] = {WallEnd::Rectangular, WallEnd::Tee, WallEnd::Corner,
                               WallEnd::EndColumn};
  return row(kEnds, index, 0);
}

Stirrups stirrups(const WallInputs& in) {
  Stirrups s{};
  s.fyv = in.dv >= 12 ? 300 : 210;
  // 0.785 dv^2 with the square taken first: for 12 mm that is 113.04, where
  // 0.785 x 12 x 12 comes out a hair below.
  s.Asv1 = 0.785 * (in.dv * in.dv);
  s.rho_v1 = 0.2 * in.fc / s.fyv;
  if (s.rho_v1 < in.seismic.rho_v1_min) s.rho_v1 = in.seismic.rho_v1_min;
  s.rho_v2 = 0.1 * in.fc / s.fyv;
  if (s.rho_v2 < in.seismic.rho_v2_min) s.rho_v2 = in.seismic.rho_v2_min;
  return s;
}

WallZone wall_zone(const WallInputs& in) {
  WallZone z;
  switch (in.type) {
    case WallEnd::Rectangular:
      rectangular(in, z);
      break;
    case WallEnd::Tee:
      tee(in, z);
      break;
    case WallEnd::Corner:
      corner(in, z);
      break;
    case WallEnd::EndColumn:
      end_column(in, z);
      break;
  }
  return z;
}

double rectangular_legs(const WallZone& z, double nL) {
  return nL * z.l1cor + 2 * z.bcor;
}

double rectangular_second_legs(const WallZone& z, double n) {
  return n * z.l2cor + 2 * z.bcor;
}

// nf legs along the flange, 2 across its ends, 2 along the web through the
// flange and 300 into the web, 1 across the web end.
double tee_legs(const WallZone& z, double bf, double nf) {
  return nf * z.lfcor + 2 * z.bfcor + 2 * (bf + 300) + z.bcor;
}

// nw legs along the web, nf along the flange, 1 across each end.
double corner_legs(const WallZone& z, double nw, double nf) {
  return nf * z.lfcor + nw * z.l1cor + z.bfcor + z.bcor;
}

double added_legs(double sv, double core, double x, double rho_v2, double Asv1) {
  return whole(1 + (sv * core * x * rho_v2 - 2 * Asv1 * core) / (Asv1 * x));
}

}  // namespace zh

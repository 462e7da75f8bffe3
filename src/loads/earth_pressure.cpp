#include "loads/earth_pressure.hpp"

#include <cmath>

namespace zh {
namespace {

double radians(double degrees) {
  return degrees / 180 * 3.1415926;
}

}  // namespace

// Formula 6.4.4 as the code writes it, step by step; only an exactly zero
// sine stops it (180 degrees gives 5.4e-8 with this pi, and a finite Ka).
EarthPressure active_earth_pressure(const EarthPressureInput& in) {
  using Fault = EarthPressure::Fault;
  EarthPressure r;
  const double a = radians(in.alpha), b = radians(in.beta);
  const double v = radians(in.psi), d = radians(in.delta);
  const double gh = in.gamma * in.h;
  if (gh == 0) return r.fault = Fault::ZeroGammaH, r;
  const double s_ab = std::sin(a + b);
  if (s_ab == 0) return r.fault = Fault::ZeroSinAlphaBeta, r;
  r.Kq = 1 + 2 * in.q / gh * std::sin(a) * std::cos(b) / s_ab;
  r.eta = 2 * in.c / gh;
  const double sa = std::sin(a), s_sum = std::sin(a + b - v - d);
  const double divisor = std::pow(sa * s_sum, 2);
  if (divisor == 0)
    return r.fault = std::fabs(sa) <= std::fabs(s_sum) ? Fault::ZeroSinAlpha : Fault::ZeroSinSum, r;
  const double cohesion = r.eta * sa * std::cos(v);
  r.root_fill = r.Kq * s_ab * std::sin(v - b) + cohesion;
  r.root_wall = r.Kq * std::sin(a - d) * std::sin(v + d) + cohesion;
  const double product = r.root_fill * r.root_wall;
  if (product < 0) return r.fault = Fault::NegativeRoot, r;
  r.Ka = s_ab / divisor *
         (r.Kq * (s_ab * std::sin(a - d) + std::sin(v + d) * std::sin(v - b)) +
          2 * r.eta * sa * std::cos(v) * std::cos(a + b - v - d) - 2 * std::sqrt(product));
  r.Ea = r.Ka * (in.h * in.h) * in.gamma / 2;
  return r;
}

}  // namespace zh

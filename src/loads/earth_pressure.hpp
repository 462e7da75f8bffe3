#pragma once
// Active earth pressure on a retaining wall with an inclined back, behind a
// sloping cohesive fill carrying a uniform surface load, with friction on the
// back: the coefficient Ka and the resultant Ea of formula 6.4.4 of GBJ7-89.

namespace zh {

struct EarthPressureInput {
  double gamma = 0;  // unit weight of the fill (kN/m3)
  double h = 0;      // wall height (m)
  double q = 0;      // uniform surface load (kN/m2)
  double c = 0;      // cohesion of the fill (kN/m2)
  // Angles in degrees: internal friction of the fill; the back from the
  // horizontal at the heel, inside the wall (90 for a vertical back); the
  // fill surface from the horizontal; friction between fill and back.
  double psi = 0, alpha = 0, beta = 0, delta = 0;
};

struct EarthPressure {
  // The first step that cannot be taken: a divisor that is exactly zero, or
  // a negative product under the root (one of its two factors below zero).
  enum class Fault { None, ZeroGammaH, ZeroSinAlphaBeta, ZeroSinAlpha, ZeroSinSum, NegativeRoot };
  Fault fault = Fault::None;
  double Kq = 0;                        // surcharge factor
  double eta = 0;                       // cohesion factor
  double root_fill = 0, root_wall = 0;  // the factors under the root: fill slope, wall friction
  double Ka = 0;
  double Ea = 0;  // kN per metre of wall
};

// Degrees become radians with pi taken as 3.1415926, so a vertical smooth
// back on level fill gives 0.33333335 for tan2(45 - 30/2), not 1/3.
EarthPressure active_earth_pressure(const EarthPressureInput& in);

}  // namespace zh

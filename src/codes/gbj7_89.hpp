#pragma once
// GBJ 7-89《建筑地基基础设计规范》: the active earth pressure on a retaining
// wall with an inclined back, behind a sloping cohesive fill carrying a
// uniform surface load, with friction on the back: the coefficient Ka and
// the resultant Ea of its formula 6.4.4, as the earth pressure window names it.

#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::gbj7_89 {

inline constexpr Edition kEdition = {"GBJ 7-89", "《建筑地基基础设计规范》"};

struct EarthPressureInput {
  Q gamma;  // unit weight of the fill (kN/m3)
  Q h;      // wall height (m)
  Q q;      // uniform surface load (kN/m2)
  Q c;      // cohesion of the fill (kN/m2)
  // Angles in degrees: internal friction of the fill; the back from the
  // horizontal at the heel, inside the wall (90 for a vertical back); the
  // fill surface from the horizontal; friction between fill and back.
  Q psi, alpha, beta, delta;
};

struct EarthPressure {
  // The first step that cannot be taken: a divisor that is exactly zero, or
  // a negative product under the root (one of its two factors below zero).
  enum class Fault { None, ZeroGammaH, ZeroSinAlphaBeta, ZeroSinAlpha, ZeroSinSum, NegativeRoot };
  Fault fault = Fault::None;
  Q Kq;                    // surcharge factor
  Q eta;                   // cohesion factor
  Q root_fill, root_wall;  // the factors under the root: fill slope, wall friction
  Q Ka;
  Q Ea;  // kN per metre of wall
};

// Degrees become radians with pi taken as 3.1415926, so a vertical smooth
// back on level fill gives 0.33333335 for tan2(45 - 30/2), not 1/3. Each
// step is a line of the sheet `s`, the root's sign its check.
EarthPressure active_earth_pressure(Sheet& s, const EarthPressureInput& in);

// Where formula 6.4.4 stands.
extern const Origin kFormula;

// The same in plain numbers, recording nothing.
EarthPressure active_earth_pressure(const EarthPressureInput& in);

}  // namespace zh::gbj7_89

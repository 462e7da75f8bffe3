#pragma once
// The rules of this program that stay when a window computes to the code
// editions in force (GB/T 50010-2010, GB 55001-2021): the same rules as the
// window's own, each with the current code's rule beside it, so a sheet of
// the current edition cites no withdrawn one.

#include "codes/gb50009_2012.hpp"
#include "codes/gb55001_2021.hpp"
#include "codes/gb_t50010_2010.hpp"
#include "codes/program.hpp"

namespace zh::program::now {

// The grade of the current tables a window takes for its older bar grade
// when the edition changes: plain I级 as HPB300, ribbed II级 as HRB335.
inline constexpr SameGrade kBarsNow[] = {{"I级", "HPB300"}, {"II级", "HRB335"}};

// ---- the deflection and crack width windows ------------------------------------

// Only flexural members get a crack width.
extern const Origin kFlexuralOnly;
// Two rows of tension bars 40 mm apart in the clear.
extern const Origin kRowsApart;
// The bars' centroid of one row: the cover and half a bar.
extern const Origin kOneRow;
// An I section, with flanges on both sides, takes the 20 % more of θ that
// the code gives the inverted T.
extern const Origin kFlangesBothSides;

// ---- loads of floors and stairs --------------------------------------------------

// The window's finishes, railings, layers and cover, and the floor uses
// the live load table does not list, cited beside GB 50009-2012 and GB
// 55001-2021.
const GradeColumn& finish();
const GradeColumn& railing();
const GradeColumn& cover_weight();
extern const Origin kAssumedLayers, kCover;
const GradeColumn& floor_live_load();
// The design working life this program takes: 50 years, γ_L = 1.0.
extern const Origin kWorkingLife;
inline constexpr double kGammaL = 1.0;
// The design load TBSA takes, the basic combination over 1.25.
extern const Origin kTbsaDesignLoad;

// ---- the plate stair ----------------------------------------------------------------

// Bars below 12 mm are HPB300, from 12 mm on HRB400.
extern const Origin kGradeByDiameter;
// h₀ = h + 0.00001 − 15 − d/2: 15 mm of cover to the bars.
extern const Origin kStairDepth;
// The deflection of the simply supported slab also under the moment
// coefficient 1/10.
extern const Origin kStairDeflectionUnderOneTenth;

}  // namespace zh::program::now

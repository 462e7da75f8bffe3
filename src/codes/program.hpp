#pragma once
// The rules of this program that no code gives, or that differ from what
// the code asks: each says so on the sheet ("本程序规定"), with the code's
// own rule beside it, so every deliberate difference is read in one place.

#include "codes/gb50009_2001.hpp"
#include "codes/gb50010_2002.hpp"
#include "codes/gbj10_89.hpp"
#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::program {

// ---- the deflection and crack width windows ------------------------------------

// Only flexural members get a crack width.
extern const Origin kFlexuralOnly;

// The bars' centroid from the tension face: 25 mm and half a bar for one
// row, 45 mm and a bar for two rows 40 mm apart, whatever the cover typed.
extern const Origin kBarCentroid;

// A cantilever's deflection with the simply supported member's S = 5/48.
extern const Origin kCantileverDeflection;

// A cantilever's permissible deflection: the simply supported one's
// denominator halved, its span band taken by the length as typed.
gbj10_89::DeflectionLimit cantilever_deflection_limit(Sheet& s, const Q& l0, bool stricter);

// ---- loads of floors and stairs --------------------------------------------------

// Floor and step finishes (kN/m², taken as an area load) by material:
// "大理石", "木地板", "耐磨砖", "膨胀珍珠岩隔热砖", "水磨石", "屋面大介砖隔热层".
extern const GradeColumn kFinish;
// Layers the program assumes: 20 mm cement mortar at 20 kN/m³, 20 mm
// paper-fibre lime plaster at 17 kN/m³.
extern const Origin kAssumedLayers;

// ---- the plate stair ----------------------------------------------------------------

// The slab thickness: one thirtieth of the sloped slab and landings, down
// to a multiple of 10 mm.
extern const Origin kStairThickness;
// Railings (kN/m) by material: "钢栏杆", "木栏杆", "砖砌栏杆".
extern const GradeColumn kRailing;
// The railing's share of the dead load per metre of span: g_r·120/b_t.
extern const Origin kRailingShare;
// The moment coefficient by the list's item: "1/8" simply supported,
// "1/10" restrained by the landing beams.
extern const GradeColumn kMomentCoefficient;
// Bars below 12 mm are grade I, from 12 mm on grade II.
extern const Origin kGradeByDiameter;
// h₀ = h + 0.00001 − 15 − d/2: 15 mm of cover to the bars whatever the concrete.
extern const Origin kStairDepth;
// The crack width with c = 20 mm, cut to 0.001 mm.
extern const Origin kStairCrackWidth;
// The deflection of the simply supported slab, 5(g + q)l₀⁴/(384B), also
// under the moment coefficient 1/10.
extern const Origin kStairDeflectionUnderOneTenth;

// GB 50010-2002's f_c, with the C10 it lacks taken from GBJ 10-89.
const GradeColumn& fc_with_old_c10();

}  // namespace zh::program

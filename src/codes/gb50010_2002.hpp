#pragma once
// GB 50010-2002《混凝土结构设计规范》: its material tables and the
// provisions the beam, wall, stair and strengthening windows follow.
// Lengths in mm, areas in mm², strengths in N/mm².

#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::gb50010_2002 {

inline constexpr Edition kEdition = {"GB 50010-2002", "《混凝土结构设计规范》"};

// Concrete by grade "C15" … "C50" (table 4.1.4): design compressive and
// tensile strength.
extern const GradeColumn kFc, kFt;
// Bars by grade "HPB235", "HRB335", "HRB400" (table 4.2.3-1): design
// tensile strength, which serves stirrups and hangers too.
extern const GradeColumn kFy;

// The flexural capacity of a rectangular section (7.2.1), for a window that
// solves it for the steel area of a singly reinforced section.
extern const Origin kRectangularFlexure;

// ---- beams ----------------------------------------------------------------------

// The least clear spacing between layers of longitudinal bars (mm): 25 mm
// and the bar diameter d.
double layer_clear_spacing(double d);

// The least stirrup ratio's coefficient k of ρ_sv,min = k f_t/f_yv by
// seismic grade "一级" … "四级" along the whole beam, and "非抗震".
extern const GradeColumn kStirrupRatio;
// ρ_sv,min = 100 k f_t/f_yv, in percent.
Q least_stirrup_ratio(Sheet& s, const Q& k, const Q& ft, const Q& fyv);
// The least stirrup diameter of a beam that is not seismic ("非抗震").
extern const GradeColumn kStirrupDiameter;

// Side bars of a web h_w ≥ 450 mm high: the check, and the area of each
// side, 0.1 % of b·h_w.
bool side_bars_needed(Sheet& s, const Q& hw);
Q side_bar_area(Sheet& s, const Q& b, const Q& hw);

// The volumetric stirrup ratio: the legs' volume over the core's, Σn·A_sv1·l
// over s·A_cor.
extern const Origin kVolumetricRatio;

// Added transverse reinforcement under a concentrated load: A_sv ≥
// F/(f_yv sinα), stirrups (α = 90°) or hangers.
extern const Origin kAddedTransverse;
// The stirrups at the inner corner of a folded beam carry the pull of the
// tension bars there: their area N_s/f_yv.
extern const Origin kFoldedBeamStirrups;

}  // namespace zh::gb50010_2002

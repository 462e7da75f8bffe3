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

// ---- what a checker looks at that the windows' rules leave out (校核) ----------

// The least clear spacing of the bars in one layer of a beam: on top
// max(30, 1.5d), at the bottom max(25, d).
Q least_top_spacing(Sheet& s, const Q& d);
Q least_bottom_spacing(Sheet& s, const Q& d);
extern const Origin kTopClearSpacing, kBottomClearSpacing, kLayerClearSpacing;

// The least clear spacing between layers of bars, max(25, d), as a line.
Q least_layer_spacing(Sheet& s, const Q& d);

// The largest stirrup spacing of a beam, which asks for its depth and its
// shear (校核 where a window has neither).
extern const Origin kStirrupSpacingMax;

// The least ratio of the tension bars of a flexural member (table 9.5.1),
// in percent of the gross section b·h: max(0.2, 45 f_t/f_y); its fixed part
// 0.2 alone where the window knows neither grade.
Q least_flexural_ratio(Sheet& s, const Q& ft, const Q& fy);
Q least_flexural_ratio_fixed(Sheet& s);
extern const Origin kLeastFlexuralRatio;

// The relative depth of the compression zone at balanced failure (7.1.4),
// concrete up to C50 (β_1 = 0.8, ε_cu = 0.0033): ξ_b = β_1/(1 + f_y/(E_s ε_cu)).
Q balanced_depth(Sheet& s, const Q& fy, const Q& Es);
extern const Origin kBalancedDepth;

// What a slab without stirrups carries in shear (7.5.3): 0.7 β_h f_t b h₀, with
// β_h = (800/h₀)^(1/4) and h₀ taken within 800 … 2000 mm. N, with b and h₀ in mm.
Q slab_shear_capacity(Sheet& s, const Q& ft, const Q& b, const Q& h0);
extern const Origin kSlabShear;
// The largest shear a rectangular section takes (7.5.1): 0.25 β_c f_c b h₀ up to
// h_w/b = 4, 0.2 from 6, straight between; β_c = 1 up to C50. In kN.
Q section_shear_limit(Sheet& s, const Q& fc, const Q& b, const Q& h0);
extern const Origin kSectionShear;

// The largest spacing of a slab's main bars: 200 mm up to h = 150 mm, above
// min(1.5h, 250).
Q slab_bar_spacing_max(Sheet& s, const Q& h);
extern const Origin kSlabBarSpacing;
// The largest spacing of the side bars of a beam web: 200 mm.
Q side_bar_spacing_max(Sheet& s);
extern const Origin kSideBarSpacing;

// The length the added stirrups of a folded beam stand in: s = h tan(3α/8),
// α the inner angle, θ = α/2 in radians.
Q folded_beam_range(Sheet& s, const Q& h, const Q& theta);
extern const Origin kFoldedBeamRange;
// A concentrated load on the lower part of a beam is carried by the added
// transverse reinforcement as a whole.
extern const Origin kWholeLoadCarried;

}  // namespace zh::gb50010_2002

#pragma once
// GB 50011-2001《建筑抗震设计规范》: what the seismic grade asks of the
// stirrups of frame beams and of the confined boundary elements of shear
// walls, as the beam and wall windows take it.

#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::gb50011_2001 {

inline constexpr Edition kEdition = {"GB 50011-2001", "《建筑抗震设计规范》"};

// The least stirrup diameter (mm) at the beam ends by seismic grade "一级" …
// "四级"; "非抗震" falls back on GB 50010-2002.
extern const GradeColumn kStirrupDiameter;
// A beam end whose tension bars pass 2 %: the least diameter grows by 2 mm.
extern const Origin kHeavyBeamEnd;

// ---- confined boundary elements of shear walls ---------------------------------------

// By seismic grade "一级（9度）", "一级（7、8度）", "二级": the confined
// length's factor on the wall length h_w, of a plain wall end and of a
// flanged one or one with an end column, and the least longitudinal ratio
// of the first (shaded) segment.
extern const GradeColumn kConfinedFactor, kConfinedFactorFlanged, kLongitudinalRatio;

// l_c = max(k_lc h_w, 1.5b_w, 450) and, where the first segment has its
// own length, not less than l_1; raised in this order (max(x, l_c) is
// l_c < x ? x : l_c).
Q confined_length(Sheet& s, const Q& klc, const Q& hw, const Q& bw, const Q* l1);

// The stirrup ratio the confined element asks: ρ_v = λ_v f_c/f_yv with the
// characteristic value λ_v = 0.2 in the first segment and half of it beyond,
// not less than `least`.
Q first_segment_ratio(Sheet& s, const Q& least, const Q& fc, const Q& fyv);
Q second_segment_ratio(Sheet& s, const Q& least, const Q& fc, const Q& fyv);

// ---- what a checker looks at that the windows' rules leave out (校核) ----------

// The largest ratio of the tension bars at a frame beam's end, 2.5 % of b·h₀.
Q beam_end_ratio_max(Sheet& s);
extern const Origin kBeamEndRatio;
// The ratio past which the beam end's least stirrup diameter grows by 2 mm
// (kHeavyBeamEnd), 2 % of b·h₀.
Q heavy_beam_end_ratio(Sheet& s);
// The leg spacing at the ends of a frame beam, which asks for the beam's
// depth and its bars' diameter.
extern const Origin kBeamEndStirrupSpacing;

// The shaded part of a plain confined wall end is not shorter than l_c/2
// (besides b_w and 400 mm).
Q first_segment_least(Sheet& s, const Q& lc);
extern const Origin kFirstSegmentLength;
// The least longitudinal bars of the shaded part by seismic grade "一级（9度）",
// "一级（7、8度）", "二级": their count and their diameter (mm).
extern const GradeColumn kBoundaryBarCount, kBoundaryBarDiameter;

}  // namespace zh::gb50011_2001

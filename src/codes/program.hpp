#pragma once
// The rules of this program that no code gives, or that differ from what
// the code asks: each says so on the sheet ("本程序规定"), with the code's
// own rule beside it, so every deliberate difference is read in one place.

#include <span>
#include <string_view>

#include "codes/gb50009_2001.hpp"
#include "codes/gb50010_2002.hpp"
#include "codes/gb50011_2001.hpp"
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
// Layers the stair assumes: 20 mm of cement mortar on the steps and of
// paper-fibre lime plaster under the slab.
extern const Origin kAssumedLayers;
inline constexpr double kStairLayer = 20;  // mm
// The floor's cover (kN/m³) by "陶粒" (ceramsite, 5) and "覆土" (soil, 20).
extern const GradeColumn kCoverWeight;
extern const Origin kCover;
// Hanging services: 1 kN/m² more on the floor where asked for.
extern const Origin kHangingServices;
inline constexpr double kHangingServicesLoad = 1;  // kN/m²
// A finish typed with its load in place of one of the list.
extern const Origin kTypedFinish;
// The floor live loads of the list: table 4.1.1 (and the roofs of 4.3.1) of
// GB 50009-2001 by its uses, and those it does not list ("阶梯课室",
// "微型计算机房", "大中型计算机房", "银行金库", "制冷机房", "水泵房",
// "坐厕浴缸卫生间", "蹲厕公共卫生间", "5号通风机平台", "8号通风机平台").
const GradeColumn& floor_live_load();
// The design load TBSA takes: (1.2D + 1.4L)/1.25, the dead and the live load
// together.
Q tbsa_design_load(const Q& D, const Q& L);
// A design load p as TBSA takes it: p/1.25.
Q tbsa_of(const Q& p);
extern const Origin kTbsaDesignLoad;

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
// The crack width with c = 20 mm, cut to 0.001 mm:
// Int(1000·ν(2.7c + 0.1d/ρ_te)·σ_ss ψ α_cr/E_s)/1000.
Q stair_crack_width(Sheet& s, const Q& nu, const Q& d, const Q& rho_te, const Q& sigma,
                    const Q& psi, const Q& Es);
// The deflection of the simply supported slab, 5(g + q)l₀⁴/(384B), also
// under the moment coefficient 1/10.
extern const Origin kStairDeflectionUnderOneTenth;

// GB 50010-2002's f_c, with the C10 it lacks taken from GBJ 10-89.
const GradeColumn& fc_with_old_c10();

// ---- beam detailing ----------------------------------------------------------------

// Bars side by side in one layer: the clear spacing 1.5d on top and d at the
// bottom, without the least 30 mm and 25 mm.
extern const Origin kTopLayer, kBottomLayer;
// The bars for an area: one more than the whole part of the area over one
// bar's, also where the area is exactly k bars.
extern const Origin kBarCount;
// Two layers enlarge the area by 1.05, three by 1.1, and the count is taken
// again; a third layer never holds a single bar.
extern const Origin kMoreLayers;

// The largest distance between stirrup legs (mm) by seismic grade "一级" …
// "四级", "非抗震" (300); the legs stand across the width less 50 mm.
extern const GradeColumn kLegSpacing;
extern const Origin kLegsAcross;
// The least stirrup area per metre the window compares the areas with:
// ρ_sv,min (in %) times b·1000 over the spacing s.
extern const Origin kLeastStirrupArea;
// A stirrup diameter for an area per leg: its square root plus 1 mm, cut
// to whole and an odd one raised to even.
extern const Origin kStirrupDiameterFromArea;

// Side bars: one for the first 450 mm of web and one more for every
// further 200 mm (another one where the spacing is kept at 200 mm or
// less); their diameter even (24 as 25); with torsion, at least a third of
// the torsion bars, and the longitudinal bars grow by a sixth of them.
extern const Origin kSideBarCount, kSideBarDiameter, kTorsionSideBars, kTorsionShare;

// The added stirrups at a concentrated load: all of F below 100 kN, and no
// hangers; from 100 kN the share the list names ("100kN", "10% F" …
// "50% F", "100%F"), the hangers the rest.
extern const Origin kStirrupShare;
Q stirrup_share(Sheet& s, std::string_view share, const Q& F);
// The stirrups that fit beside the load: 50 mm clear plus a diameter each,
// within the secondary beam's width and the height difference less 25 mm;
// the hangers' reach, 100 mm above their rise over the same.
extern const Origin kStirrupsThatFit, kHangerReach;
// The hanger sizes on offer (mm), smallest first.
std::span<const double> hanger_sizes();
extern const Origin kHangerSize;

// The folded beam: the stirrups carry the pull of the bars that end at the
// corner and 0.7 of those carried on, added; spread over a length of the
// window's own; the count made even for both sides.
extern const Origin kFoldedBeamPull, kFoldedBeamSpread, kEvenCount;

// ---- confined boundary elements --------------------------------------------------

// The least volumetric ratio of both segments by seismic grade (0.8 %, 0.8 %,
// 0.6 %), the first segment's length of each wall end (which leaves out
// l_c/2), the stirrup cores within 25 mm of cover, the leg counts (from one,
// up to 10⁶, made even, at least two beyond the first segment) and an end
// column of at least 2b_w.
extern const GradeColumn kVolumetricLeast;
extern const Origin kFirstSegment, kWallCores, kLegCount, kEndColumn;

// ---- bonded steel plates ------------------------------------------------------------

// The support requirement redistributed: part of it moves to midspan.
extern const Origin kRedistribution;
// A plate's width shown: the whole part of the width as the number-to-text
// rule writes it.
extern const Origin kShownWidth;
// Side U plates 1.5 s_U high, and no higher than h − 150.
extern const Origin kUPlateHeight;
// The crack width after strengthening with c − 10 as the cover to the bars:
// ν α_cr ψ σ_ss/E_s (2.7(c − 10) + 0.1d_eq/ρ_te).
Q plate_crack_width(Sheet& s, const Q& nu, const Q& psi, const Q& sigma, const Q& Es,
                    const Q& cover, const Q& deq, const Q& rho_te);

// A circular web opening: the method of this program for its section, its
// bars and its chords, and the limits on its size and position.
extern const Origin kOpening;
struct OpeningLimits {
  double d0_max;   // of h
  double hc_min;   // of h
  double spacing;  // neighbouring openings closer than this many d₀
};
OpeningLimits opening_limits(bool end_third);

}  // namespace zh::program

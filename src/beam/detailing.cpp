#include "beam/detailing.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "codes/gb50010_2002.hpp"
#include "codes/gb50011_2001.hpp"
#include "codes/jgj3_2002.hpp"
#include "codes/program.hpp"
#include "core/numeric.hpp"

namespace zh {
namespace {

// x/2 = Int(x/2): an even whole number.
Comparison even(const Q& x) {
  return x / 2 == whole(x / 2);
}

}  // namespace

// ---- longitudinal bars ----------------------------------------------------------

std::string no_room_for_covers(double b, double c) {
  return "梁宽度 b = " + text(b) + " mm 容不下两侧各 " + text(c) + " mm 的保护层";
}

// n bars and n - 1 clear gaps s fit in b - 2c when n <= (b - 2c + s) / (d + s);
// a row that fits exactly counts. The sums are divided in this order on purpose:
// first by 2 (or 2.5), then by d.
BarsPerLayer bars_per_layer(Sheet& s, const Q& d, const Q& b, const Q& c) {
  BarsPerLayer n;
  n.top = s.let("m_面", whole((b - 2 * c + 1.5 * d) / 2.5 / d),
                {.unit = "根",
                 .note = "面层单排最多根数：钢筋净距取 1.5d，n 根钢筋与 n − 1 个净距排在 b − 2c 内",
                 .source = &program::kTopLayer});
  n.bottom = s.let(
      "m_底", whole((b - 2 * c + d) / 2 / d),
      {.unit = "根", .note = "底层单排最多根数：钢筋净距取 d", .source = &program::kBottomLayer});
  return n;
}

Q bar_count(const Q& A, const Q& d) {
  return whole((A / 0.785) / square(d)) + 1;
}

LayeredBars layered_bars(Sheet& s, const Q& n, const Q& As, const Q& d, const Q& per_layer,
                         const std::string& face) {
  const std::string counted = "n_" + face;
  const LineDetails more = {.unit = "根",
                            .note = "按增大后的面积重算根数：两排 1.05，三排 1.1",
                            .source = &program::kMoreLayers};
  if (s.branch(n <= per_layer)) {
    s.note(face + "筋排一排，根数不变", &program::kMoreLayers);
    return {1, n};
  }
  if (s.branch(n <= 2 * per_layer)) return {2, s.let(counted, bar_count(1.05 * As, d), more)};
  if (s.branch(n <= 2 * per_layer + whole(per_layer / 2))) {
    const Q n3 = s.let("n_3" + face, bar_count(1.1 * As, d), more);
    // A third layer never holds a single bar.
    if (s.branch(n3 - 2 * per_layer == 1))
      return {3, s.let(counted, n3 + 1,
                       {.unit = "根",
                        .note = "第三排不放单根钢筋，加一根",
                        .source = &program::kMoreLayers})};
    return {3, s.let(counted, n3, {.unit = "根", .source = &kArithmetic})};
  }
  s.note(face + "筋三排也放不下", &program::kMoreLayers);
  return {0, n};
}

Q bars_area(const Q& n, const Q& d) {
  return whole((n * 0.785) * square(d));
}

Q gross_ratio(const Q& A, const Q& b, const Q& h) {
  return whole(((A / b) / h) * 1000) / 10;
}

// ---- side (waist) bars ----------------------------------------------------------

Q side_bar_diameter(Sheet& s, const Q& d_req) {
  const LineDetails details = {.unit = "mm",
                               .note = "取不小于 d_计 的偶数直径（24 取 25）",
                               .source = &program::kSideBarDiameter};
  if (s.branch(even(d_req))) {
    if (s.branch(d_req == 24)) return s.let("d_腰", Q(25), details);
    return s.let("d_腰", d_req, details);
  }
  const Q d = whole(d_req + 1);
  if (s.branch(even(d))) return s.let("d_腰", d, details);
  return s.let("d_腰", d + 1, details);
}

SideBars side_bars(Sheet& s, const SideBarInput& in) {
  SideBars out;
  out.A_code = gb50010_2002::side_bar_area(s, in.b, in.hw);
  out.A_side = out.A_code;
  // One bar for the first 450 mm of web, one more for every further 200 mm.
  out.n =
      s.let("n_腰", whole((in.hw - 450) / 200) + (in.one_more_bar ? 2 : 1),
            {.unit = "根",
             .note = in.one_more_bar
                         ? "首 450 mm 一根，其后每 200 mm 一根；严格按间距不大于 200 mm 再加一根"
                         : "首 450 mm 一根，其后每 200 mm 一根",
             .source = &program::kSideBarCount});
  // The side bars take at least a third of the torsion longitudinal steel.
  if (in.torsion && s.only_if({out.A_side <= in.Ast / 3}))
    out.A_side = s.let("A_腰", in.Ast / 3,
                       {.unit = "mm²",
                        .note = "腰筋面积不小于抗扭纵筋面积的三分之一",
                        .source = &program::kTorsionSideBars});
  if (out.A_side < 0) return out;
  const Q d_req = s.let("d_计", pow((out.A_side / out.n) / 0.785, 0.5),
                        {.unit = "mm", .note = "单根腰筋所需直径", .source = &kArithmetic});
  out.d = side_bar_diameter(s, d_req);
  return out;
}

// ---- stirrups along the beam ----------------------------------------------------

Q least_stirrup_ratio(Sheet& s, const StirrupGrade& g, const Q& ft, const Q& fyv) {
  const Q k = s.given("k", jgj3_2002::kStirrupRatio, g.k,
                      {.note = "抗震等级的最小配箍系数：ρsv,min = k·ft/fyv"});
  return gb50010_2002::least_stirrup_ratio(s, k, ft, fyv);
}

Q leg_share(const Q& a, const Q& n_leg) {
  return (a / n_leg) / 0.785;
}

Q stirrup_diameter(const Q& share) {
  return 2 * whole(whole(sqrt(share) + 1) / 2 + 0.5);
}

// ---- at a concentrated load -----------------------------------------------------

// The stirrups are shared equally by the two sides; the count is one more
// than the whole part, so an exact fit still gets one stirrup more.
AddedStirrups added_stirrups(Sheet& s, const Q& F_s, const Q& d, const Q& n_leg, const Q& fyv) {
  const Q As =
      s.let("A_sv", F_s * 1000 / fyv,
            {.unit = "mm²", .note = "箍筋所需总面积", .source = &gb50010_2002::kAddedTransverse});
  AddedStirrups out;
  out.n_side = s.let("n_侧", whole(As / 0.785 / d / d / n_leg / 2 + 1),
                     {.unit = "条",
                      .note = "集中力两侧各布置的附加箍筋：整数部分加一",
                      .source = &program::kBarCount});
  out.F_gj = s.let("F_gj", whole(out.n_side * 2 * 0.785 * n_leg * square(d) * fyv / 100) / 10,
                   {.unit = "kN",
                    .note = "附加箍筋承受的集中力，截取到 0.1 kN",
                    .source = &gb50010_2002::kAddedTransverse});
  return out;
}

Q stirrups_that_fit(Sheet& s, const Q& b_c, const Q& h1, const Q& d) {
  return s.let(
      "n_可布", whole((b_c + h1 - 25) / (d + 50)),
      {.unit = "条",
       .note = "每侧可布箍筋：在次梁宽与主次梁高差之内、减 25 mm，每条占 50 mm 净距加一个直径",
       .source = &program::kStirrupsThatFit});
}

// Each hanger bar has two inclined legs; the first size strictly larger than
// the need is taken, and a need of 36 mm or more is used as it is.
HangerBars hanger_bars(Sheet& s, const Q& R, const Q& n_leg, const Q& fy, const Q& sin_alpha) {
  const Q Asb = s.let(
      "A_sb", 1000 * R / fy / sin_alpha / 2,
      {.unit = "mm²", .note = "吊筋每侧斜段所需面积", .source = &gb50010_2002::kAddedTransverse});
  HangerBars h;
  h.d_req = s.let("d_计", sqrt(abs(Asb / 0.785 / n_leg)),
                  {.unit = "mm", .note = "吊筋所需直径", .source = &kArithmetic});
  const std::span<const double> sizes = program::hanger_sizes();
  const auto size =
      std::find_if(sizes.begin(), sizes.end(), [&](double d) { return d > h.d_req.v(); });
  h.d_h =
      size != sizes.end()
          ? s.let(
                "d_吊", Q(*size),
                {.unit = "mm", .note = "取大于 d_计 的第一个规格", .source = &program::kHangerSize})
          : s.let("d_吊", h.d_req,
                  {.unit = "mm",
                   .note = "不小于最大规格 36 mm，按计算直径",
                   .source = &program::kHangerSize});
  h.F_dj = s.let("F_dj", whole(2 * n_leg * 0.785 * fy * square(h.d_h) * sin_alpha / 100) / 10,
                 {.unit = "kN",
                  .note = "吊筋承受的集中力，截取到 0.1 kN",
                  .source = &gb50010_2002::kAddedTransverse});
  return h;
}

Q hanger_reach(Sheet& s, const Q& b_c, const Q& h1, const Q& radians) {
  return s.let("h_吊", 100 + tan(radians) * (b_c + h1),
               {.unit = "mm",
                .note = "吊筋斜段在次梁宽与主次梁高差上升起的高度加 100 mm",
                .source = &program::kHangerReach});
}

// ---- a folded beam --------------------------------------------------------------

// The bars ending at the corner count twice at full strength (two bar forces
// meet there), those carried on into the compression zone at 0.7.
Q corner_pull(Sheet& s, const Q& fy, const Q& A_free, const Q& A_anch, const Q& theta) {
  return s.let("N_s", 2 * fy * A_free * cos(theta) + 0.7 * fy * A_anch * cos(theta),
               {.unit = "N",
                .note = "折角处纵筋合力：未伸入受压区的纵筋按两倍计，伸入受压区的按 0.7 计",
                .source = &program::kFoldedBeamPull});
}

Q corner_stirrups(Sheet& s, const Q& Asv, const Q& n_leg, const Q& d) {
  const Q n = s.let(
      "n_总", whole(Asv / n_leg / 0.785 / square(d) + 1),
      {.unit = "条", .note = "两侧附加箍筋共计：整数部分加一", .source = &program::kBarCount});
  if (s.only_if({n / 2 - whole(n / 2) == 0.5}))
    return s.let("n_偶", n + 1,
                 {.unit = "条", .note = "取偶数，两侧相同", .source = &program::kEvenCount});
  return n;
}

// Equal to (hb / 2)(tan(3 alpha / 8) - cos(alpha / 2)), but computed this way:
// with the defaults it comes out just under 150 (149.99998…), and the
// spacing is cut from it.
Q spread_length(Sheet& s, const Q& L, const Q& theta) {
  return s.let(
      "s_布", (L * tan(0.75 * theta) / 2 - L / 2 * cos(theta)) * sin(theta),
      {.unit = "mm", .note = "每侧附加箍筋的分布长度", .source = &program::kFoldedBeamSpread});
}

// ---- a circular web opening -----------------------------------------------------

Q opening_shear_ratio(Sheet& s, const Opening& o) {
  return s.let("β_V", whole(100000 * (o.V / (o.b * (o.h0 - o.d0) * o.fc))) / 100,
               {.note = "开孔截面剪压比 V/(fc·b·(h0 − d0))，V 以 kN 计，截取两位小数",
                .source = &program::kOpening});
}

// The concrete takes its share of the section less 1.61 d0 / h; each side of
// the opening takes half of the rest, its inclined bars twice the vertical
// stirrups' share resolved at 45 degrees (sin 45 taken with pi as 3.14159).
OpeningBars opening_bars(Sheet& s, const Opening& o, const Q& fyv, const Q& fy_d) {
  OpeningBars r;
  r.Vc = s.let("V_c", (1 - 1.61 * o.d0 / o.h) * (0.2 * o.b * o.h0 * o.fc) / (o.lambda + 1.5),
               {.unit = "N", .note = "开孔截面混凝土承担的剪力", .source = &program::kOpening});
  const Q Vs = s.let("V_s", (o.V * 1000 - r.Vc) / 2,
                     {.unit = "N", .note = "孔洞每侧钢筋承担的剪力", .source = &program::kOpening});
  const Q sin45 = s.given("sin45°", std::sin(45 * 3.14159 / 180),
                          {.note = "π 取 3.14159", .source = &kArithmetic});
  r.Av = s.let("A_v", Vs / (fyv + 2 * fyv * sin45),
               {.unit = "mm²",
                .note = "孔洞单侧附加垂直箍筋（倾斜钢筋按 45° 计）",
                .source = &program::kOpening});
  r.C = s.let(
      "C", o.d0 / 2 + o.hc,
      {.unit = "mm", .note = "附加垂直箍筋的布置范围，自孔中心起", .source = &program::kOpening});
  r.Ad = s.let("A_d", 2 * fyv * r.Av / fy_d,
               {.unit = "mm²", .note = "孔洞单侧附加倾斜钢筋", .source = &program::kOpening});
  return r;
}

// The chord shear 0.8 V less the chord's concrete and the inclined bars'
// vertical part (sin 45 here taken with pi as 3.1415926).
Q chord_stirrups(Sheet& s, const Opening& o, const OpeningBars& bars, const Q& s_c, const Q& fyv,
                 const Q& fy_d) {
  const Q V_chord = s.let("V_弦", 0.8 * o.V,
                          {.unit = "kN", .note = "弦杆承担的剪力", .source = &program::kOpening});
  const Q sin45 = s.given("sin45°(弦杆)", std::sin(45.0 / 180 * kPi),
                          {.note = "π 取 3.1415926", .source = &kArithmetic});
  const Q rest = s.let("V_箍", V_chord * 1000 - 0.1 * o.b * o.hc0 * o.fc - bars.Ad * fy_d * sin45,
                       {.unit = "N",
                        .note = "减去弦杆混凝土与倾斜钢筋竖向分力后由箍筋承担",
                        .source = &program::kOpening});
  return s.let(
      "A_sv", s_c * (rest / 1.25 / o.hc0) / fyv,
      {.unit = "mm²", .note = "弦杆附加箍筋（间距 s_c 内）", .source = &program::kOpening});
}

}  // namespace zh

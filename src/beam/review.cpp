/*
 * Puts extra code checks of a beam's bars, stirrups, loads and shear on the calculation sheet and
 * hands nothing back to the window. The checks compute their own lines with s.let(), take the
 * limits from the code namespaces, and compare the two with s.check(). review_face_bars() combines
 * several of them: it finds the fullest layer, passes it to review_clear_spacing(), then derives
 * the effective depth for the ratio checks. Where a needed input is not available, a note on the
 * sheet takes the place of the check.
 */
#include "beam/review.hpp"

#include "codes/gb50010_2002.hpp"
#include "codes/gb50011_2001.hpp"

namespace zh {

// ---- longitudinal bars ----------------------------------------------------------

// n bars spread evenly over b - 2c leave n - 1 equal gaps.
void review_clear_spacing(Sheet& s, const Q& d, const Q& b, const Q& c, const Q& n, bool top) {
  if (!s.recording()) return;
  const std::string face = top ? "面" : "底";
  const Origin* code = top ? &gb50010_2002::kTopClearSpacing : &gb50010_2002::kBottomClearSpacing;
  // The two exits protect the division by n - 1 below: a single bar would divide by zero, and no
  // bars would turn the gap into -(b - 2c).
  if (s.only_if({n < 1})) {
    s.review_note(face + "层一根钢筋也放不下，没有钢筋净距可校核", code);
    return;
  }
  // A single bar has no neighbour to keep a spacing from.
  if (n == 1) return;
  // With b = 200, c = 25 and d = 20, three bars leave (150 - 60) / 2 = 45 mm, while four leave 70
  // / 3, about 23.3 mm, which is under both the top limit of 30 and the bottom limit of 25.
  const Q gap = s.let(
      "s_" + face, (b - 2 * c - n * d) / (n - 1),
      {.unit = "mm", .note = face + "层钢筋在 b − 2c 内均匀排开时的净距", .source = &kArithmetic});
  const Q least =
      top ? gb50010_2002::least_top_spacing(s, d) : gb50010_2002::least_bottom_spacing(s, d);
  s.check(gap >= least, {.note = face + "层钢筋的净距", .source = code, .review = true});
}

namespace {

// The centroid of the bars from their face: the first layer's centre c +
// d/2, each further layer d + s_排 farther in; the partly filled layer is
// the innermost one.
Q bars_centroid(Sheet& s, const FaceBars& f) {
  const std::string face = f.face;
  const std::string note =
      face + "筋合力点至梁" + face + "的距离：保护层取 c（窗口核对梁高时上下也取 c）";
  const LineDetails details = {.unit = "mm", .note = note, .source = &kArithmetic};
  if (f.layers == 1) return s.let("a_s," + face, f.c + f.d / 2, details);
  // The distance between the centres of neighbouring layers is one diameter plus the clear gap: 20
  // + 25 = 45 mm for 20 mm bars.
  const Q pitch = f.d + gb50010_2002::least_layer_spacing(s, f.d);
  const Q m = f.per_layer;
  // The n - m bars of the second layer lie one pitch farther in, so the mean moves by their share.
  // With c = 25, d = 20, m = 4 and n = 6 it is 35 + 45 · 2 / 6 = 50 mm.
  if (f.layers == 2) return s.let("a_s," + face, f.c + f.d / 2 + pitch * (f.n - m) / f.n, details);
  // The second layer's m bars count one pitch and the third layer's n - 2m bars two. The same beam
  // with n = 10 gives 35 + 45 · (4 + 4) / 10 = 71 mm.
  return s.let("a_s," + face, f.c + f.d / 2 + pitch * (m + 2 * (f.n - 2 * m)) / f.n, details);
}

// The layer that holds the most bars: one layer holds them all; of more
// layers the full ones hold per_layer, the partly filled one what is left,
// which may be more.
Q fullest_layer(Sheet& s, const FaceBars& f) {
  const std::string note = f.face + "筋根数最多的一排";
  const LineDetails details = {.unit = "根", .note = note, .source = &kArithmetic};
  if (f.layers == 1) return s.let("n_排," + f.face, f.n, details);
  // With 9 bars in 2 layers and per_layer = 4, the last layer holds 5, so 5 is the count whose
  // spacing gets checked.
  return s.let("n_排," + f.face, max(f.per_layer, f.n - (f.layers - 1) * f.per_layer), details);
}

}  // namespace

void review_face_bars(Sheet& s, const FaceBars& f) {
  if (!s.recording()) return;
  const std::string face = f.face;
  // Only the exact text "面" selects the top rules; any other face text is checked by the bottom
  // ones.
  review_clear_spacing(s, f.d, f.b, f.c, fullest_layer(s, f), face == "面");
  const Q rho_min = gb50010_2002::least_flexural_ratio_fixed(s);
  s.check(f.rho >= rho_min, {.note = face + "筋对全截面 b·h 的配筋率",
                             .source = &gb50010_2002::kLeastFlexuralRatio,
                             .review = true});
  const Q h0 = s.let("h_0," + face, f.h - bars_centroid(s, f),
                     {.unit = "mm", .note = "截面有效高度", .source = &kArithmetic});
  // The ratio below divides by h0, so a depth that is not positive ends the review here. The
  // spacing and least ratio checks are already on the sheet by then.
  if (!(h0 > 0)) return;
  // The factor 100 makes this a percentage, as the limits are: 942 mm² on 200 × 465 gives about
  // 1.013.
  const Q rho0 =
      s.let("ρ_0," + face, 100 * f.As / (f.b * h0),
            {.unit = "%", .note = face + "筋对有效截面 b·h_0 的配筋率", .source = &kArithmetic});
  s.check(rho0 <= gb50011_2001::beam_end_ratio_max(s),
          {.note = "抗震框架梁梁端（非抗震梁不受此限）",
           .source = &gb50011_2001::kBeamEndRatio,
           .review = true});
  if (s.branch(rho0 > gb50011_2001::heavy_beam_end_ratio(s)))
    s.review_note("抗震框架梁梁端箍筋的最小直径应增大 2 mm（窗口的红字提示）",
                  &gb50011_2001::kHeavyBeamEnd);
  else
    s.review_note("梁端箍筋的最小直径不必因纵筋配筋率增大", &gb50011_2001::kHeavyBeamEnd);
}

// Goes with the fixed 0.2 that review_face_bars() checks against, and tells the reader which
// grade-dependent limits that check does not cover.
void review_ratio_without_grades(Sheet& s) {
  s.review_note(
      "最小配筋率中 45f_t/f_y 一项与非抗震梁的最大配筋率（由 ξ_b、f_c、f_y 定）需要混凝土强度等级和"
      "钢筋级别，本窗口未输入，未校核",
      &gb50010_2002::kLeastFlexuralRatio);
}

// ---- stirrups -----------------------------------------------------------------------

void review_stirrup_ratio(Sheet& s, const StirrupsChosen& c) {
  if (!s.recording()) return;
  const Q area = c.n_leg * (0.785 * square(c.d));
  // c.s is the spacing outside the dense zone, so the dense case halves it. Two legs of 8 mm have
  // 100.48 mm²; on b = 200 with s = 200 that is 0.2512 %, or 0.5024 % in the dense zone.
  const Q rho_sv =
      c.dense ? s.let("ρ_sv", 100 * area / (c.b * (c.s / 2)),
                      {.unit = "%",
                       .note = "加密区实配箍筋的面积配筋率 n·A_sv1/(b·s/2)",
                       .source = &kArithmetic})
              : s.let("ρ_sv", 100 * area / (c.b * c.s),
                      {.unit = "%",
                       .note = "非加密区实配箍筋的面积配筋率 n·A_sv1/(b·s)（加密区为其两倍）",
                       .source = &kArithmetic});
  s.check(rho_sv >= c.rho_min, {.note = c.dense ? "加密区的箍筋配筋率" : "沿梁全长的箍筋配筋率",
                                .source = c.limit,
                                .review = true});
  if (c.seismic)
    s.review_note("梁端加密区箍筋的最大间距需要梁高 h_b 与纵向钢筋直径 d，本窗口未输入，未校核",
                  &gb50011_2001::kBeamEndStirrupSpacing);
  else
    s.review_note("箍筋的最大间距需要梁高 h 与剪力设计值 V，本窗口未输入，未校核",
                  &gb50010_2002::kStirrupSpacingMax);
}

// ---- loads, corners, openings, side bars -------------------------------------------

void review_whole_load(Sheet& s, const Q& F, const Q& F_gj, const Q* F_dj) {
  if (!s.recording()) return;
  const CheckDetails details = {
      .note = F_dj ? "集中力由附加箍筋与吊筋共同承担" : "集中力由附加箍筋承担（不配吊筋）",
      .source = &gb50010_2002::kWholeLoadCarried,
      .review = true};
  // F_dj is dereferenced only here, since a null pointer means there are no hangers.
  if (F_dj)
    s.check(F_gj + *F_dj >= F, details);
  else
    s.check(F_gj >= F, details);
}

void review_folded_spread(Sheet& s, const Q& r, const Q& hb, const Q& theta) {
  if (!s.recording()) return;
  const Origin* code = &gb50010_2002::kFoldedBeamRange;
  // The sign depends on the angle alone: by the formula in the note, h_b = 600 gives 300 · (1 -
  // 0.5) = 150 mm at 120°, but about -12 mm at 90°.
  if (s.check(r > 0, {.note = "每侧附加箍筋的分布长度", .source = code, .review = true})) return;
  // Called for the line it puts on the sheet, which the note then refers to as s_规; the returned
  // value is not needed.
  gb50010_2002::folded_beam_range(s, hb, theta);
  s.review_note(
      "本程序的分布长度 (h_b/2)(tan(3α/8) − cos(α/2)) 在 tan(3α/8) ≤ cos(α/2) 时不为正，由它算出的"
      "“箍筋最大间距”不是间距，不能采用；规范要求附加箍筋布置在 s_规 = h tan(3α/8) 的范围内",
      code);
}

void review_section_shear(Sheet& s, const Q& V, const Q& fc, const Q& b, const Q& h0) {
  if (!s.recording()) return;
  // V must be in kN, because section_shear_limit() divides its result by 1000.
  s.check(V <= gb50010_2002::section_shear_limit(s, fc, b, h0),
          {.note = "梁截面（不计孔洞）的受剪截面限制条件",
           .source = &gb50010_2002::kSectionShear,
           .review = true});
}

// n bars stand between the top and the bottom bars: n + 1 gaps over hw.
void review_side_bar_spacing(Sheet& s, const Q& hw, const Q& n) {
  if (!s.recording()) return;
  // Two bars over a 450 mm web make three gaps of 150 mm; one bar makes two of 225 mm, over the
  // 200 limit. With n + 1 below the line, n = 0 is harmless and gives the whole h_w.
  const Q spacing = s.let("s_腰", hw / (n + 1),
                          {.unit = "mm",
                           .note = "腰筋沿腹板高度均匀布置的间距：n_腰 根分 h_w 为 n_腰 + 1 段",
                           .source = &kArithmetic});
  s.check(spacing <= gb50010_2002::side_bar_spacing_max(s),
          {.note = "腰筋间距", .source = &gb50010_2002::kSideBarSpacing, .review = true});
}

}  // namespace zh

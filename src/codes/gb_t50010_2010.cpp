/*
 * Computes the crack width and the deflection stiffness of flexural members step by step, each
 * step recording its result on the Sheet with the clause, equation or table behind it. For cracks,
 * ρ_te and the steel stress lead to ψ, and these with the cover and equivalent diameter lead to
 * w_max, which is checked against its limit. For deflection, ψ enters again through the stiffness
 * denominator, which gives B_s; dividing by θ gives B. Terms with the same form in other places
 * come from section_terms and are handed this edition's Origin.
 */
#include "codes/gb_t50010_2010.hpp"

#include "codes/section_terms.hpp"

namespace zh::gb_t50010_2010 {
namespace {

constexpr Origin kFcTable = by_table(kEdition, "4.1.4-1");
constexpr Origin kFtkTable = by_table(kEdition, "4.1.3-2");
constexpr Origin kEcTable = by_table(kEdition, "4.1.5");
constexpr Origin kFyTable = by_table(kEdition, "4.2.3-1");
constexpr Origin kEsTable = by_table(kEdition, "4.2.5");
constexpr Origin kNuTable = by_table(kEdition, "7.1.2-2");
constexpr Origin kAlphaCrTable = by_table(kEdition, "7.1.2-1");
constexpr Origin kCrackLimitTable = by_table(kEdition, "3.4.5");
// The terms of the crack width formula, defined beside it in 7.1.2.
constexpr Origin kCrackTerms = by_clause(kEdition, "7.1.2");
constexpr Origin kCrackWidth = by_equation(kEdition, "7.1.2", "7.1.2-1");
constexpr Origin kPsi = by_equation(kEdition, "7.1.2", "7.1.2-2");
constexpr Origin kEquivalentDiameter = by_equation(kEdition, "7.1.2", "7.1.2-3");
constexpr Origin kTensionRatio = by_equation(kEdition, "7.1.2", "7.1.2-4");
constexpr Origin kSteelStress = by_equation(kEdition, "7.1.4", "7.1.4-3");
// The terms of the short-term stiffness, defined beside it in 7.2.3.
constexpr Origin kStiffnessTerms = by_clause(kEdition, "7.2.3");
constexpr Origin kShortTermStiffness = by_equation(kEdition, "7.2.3", "7.2.3-1");
constexpr Origin kLongTermStiffness = by_equation(kEdition, "7.2.2", "7.2.2-2");

// One concrete grade is looked up in f_c, f_tk and E_c alike, so a grade added here needs a row in
// the other two arrays. The same holds for the bar grades in the f_y, E_s and ν rows.
constexpr Grade kFcRows[] = {{"C20", 9.6},  {"C25", 11.9}, {"C30", 14.3}, {"C35", 16.7},
                             {"C40", 19.1}, {"C45", 21.1}, {"C50", 23.1}};
constexpr Grade kFtkRows[] = {{"C20", 1.54}, {"C25", 1.78}, {"C30", 2.01}, {"C35", 2.20},
                              {"C40", 2.39}, {"C45", 2.51}, {"C50", 2.64}};
constexpr Grade kEcRows[] = {{"C20", 2.55e4}, {"C25", 2.80e4}, {"C30", 3.00e4}, {"C35", 3.15e4},
                             {"C40", 3.25e4}, {"C45", 3.35e4}, {"C50", 3.45e4}};
constexpr Grade kFyRows[] = {{"HPB300", 270}, {"HRB335", 300}, {"HRB400", 360}, {"HRB500", 435}};
constexpr Grade kEsRows[] = {
    {"HPB300", 2.10e5}, {"HRB335", 2.00e5}, {"HRB400", 2.00e5}, {"HRB500", 2.00e5}};
constexpr Grade kNuRows[] = {{"HPB300", 0.7}, {"HRB335", 1.0}, {"HRB400", 1.0}, {"HRB500", 1.0}};
constexpr Grade kAlphaCrRows[] = {
    {"轴心受拉", 2.7}, {"偏心受拉", 2.4}, {"受弯构件", 1.9}, {"偏心受压", 1.9}};
constexpr Grade kCrackLimitRows[] = {
    {"一", 0.3}, {"二a", 0.2}, {"二b", 0.2}, {"三a", 0.2}, {"三b", 0.2}};

// Permissible deflection l₀/n by use (usual, stricter) and span band.
constexpr double kDeflectionDenominator[2][3] = {{200, 250, 300}, {250, 300, 400}};

// A quantity kept within its bounds, as its own line after the one computed:
// "ψ 不小于 0.2" where the computed one came out below.
Q within(Sheet& s, std::string_view symbol, const Q& computed, double low, double high,
         LineDetails low_note, LineDetails high_note, LineDetails as_is) {
  // Exactly one line is recorded, whichever way the tests go. Both comparisons are strict, so a
  // value equal to a bound counts as computed and keeps the as_is note.
  if (s.branch(computed < low)) return s.let(symbol, Q(low), low_note);
  if (s.branch(computed > high)) return s.let(symbol, Q(high), high_note);
  return s.let(symbol, computed, as_is);
}

}  // namespace

const GradeColumn kFc = column(kFcRows, &kFcTable);
const GradeColumn kFtk = column(kFtkRows, &kFtkTable);
const GradeColumn kEc = column(kEcRows, &kEcTable);
const GradeColumn kFy = column(kFyRows, &kFyTable);
const GradeColumn kEs = column(kEsRows, &kEsTable);
const GradeColumn kNu = column(kNuRows, &kNuTable);
const GradeColumn kAlphaCr = column(kAlphaCrRows, &kAlphaCrTable);
const GradeColumn kCrackLimit = column(kCrackLimitRows, &kCrackLimitTable);

const Origin kRectangularFlexure = by_clause(kEdition, "6.2.10");
const Origin kCreep = by_subject(kEdition, "考虑荷载长期作用对挠度增大的影响系数 θ");
const Origin kDeflection = by_clause(kEdition, "7.2.1");
const Origin kDeflectionLimit = by_table(kEdition, "3.4.3");

std::vector<Renamed> renamed_from_gbj10_89() {
  // The GBJ 10-89 symbol comes first in each pair, the one used here second; σ_sq must match the
  // symbol steel_stress records.
  return {{"σ_ss", "σ_sq"}, {"M_s", "M_q"}};
}

// ---- crack width --------------------------------------------------------------

Q cover_of_bars(Sheet& s, const Q& c) {
  return within(
      s, "c_s", c, 20, 65,
      {.unit = "mm", .note = "c_s 小于 20 mm 时取 20 mm", .source = &kCrackTerms},
      {.unit = "mm", .note = "c_s 大于 65 mm 时取 65 mm", .source = &kCrackTerms},
      {.unit = "mm", .note = "最外层纵向受拉钢筋外边缘至受拉区底边的距离", .source = &kCrackTerms});
}

Q effective_tension_area(Sheet& s, const Q& b, const Q& h, const Q& bf, const Q& hf) {
  return section_terms::effective_tension_area(s, b, h, bf, hf, &kCrackTerms);
}

Q effective_tension_area(Sheet& s, const Q& b, const Q& h) {
  return section_terms::effective_tension_area(s, b, h, &kCrackTerms);
}

Q tension_ratio(Sheet& s, const Q& As, const Q& Ate) {
  // The raw ratio gets its own line so that the sheet still shows it when the floor applies: A_s =
  // 400 over A_te = 50000 gives 0.008, and ρ_te becomes 0.01. psi and crack_width both divide by
  // ρ_te, so the floored value belongs in both.
  const Q computed =
      s.let("ρ_te,计", As / Ate,
            {.note = "按有效受拉混凝土截面面积计算的纵向受拉钢筋配筋率", .source = &kTensionRatio});
  if (s.branch(computed < 0.01))
    return s.let("ρ_te", Q(0.01), {.note = "ρ_te 小于 0.01 时取 0.01", .source = &kTensionRatio});
  return s.let("ρ_te", computed, {.source = &kTensionRatio});
}

Q steel_stress(Sheet& s, const Q& Mq, const Q& lever) {
  // M_q must be in N·mm for the result to be N/mm². For example, 100e6 over 0.87 · 460 · 1256 =
  // 502651 gives about 199.
  return s.let("σ_sq", Mq / lever,
               {.unit = "N/mm²",
                .note = "荷载准永久组合下受弯构件纵向受拉钢筋的应力",
                .source = &kSteelStress});
}

Q psi(Sheet& s, const Q& ftk, const Q& rho_te, const Q& sigma) {
  // With f_tk = 2.01, ρ_te = 0.016 and σ_sq = 200 this is 1.1 − 1.3065/3.2 = 0.692, kept as it is.
  // At ρ_te = 0.01 and σ_sq = 100 it falls to −0.21, and ψ becomes 0.2. The subtracted term
  // shrinks as stress grows, so the upper bound matters only at high ρ_te σ_sq.
  const Q computed = s.let("ψ_计", 1.1 - 0.65 * ftk / (rho_te * sigma),
                           {.note = "裂缝间纵向受拉钢筋应变不均匀系数", .source = &kPsi});
  return within(s, "ψ", computed, 0.2, 1, {.note = "ψ 小于 0.2 时取 0.2", .source = &kPsi},
                {.note = "ψ 大于 1.0 时取 1.0", .source = &kPsi}, {.source = &kPsi});
}

Q equivalent_diameter(Sheet& s, const Q& n, const Q& d, const Q& nu) {
  // The count cancels for a single diameter, so this agrees with the overload without n; the long
  // form shows the sums of the equation. n must not be zero, which would give 0/0.
  return s.let("d_eq", n * square(d) / (n * nu * d),
               {.unit = "mm",
                .note = "受拉区纵向钢筋的等效直径（一种直径）",
                .source = &kEquivalentDiameter});
}

Q equivalent_diameter(Sheet& s, const Q& d, const Q& nu) {
  // Plain bars with ν = 0.7 count as thicker than they are: d = 20 gives 28.6, and so a wider
  // crack.
  return s.let("d_eq", d / nu,
               {.unit = "mm",
                .note = "受拉区纵向钢筋的等效直径（一种直径）",
                .source = &kEquivalentDiameter});
}

Q crack_width(Sheet& s, const Q& alpha_cr, const Q& psi, const Q& sigma, const Q& Es, const Q& cs,
              const Q& deq, const Q& rho_te) {
  // The 1.9 in the bracket is a fixed coefficient of the formula, not α_cr, which has the same
  // value for "受弯构件". With α_cr = 1.9, ψ = 0.692, σ_sq = 200, E_s = 2e5, c_s = 25, d_eq = 20 and
  // ρ_te = 0.016 the bracket is 47.5 + 100 and w_max about 0.194 mm.
  return s.let("w_max", alpha_cr * psi * sigma / Es * (1.9 * cs + 0.08 * deq / rho_te),
               {.unit = "mm",
                .note = "按荷载准永久组合并考虑长期作用影响的最大裂缝宽度",
                .source = &kCrackWidth});
}

bool check_crack_width(Sheet& s, const Q& w, const Q& w_lim, bool review) {
  // A width equal to the limit passes. The line cites the table of limits, since the width's own
  // line already cites its equation.
  return s.check(w <= w_lim,
                 {.note = "最大裂缝宽度", .source = &kCrackLimitTable, .review = review});
}

// ---- stiffness and deflection --------------------------------------------------

Q modular_ratio(Sheet& s, const Q& Es, const Q& Ec) {
  return section_terms::modular_ratio(s, Es, Ec, &kStiffnessTerms);
}

Q bar_ratio(Sheet& s, std::string_view symbol, const Q& As, const Q& b, const Q& h0,
            std::string_view note) {
  return section_terms::bar_ratio(s, symbol, As, b, h0, note, &kStiffnessTerms);
}

Q flange_ratio(Sheet& s, const Q& bf_c, const Q& b, const Q& hf_c, const Q& h0) {
  return section_terms::flange_ratio(s, bf_c, b, hf_c, h0, &kStiffnessTerms);
}

Q stiffness_denominator(const Q& psi, const Q& alpha_E, const Q& rho, const Q& gamma_f) {
  // ρ is A_s/(b h₀) as a fraction, not ρ_te and not percent. With ψ = 0.692, α_E = 6.67, ρ = 0.01
  // and no flange the sum is 0.796 + 0.2 + 0.4 = 1.396. Nothing is recorded here; the value shows
  // up through B_s.
  return 1.15 * psi + 0.2 + 6 * alpha_E * rho / (1 + 3.5 * gamma_f);
}

Q short_term_stiffness(Sheet& s, const Q& Es, const Q& As, const Q& h0, const Q& denominator) {
  return s.let("B_s", Es * As * square(h0) / denominator,
               {.unit = "N·mm²",
                .note = "荷载准永久组合作用下钢筋混凝土受弯构件的短期刚度",
                .source = &kShortTermStiffness});
}

// Compression bars at least equal to the tension bars give 1.6.
Q creep_factor(Sheet& s, const Q& rho_c, const Q& rho) {
  // The interpolation gives 1.8 at ρ' = ρ/2 and reaches 1.6 at ρ' = ρ, so the two branches meet
  // without a jump. For ratios that are not negative, the test also keeps ρ = 0 away from the
  // division.
  if (s.branch(rho_c < rho))
    return s.let("θ", 2.0 - 0.4 * rho_c / rho,
                 {.note = "考虑荷载长期作用对挠度增大的影响系数：ρ' = 0 取 2.0，ρ' = ρ 取 "
                          "1.6，其间线性内插",
                  .source = &kCreep});
  return s.let("θ", Q(1.6), {.note = "受压钢筋不少于受拉钢筋，取 1.6", .source = &kCreep});
}

Q tension_flange_creep(Sheet& s, const Q& theta, const Origin* source) {
  // Records θ a second time, so it follows creep_factor and its result is the one to pass to
  // long_term_stiffness: 1.8 becomes 2.16.
  return s.let("θ", 1.2 * theta, {.note = "翼缘位于受拉区，θ 增加 20 %", .source = source});
}

Q long_term_stiffness(Sheet& s, const Q& Bs, const Q& theta) {
  return s.let("B", Bs / theta,
               {.unit = "N·mm²",
                .note = "按荷载准永久组合并考虑荷载长期作用影响的刚度",
                .source = &kLongTermStiffness});
}

// Both bounds of the middle band belong to it: 7000 and 9000 give l₀/250.
DeflectionLimit deflection_limit(Sheet& s, const Q& l0, bool stricter) {
  const double(&bands)[3] = kDeflectionDenominator[stricter ? 1 : 0];
  // The limit itself is not monotonic in the span: just below 7000 it is nearly 35 mm (l₀/200), at
  // 7000 it drops to 28 mm (l₀/250). The stricter row turns those divisors into 250 and 300.
  const double n = s.branch(l0 < 7000) ? bands[0] : s.branch(l0 > 9000) ? bands[2] : bands[1];
  const Q f_lim = s.let(
      "f_lim", l0 / n,
      {.unit = "mm",
       .note = stricter ? "受弯构件的挠度限值（使用上对挠度有较高要求）" : "受弯构件的挠度限值",
       .source = &kDeflectionLimit});
  // n goes back beside the limit so that a caller can state the l₀/n form without working out the
  // band again.
  return {n, f_lim};
}

}  // namespace zh::gb_t50010_2010

/*
 * Computes crack width, stiffness and deflection limits of flexural members in small formula steps
 * that the caller chains. For a crack width, lever_area feeds steel_stress, the tension area feeds
 * the tension ratio, both feed ψ, and crack_width combines them. For a deflection, ψ and the
 * section ratios give the short-term stiffness, which the creep steps turn into the long-term one.
 * Nothing is kept here between calls: values travel as Q and the sheet gets its lines in the order
 * of the calls. No step converts units, so inputs must already be in N and mm.
 */
#include "codes/gbj10_89.hpp"

#include <iterator>

#include "codes/section_terms.hpp"
#include "core/numeric.hpp"

namespace zh::gbj10_89 {
namespace {

// Where each provision stands. The clause numbers of this edition are left
// to be confirmed against its text (docs/codes.md): each cites its subject.
constexpr Origin kFcTable = by_subject(kEdition, "混凝土轴心抗压强度设计值 f_c");
constexpr Origin kFtkTable = by_subject(kEdition, "混凝土抗拉强度标准值 f_tk");
constexpr Origin kEcTable = by_subject(kEdition, "混凝土弹性模量 E_c");
constexpr Origin kFyTable = by_subject(kEdition, "钢筋强度设计值 f_y");
constexpr Origin kEsTable = by_subject(kEdition, "钢筋弹性模量 E_s");
constexpr Origin kNuTable = by_subject(kEdition, "裂缝宽度：钢筋表面特征系数 ν");
constexpr Origin kAlphaCrTable = by_subject(kEdition, "裂缝宽度：构件受力特征系数 α_cr");
constexpr Origin kTensionArea = by_subject(kEdition, "裂缝宽度：有效受拉混凝土截面面积 A_te");
constexpr Origin kSteelStress = by_subject(kEdition, "受弯构件纵向受拉钢筋应力 σ_ss");
constexpr Origin kTensionRatio = by_subject(kEdition, "有效受拉配筋率 ρ_te");
constexpr Origin kTensionRatioFloor =
    by_subject(kEdition, "有效受拉配筋率 ρ_te（小于 0.01 取 0.01）");
constexpr Origin kPsi = by_subject(kEdition, "钢筋应变不均匀系数 ψ（0.4 ≤ ψ ≤ 1.0）");
constexpr Origin kCrackLimit = by_subject(kEdition, "最大裂缝宽度允许值");
constexpr Origin kModularRatio = by_subject(kEdition, "短期刚度：钢筋与混凝土弹性模量比 α_E");
constexpr Origin kBarRatio = by_subject(kEdition, "短期刚度：纵向钢筋配筋率");
constexpr Origin kFlangeRatio =
    by_subject(kEdition, "短期刚度：受压翼缘面积与腹板有效面积之比 γ_f'");
constexpr Origin kCreep = by_subject(kEdition, "荷载长期效应对挠度增大的影响系数 θ");

// The three concrete tables list the same seven grades, so a grade found in one is found in all;
// add or remove a grade in all three together.
constexpr Grade kFcRows[] = {{"C10", 5},  {"C15", 7.5},  {"C20", 10},  {"C25", 12.5},
                             {"C30", 15}, {"C35", 17.5}, {"C40", 19.5}};
constexpr Grade kFtkRows[] = {{"C10", 0.9}, {"C15", 1.2},  {"C20", 1.5}, {"C25", 1.75},
                              {"C30", 2.0}, {"C35", 2.25}, {"C40", 2.45}};
constexpr Grade kEcRows[] = {{"C10", 17500}, {"C15", 22000}, {"C20", 25500}, {"C25", 28000},
                             {"C30", 30000}, {"C35", 31500}, {"C40", 32500}};
constexpr Grade kFyRows[] = {{"I级", 210}, {"II级", 310}};
constexpr Grade kEsRows[] = {{"I级", 210000}, {"II级", 200000}};
constexpr Grade kNuRows[] = {{"I级", 1.0}, {"II级", 0.7}};
constexpr Grade kAlphaCrRows[] = {
    {"轴心受拉", 2.7}, {"偏心受拉", 2.4}, {"受弯构件", 2.1}, {"偏心受压", 2.1}};

constexpr CrackLimit kCrackLimits[] = {
    {0.2, "露天或室内高湿度环境的构件；室内正常环境的屋架、托架和重级工作制的吊车梁"},
    {0.3, "室内正常环境的一般构件、屋面梁、托梁、中级工作制的吊车梁"},
    {0.4, "年平均相对湿度小于60%的地区，且可变荷载标准值与恒载标准值之比大于0.5的受弯构件"},
};
// Position of the 0.3 mm row in kCrackLimits; it has to move with that row if the table is
// reordered.
constexpr std::size_t kIndoors = 1;

// Permissible deflection l₀/n by use (usual, stricter) and span band.
constexpr double kDeflectionDenominator[2][3] = {{200, 250, 300}, {250, 300, 400}};

// ψ within its bounds, as its own line after the one computed.
Q bounded_psi(Sheet& s, const Q& computed) {
  // With f_tk = 1.5 and ρ_te = 0.01, σ_ss = 200 computes 1.1 − 0.4875 = 0.6125, which passes
  // unchanged, while σ_ss = 100 computes 0.125 and is raised to 0.4. Exactly 0.4 or 1 takes the
  // last return, so no limit is noted as applied.
  if (s.branch(computed < 0.4))
    return s.let("ψ", Q(0.4), {.note = "ψ 不小于 0.4", .source = &kPsi});
  if (s.branch(computed > 1)) return s.let("ψ", Q(1), {.note = "ψ 不大于 1", .source = &kPsi});
  return s.let("ψ", computed, {.source = &kPsi});
}

}  // namespace

const GradeColumn kFc = column(kFcRows, &kFcTable);
const GradeColumn kFtk = column(kFtkRows, &kFtkTable);
const GradeColumn kEc = column(kEcRows, &kEcTable);
const GradeColumn kFy = column(kFyRows, &kFyTable);
const GradeColumn kEs = column(kEsRows, &kEsTable);
const GradeColumn kNu = column(kNuRows, &kNuTable);
const GradeColumn kAlphaCr = column(kAlphaCrRows, &kAlphaCrTable);

const Origin kCrackWidth =
    by_subject(kEdition, "最大裂缝宽度 w_max = α_cr ψ σ_ss/E_s (2.7c + 0.1d/ρ_te) ν");
const Origin kShortTermStiffness = by_subject(kEdition, "受弯构件短期刚度 B_s");
const Origin kLongTermStiffness = by_subject(kEdition, "考虑荷载长期效应组合影响的刚度 B");
const Origin kDeflection = by_subject(kEdition, "受弯构件挠度 f = S M_s l_0²/B");
const Origin kDeflectionLimit = by_subject(kEdition, "受弯构件挠度限值");

Q effective_tension_area(Sheet& s, const Q& b, const Q& h, const Q& bf, const Q& hf) {
  // The shared section formula takes the source as an argument, so the line it writes cites this
  // edition.
  return section_terms::effective_tension_area(s, b, h, bf, hf, &kTensionArea);
}

Q effective_tension_area(Sheet& s, const Q& b, const Q& h) {
  return section_terms::effective_tension_area(s, b, h, &kTensionArea);
}

Q lever_area(const Q& h0, const Q& As) {
  // No sheet is passed, so the product gets no line of its own. It is in mm³, which makes M_s in
  // N·mm over it a stress: h₀ = 465 and A_s = 1000 give 404550, and M_s = 80e6 then gives about
  // 197.8 N/mm².
  return 0.87 * h0 * As;
}

Q steel_stress(Sheet& s, const Q& Ms, const Q& lever) {
  return s.let(
      "σ_ss", Ms / lever,
      {.unit = "N/mm²", .note = "荷载短期效应组合下纵向受拉钢筋的应力", .source = &kSteelStress});
}

Q tension_ratio(Sheet& s, const Q& As, const Q& Ate) {
  return s.let("ρ_te", As / Ate,
               {.note = "按有效受拉混凝土截面面积计算的配筋率", .source = &kTensionRatio});
}

Q tension_ratio_at_least(Sheet& s, const Q& As, const Q& Ate) {
  // A_s = 600 over A_te = 75000 is 0.008 and becomes 0.01. The floor limits both the 0.1d/ρ_te
  // term of the crack width and the drop of ψ.
  return s.let(
      "ρ_te", max(0.01, As / Ate),
      {.note = "按有效受拉截面计算的配筋率，小于 0.01 时取 0.01", .source = &kTensionRatioFloor});
}

Q psi(Sheet& s, const Q& ftk, const Q& rho_te, const Q& sigma) {
  // The inner let runs first as an argument, which puts the ψ_计 line ahead of the bounded ψ. Both
  // ρ_te and σ_ss must be nonzero, since their product divides.
  return bounded_psi(s, s.let("ψ_计", 1.1 - 0.65 * ftk / (rho_te * sigma),
                              {.note = "裂缝间纵向受拉钢筋应变不均匀系数", .source = &kPsi}));
}

Q psi_in_turn(Sheet& s, const Q& ftk, const Q& rho_te, const Q& sigma) {
  // Keep the two divisions separate: merging them into one product can change the rounding.
  return s.let("ψ", min(1, max(0.4, 1.1 - 0.65 * ftk / rho_te / sigma)),
               {.note = "裂缝间纵向受拉钢筋应变不均匀系数，取 0.4～1", .source = &kPsi});
}

Q crack_width(Sheet& s, const Q& alpha_cr, const Q& psi, const Q& sigma, const Q& Es, const Q& c,
              const Q& d, const Q& rho_te, const Q& nu) {
  // α_cr = 2.1, ψ = 0.8, σ_ss/E_s = 200/200000, c = 25, d = 20, ρ_te = 0.02 and ν = 0.7 give
  // 0.00168 · (67.5 + 100) · 0.7, about 0.197 mm.
  return s.let("w_max", alpha_cr * psi * (sigma / Es) * (2.7 * c + 0.1 * d / rho_te) * nu,
               {.unit = "mm", .note = "最大裂缝宽度", .source = &kCrackWidth});
}

std::span<const CrackLimit> crack_limits() {
  return kCrackLimits;
}

// The window leaves the environment to the person: the width stands against
// each permissible width.
void check_crack_width(Sheet& s, const Q& w) {
  // The checks are the sole result, so without a recording sheet there is nothing to do.
  if (!s.recording()) return;
  for (const CrackLimit& limit : kCrackLimits)
    s.check(w <= s.input("[w]", limit.w, text(limit.w)),
            {.note = limit.members, .source = &kCrackLimit, .review = true});
}

void check_crack_width_indoors(Sheet& s, const Q& w) {
  if (!s.recording()) return;
  const CrackLimit& limit = kCrackLimits[kIndoors];
  const Q w_lim =
      s.given("w_lim", limit.w, {.unit = "mm", .note = limit.members, .source = &kCrackLimit});
  s.check(w <= w_lim, {.note = "最大裂缝宽度", .source = &kCrackLimit, .review = true});
}

Q modular_ratio(Sheet& s, const Q& Es, const Q& Ec) {
  return section_terms::modular_ratio(s, Es, Ec, &kModularRatio);
}

Q bar_ratio(Sheet& s, std::string_view symbol, const Q& As, const Q& b, const Q& h0,
            std::string_view note) {
  return section_terms::bar_ratio(s, symbol, As, b, h0, note, &kBarRatio);
}

Q flange_ratio(Sheet& s, const Q& bf_c, const Q& b, const Q& hf_c, const Q& h0) {
  return section_terms::flange_ratio(s, bf_c, b, hf_c, h0, &kFlangeRatio);
}

Q flange_factor(const Q& gamma_f) {
  return 1 + 3.5 * gamma_f;
}

Q stiffness_denominator(const Q& psi, const Q& alpha_E, const Q& rho, const Q& flange) {
  // `flange` is the result of flange_factor, not γ_f' itself; a section without a compression
  // flange passes 1, never 0, because it divides.
  return 1.15 * psi + 0.2 + 6 * alpha_E * rho / flange;
}

Q short_term_stiffness(Sheet& s, const Q& Es, const Q& As, const Q& h0, const Q& denominator) {
  return s.let("B_s", Es * As * square(h0) / denominator,
               {.unit = "N·mm²",
                .note = "荷载短期效应组合作用下的短期刚度",
                .source = &kShortTermStiffness});
}

Q short_term_stiffness_in_turn(Sheet& s, const Q& h0, const Q& As, const Q& Es, const Q& psi,
                               const Q& rho, const Q& alpha_E) {
  // Equal in value to the general form with a flange factor of 1, but the order of the factors and
  // of the sum fixes the last digits.
  return s.let("B_s", square(h0) * As * Es / (0.2 + psi * 1.15 + rho * alpha_E * 6),
               {.unit = "N·mm²", .note = "短期刚度（无受压翼缘）", .source = &kShortTermStiffness});
}

Q uniform_load_factor(const Sheet& s) {
  // Goes with a moment and l₀²: with M = q l₀²/8, 5/48 · M l₀² equals 5/384 · q l₀⁴, so the two
  // factors must not be swapped.
  return s.input("5", 5, "5") / 48;
}

Q uniform_load_deflection_factor(const Sheet& s) {
  return s.input("5", 5, "5") / 384;
}

// Compression bars at least equal to the tension bars cut the creep factor to 1.6.
Q creep_factor(Sheet& s, const Q& rho_c, const Q& rho) {
  // ρ' = 0.004 against ρ = 0.01 gives 2.0 − 0.16 = 1.84. At ρ' = ρ the formula would also give
  // 1.6, so θ does not jump there. With both ratios zero the test fails and the division by ρ is
  // never reached.
  if (s.branch(rho_c < rho))
    return s.let("θ", 2.0 - 0.4 * rho_c / rho,
                 {.note = "考虑荷载长期效应对挠度增大的影响系数", .source = &kCreep});
  return s.let("θ", Q(1.6), {.note = "受压钢筋不少于受拉钢筋", .source = &kCreep});
}

Q creep_divisor(const Q& Ms, const Q& Ml, const Q& theta) {
  // With M_s = 80, M_l = 60 and θ = 2 the divisor is 140, so B comes out as 80/140 of B_s.
  // long_term_stiffness must get the same M_s as was used here.
  return Ml * (theta - 1) + Ms;
}

Q long_term_stiffness(Sheet& s, const Q& Bs, const Q& Ms, const Q& divisor) {
  return s.let(
      "B", Bs * Ms / divisor,
      {.unit = "N·mm²", .note = "考虑荷载长期效应组合影响的刚度", .source = &kLongTermStiffness});
}

// Both bounds of the middle band belong to it: 7000 and 9000 give l₀/250.
double deflection_denominator(Sheet& s, const Q& l0, bool stricter) {
  // The row is the use and the column the span band; the reference to an array of three keeps the
  // band count in the type.
  const double(&n)[3] = kDeflectionDenominator[stricter ? 1 : 0];
  if (s.branch(l0 < 7000)) return n[0];
  return s.branch(l0 > 9000) ? n[2] : n[1];
}

DeflectionLimit deflection_limit(Sheet& s, const Q& l0, bool stricter) {
  const double n = deflection_denominator(s, l0, stricter);
  // A usual 6000 mm span gives 6000/200 = 30 mm, and 8000 mm gives 8000/250 = 32 mm.
  const Q f_lim =
      s.let("f_lim", l0 / n,
            {.unit = "mm",
             .note = stricter ? "受弯构件挠度限值（对挠度有较高要求）" : "受弯构件挠度限值",
             .source = &kDeflectionLimit});
  return {n, f_lim, &kDeflectionLimit};
}

}  // namespace zh::gbj10_89

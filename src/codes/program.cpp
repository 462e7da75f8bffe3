/*
 * Holds the rules, tables and few formulas that the windows apply beside the codes' own
 * provisions. Most of it is Origin constants and lookup columns which calculations elsewhere cite
 * by address; the functions reuse the GBJ 10-89 and GB 50009-2001 steps and attach a source from
 * here. Some columns fall back on a code's column for keys they lack. The addresses are kept in
 * results and columns, so the constants must have static lifetime.
 */
#include "codes/program.hpp"

#include <iterator>
#include <string>

namespace zh::program {

const Origin kFlexuralOnly = program_rule(
    "轴心受拉、偏心受拉和偏心受压构件的最大裂缝宽度亦按同一公式计算，α_cr 分别取 "
    "2.7、2.4 和 2.1",
    &gbj10_89::kEdition);

const Origin kBarCentroid =
    program_rule("受拉钢筋合力点至受拉边缘的距离按保护层厚度加钢筋半径（双排另加排距之半）确定");

const Origin kCantileverDeflection =
    program_rule("悬臂构件自由端挠度 f = M_s l_0²/(4B)，系数 S 取 1/4", &gbj10_89::kEdition);

namespace {

const Origin kCantileverLimit = program_rule(
    "悬臂构件以其悬臂长度的 2 倍作为计算跨度 l_0，按其确定跨度分档与挠度限值", &gbj10_89::kEdition);

}  // namespace

gbj10_89::DeflectionLimit cantilever_deflection_limit(Sheet& s, const Q& l0, bool stricter) {
  // A 3000 mm cantilever of usual use finds 200, halved to 100, which permits 30 mm, the same as
  // 6000/200 for the doubled length.
  const double n = gbj10_89::deflection_denominator(s, l0, stricter) / 2;
  const Q f_lim = s.let("f_lim", l0 / n,
                        {.unit = "mm",
                         .note = "悬臂构件的挠度限值：简支构件限值的分母减半",
                         .source = &kCantileverLimit});
  return {n, f_lim, &kCantileverLimit};
}

namespace {

constexpr Grade kFinishRows[] = {{"大理石", 1.16}, {"木地板", 0.7},
                                 {"耐磨砖", 1.0},  {"膨胀珍珠岩隔热砖", 1.8},
                                 {"水磨石", 0.65}, {"屋面大介砖隔热层", 3.0}};
constexpr Origin kFinishTable =
    program_rule("楼面面层按实际做法计算，材料自重按附录 A 取用", &gb50009_2001::kEdition);

constexpr Grade kRailingRows[] = {{"钢栏杆", 1.4}, {"木栏杆", 1.0}, {"砖砌栏杆", 3.5}};
constexpr Origin kRailingTable =
    program_rule("栏杆（栏板）按实际做法计算自重", &gb50009_2001::kEdition);

// Without arguments the rule names neither a provision nor an edition, unlike the rules that quote
// the text they stand beside.
constexpr Origin kOneTenth = program_rule();
// Each row carries its own source, so 1/8 is cited as arithmetic and not under the column's
// source.
constexpr Grade kMomentRows[] = {{"1/8", 0.125, &kArithmetic}, {"1/10", 0.1, &kOneTenth}};

}  // namespace

const GradeColumn kFinish = column(kFinishRows, &kFinishTable);
const Origin kAssumedLayers =
    program_rule("面层、底层按实际做法计算，材料自重按附录 A 取用", &gb50009_2001::kEdition);

const Origin kStairThickness = program_rule();
const GradeColumn kRailing = column(kRailingRows, &kRailingTable);
const Origin kRailingShare = program_rule();
const GradeColumn kMomentCoefficient = column(kMomentRows, &kOneTenth);
const Origin kGradeByDiameter = program_rule();
const Origin kStairDepth =
    program_rule("板的混凝土保护层厚度按环境类别和混凝土强度等级取用", &gb50010_2002::kEdition);
namespace {

constexpr Origin kCoverOfTheCrack = program_rule(
    "裂缝宽度公式中 c 为最外层纵向受拉钢筋外边缘至受拉区底边的距离", &gbj10_89::kEdition);

// The member type coefficient of a flexural member.
Q flexural_alpha_cr() {
  // The key has to match the table's spelling exactly; it yields 2.1.
  return gbj10_89::kAlphaCr.at("受弯构件");
}

}  // namespace

Q stair_crack_width(Sheet& s, const Q& nu, const Q& d, const Q& rho_te, const Q& sigma,
                    const Q& psi, const Q& Es) {
  // 2.7 c with c = 20 mm to the bars' surface: 54.
  const Q c = s.input("c", 20, "20");
  // Scaling by 1000 and back keeps three decimals, cut and not rounded: ν = 0.7, d = 10, ρ_te =
  // 0.01, σ_ss = 150, ψ = 0.6 and E_s = 200000 give 0.101871, recorded as 0.101 mm. The order of
  // the factors matters, because a last-digit change just below a whole thousandth would move the
  // result by 0.001.
  return s.let(
      "w_max",
      whole(1000 *
            (nu * ((2.7 * c + 0.1 * d / rho_te) * (sigma * psi * flexural_alpha_cr())) / Es)) /
          1000,
      {.unit = "mm",
       .note = "最大裂缝宽度 2.1ψ·σ_ss/E_s·(2.7c + 0.1d/ρ_te)·ν，c = 20 mm，截取到 0.001 mm",
       .source = &kCoverOfTheCrack});
}

const Origin kRedistribution = program_rule();
const Origin kShownWidth = program_rule();
const Origin kUPlateHeight = program_rule();

Q plate_crack_width(Sheet& s, const Q& nu, const Q& psi, const Q& sigma, const Q& Es,
                    const Q& cover, const Q& deq, const Q& rho_te) {
  // A cover of 35 enters as 25, making the first term 67.5; a cover under 10 would turn that term
  // negative. The result is not cut to 0.001 mm as in stair_crack_width.
  return s.let(
      "w_max",
      nu * flexural_alpha_cr() * psi * sigma / Es * (2.7 * (cover - 10) + 0.1 * deq / rho_te),
      {.unit = "mm",
       .note = "加固后的最大裂缝宽度（c − 10 为钢筋表面的保护层）",
       .source = &kCoverOfTheCrack});
}
const Origin kStairDeflectionUnderOneTenth =
    program_rule("挠度按结构力学方法计算，计算简图应与求弯矩时相同", &gbj10_89::kEdition);

namespace {

constexpr Origin kVolumetricLeastRule =
    program_rule("体积配箍率按配箍特征值 λ_v 确定：ρ_v ≥ λ_v f_c/f_yv", &gb50011_2001::kEdition);
constexpr Grade kVolumetricLeastRows[] = {
    {"一级（9度）", 0.008}, {"一级（7、8度）", 0.008}, {"二级", 0.006}};

constexpr Origin kNonSeismicLegs = program_rule();
// The non-seismic row names a source of its own, since the column's rule speaks of seismic grades.
constexpr Grade kLegSpacingRows[] = {
    {"一级", 200}, {"二级", 250}, {"三级", 250}, {"四级", 300}, {"非抗震", 300, &kNonSeismicLegs}};
constexpr Origin kLegSpacingRule = program_rule(
    "梁端加密区箍筋肢距，一级不宜大于 200 mm 和 20 倍箍筋直径的较大值，二、三级不宜大于 "
    "250 mm 和 20 倍箍筋直径的较大值，四级不宜大于 300 mm",
    &gb50011_2001::kEdition);

// Kept in ascending order; hanger_sizes returns a view of this array, so it must stay static.
constexpr double kHangerSizes[] = {12, 14, 16, 18, 20, 22, 25, 28, 32, 36};

// These keys have a space before F, while the two special shares in stirrup_share have none; all
// are matched as exact text.
constexpr Grade kShareRows[] = {
    {"10% F", 0.1}, {"20% F", 0.2}, {"30% F", 0.3}, {"40% F", 0.4}, {"50% F", 0.5}};

}  // namespace

const Origin kTopLayer =
    program_rule("梁上部纵向钢筋水平方向的净间距不应小于 30 mm 和 1.5d", &gb50010_2002::kEdition);
const Origin kBottomLayer =
    program_rule("梁下部纵向钢筋水平方向的净间距不应小于 25 mm 和 d", &gb50010_2002::kEdition);
const Origin kBarCount = program_rule();
const Origin kMoreLayers =
    program_rule("多排钢筋时按钢筋合力点的实际位置确定截面有效高度", &gb50010_2002::kEdition);

const GradeColumn kLegSpacing = column(kLegSpacingRows, &kLegSpacingRule);
const Origin kLegsAcross = program_rule();
const Origin kLeastStirrupArea =
    program_rule("箍筋面积配筋率 ρ_sv = A_sv/(b s) 不小于 ρ_sv,min", &gb50010_2002::kEdition);
const Origin kStirrupDiameterFromArea = program_rule();

const Origin kSideBarCount =
    program_rule("每侧纵向构造钢筋的间距不宜大于 200 mm", &gb50010_2002::kEdition);
const Origin kSideBarDiameter = program_rule();
const Origin kTorsionSideBars =
    program_rule("受扭纵向钢筋沿截面周边均匀对称布置，间距不应大于 200 mm 和梁截面短边长度",
                 &gb50010_2002::kEdition);
const Origin kTorsionShare = program_rule();

const Origin kStirrupShare =
    program_rule("集中荷载应全部由附加横向钢筋（箍筋、吊筋）承担，附加横向钢筋宜采用箍筋",
                 &gb50010_2002::kEdition);

Q stirrup_share(Sheet& s, std::string_view share, const Q& F) {
  // The text is built just for a recording sheet. It is a named local so that it outlives
  // `details`, which every return below uses.
  const std::string note = s.recording() ? "箍筋承担集中力：" + std::string(share) : "";
  const LineDetails details = {.unit = "kN", .note = note, .source = &kStirrupShare};
  // A fixed 100 kN whatever F is; the other shares scale with it, so 30% F of 250 kN is 75 kN.
  if (share == "100kN") return s.let("F_s", Q(100), details);
  if (share == "100%F") return s.let("F_s", F, details);
  const Q part = column(kShareRows, &kStirrupShare).at(share);
  return s.let("F_s", F * part, details);
}

const Origin kStirrupsThatFit =
    program_rule("附加横向钢筋应布置在长度 s = 2h_1 + 3b 的范围内", &gb50010_2002::kEdition);
const Origin kHangerReach = program_rule();

std::span<const double> hanger_sizes() {
  return kHangerSizes;
}
const Origin kHangerSize = program_rule();

const Origin kFoldedBeamPull = program_rule(
    "附加箍筋承受未在受压区锚固的纵向受拉钢筋的合力 2f_y A_s1 cos(α/2) 与全部纵向受拉钢筋合力的 "
    "35%（0.7f_y A_s cos(α/2)）中的较大者",
    &gb50010_2002::kEdition);
const Origin kFoldedBeamSpread =
    program_rule("附加箍筋应布置在长度 s = h tan(3α/8) 的范围内", &gb50010_2002::kEdition);
const Origin kEvenCount = program_rule();

const GradeColumn kVolumetricLeast = column(kVolumetricLeastRows, &kVolumetricLeastRule);
const Origin kFirstSegment = program_rule(
    "阴影部分（第一段）的长度按规范图示确定，暗柱尚不应小于 l_c/2", &gb50011_2001::kEdition);
const Origin kWallCores = program_rule();
const Origin kLegCount = program_rule();
const Origin kEndColumn = program_rule();

const Origin kOpening = program_rule();

OpeningLimits opening_limits(bool end_third) {
  // The values are positional and must follow the member order of OpeningLimits.
  return end_third ? OpeningLimits{0.3, 0.35, 3} : OpeningLimits{0.4, 0.3, 2};
}

const GradeColumn& fc_with_old_c10() {
  // Built on the first call and not at start-up, because it copies fields of a constant defined in
  // another file, whose initialization order is not fixed. Grades absent from those rows go on to
  // the GBJ 10-89 column, where C10 gives 5; the last field explains that substitution.
  static const GradeColumn fc = {gb50010_2002::kFc.rows, gb50010_2002::kFc.size,
                                 gb50010_2002::kFc.source, &gbj10_89::kFc,
                                 "GB 50010-2002 无 C10，按 GBJ 10-89 取值"};
  return fc;
}

namespace {

constexpr Origin kCoverRule =
    program_rule("覆土、陶粒按实际材料与湿度取用自重（附录 A）", &gb50009_2001::kEdition);
constexpr Grade kCoverRows[] = {{"陶粒", 5}, {"覆土", 20}};

constexpr Origin kUnlisted =
    program_rule("规范表 4.1.1 未列的用途，楼面活荷载按实际情况确定", &gb50009_2001::kEdition);
constexpr Grade kUnlistedRows[] = {
    {"阶梯课室", 3.0},    {"微型计算机房", 3}, {"大中型计算机房", 5.0}, {"银行金库", 10.0},
    {"制冷机房", 8.0},    {"水泵房", 10.0},    {"坐厕浴缸卫生间", 4.0}, {"蹲厕公共卫生间", 8},
    {"5号通风机平台", 6}, {"8号通风机平台", 8}};

}  // namespace

const GradeColumn kCoverWeight = column(kCoverRows, &kCoverRule);
const Origin kCover = kCoverRule;
const Origin kHangingServices = program_rule();
const Origin kTypedFinish = program_rule();
const Origin kTbsaDesignLoad = program_rule(
    "基本组合取由可变荷载效应控制（式 3.2.3-1）与由永久荷载效应控制（式 3.2.3-2）的组合中的不利"
    "值",
    &gb50009_2001::kEdition);

const GradeColumn& floor_live_load() {
  // The uses listed here are joined to the code's own live load table, which serves as the
  // fallback, so one lookup covers both.
  static const GradeColumn live = {kUnlistedRows, std::size(kUnlistedRows), &kUnlisted,
                                   &gb50009_2001::kLiveLoad};
  return live;
}

Q tbsa_design_load(const Q& D, const Q& L) {
  // The loads are combined first and the combined value is then divided; dividing D or L
  // beforehand as well would apply 1.25 twice.
  return tbsa_of(gb50009_2001::variable_governed(D, L));
}

Q tbsa_of(const Q& p) {
  // Separate from tbsa_design_load so that a design load combined elsewhere can be converted too:
  // 12.5 becomes 10.
  return p / 1.25;
}

}  // namespace zh::program

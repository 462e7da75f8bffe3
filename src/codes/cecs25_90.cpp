/*
 * Supplies the formulas for strengthening a beam with bonded steel plates: plate sizes, anchorage,
 * end hoops, and the crack width terms. Some functions return a bare expression for the caller to
 * record, while those that take a Sheet record a named line themselves. Both crack width terms
 * rest on bars_with_plate(), so they count the plate alike.
 */
#include "codes/cecs25_90.hpp"

namespace zh::cecs25_90 {
namespace {

constexpr Origin kFcvTable = by_subject(kEdition, "粘钢锚固区混凝土的强度 f_cv");
constexpr Grade kFcvRows[] = {{"C10", 1},   {"C15", 1.25}, {"C20", 1.75}, {"C25", 1.8},
                              {"C30", 2.1}, {"C35", 2.35}, {"C40", 2.6}};
constexpr Origin kAnchorage = by_subject(kEdition, "粘贴钢板的锚固长度");
constexpr Origin kPlateAsBars =
    by_subject(kEdition, "加固后裂缝宽度：梁底钢板按 0.9 倍面积计入受拉钢筋");

}  // namespace

const GradeColumn kFcv = column(kFcvRows, &kFcvTable);
const Origin kPlateWidth = by_subject(kEdition, "粘贴钢板补足受拉钢筋：0.9f_a t_a W = f_y ΔA_s");
const Origin kUPlateWidth = by_subject(kEdition, "梁侧 U 形钢板补足箍筋");
const Origin kEndHoops = by_subject(kEdition, "钢板端部锚固区的 U 形箍板");

Q plate_section(const Q& fa, const Q& ta) {
  return 0.9 * fa * ta;
}

Q anchorage_length(Sheet& s, const Q& fa, const Q& ta, const Q& fc) {
  return s.let("l_a", 2 * fa * ta / fc,
               {.unit = "mm", .note = "钢板的计算锚固长度", .source = &kAnchorage});
}

Q u_plate_section(const Q& fa, const Q& Lu, const Q& tU) {
  return 2 * fa * Lu * tU;
}

Q u_plate_force(const Q& fyv, const Q& sU, const Q& missing) {
  return fyv * sU * (missing / 0.9);
}

// Nothing is clamped here: once the bond over la_act exceeds the plate's force, the result is
// negative.
Q end_force(const Q& ta, const Q& W, const Q& fa, const Q& fcv, const Q& b, const Q& la_act) {
  return ta * W * fa - 0.5 * fcv * b * la_act;
}

Q hoop_capacity(Sheet& s, const Q& b, const Q& bu, const Q& fcv, const Q& Lu) {
  // With f_cv = 2.1 and L_u = 200 the right side is 840, so b = 200 (720) takes the reduced value:
  // 50400 N for b_u = 100 instead of 72000 N.
  if (s.branch(3.6 * b <= 2 * fcv * Lu))
    return s.let("N_U", 0.7 * 3.6 * b * bu,
                 {.unit = "N", .note = "每个U型箍板的承载力，按 0.7 折减", .source = &kEndHoops});
  return s.let("N_U", 3.6 * b * bu,
               {.unit = "N", .note = "每个U型箍板的承载力", .source = &kEndHoops});
}

Q bars_with_plate(const Q& As, const Q& Aa) {
  return As + 0.9 * Aa;
}

Q tension_ratio(Sheet& s, const Q& As, const Q& Aa, const Q& Ate) {
  return s.let("ρ_te", bars_with_plate(As, Aa) / Ate,
               {.note = "有效配筋率：梁底钢板按 0.9 倍面积计入", .source = &kPlateAsBars});
}

// Solves 0.785d² = area for one bar replacing them all, so 942 mm² without a plate gives about
// 34.6 mm.
Q equivalent_diameter(Sheet& s, const Q& As, const Q& Aa) {
  return s.let(
      "d_eq", sqrt(bars_with_plate(As, Aa) / 0.785),
      {.unit = "mm", .note = "等效直径：钢筋与 0.9 倍钢板面积合为一根", .source = &kPlateAsBars});
}

const Origin kLeastAnchorage =
    by_subject(kEdition, "粘贴钢板的锚固长度：受拉区不得小于 200t_a，且不得小于 600 mm");

// The 600 mm floor governs up to t_a = 3; a 4 mm plate needs 800 mm.
Q least_anchorage(Sheet& s, const Q& ta) {
  return s.let("l_a,min", max(200 * ta, Q(600)),
               {.unit = "mm", .note = "受拉区钢板的最小锚固长度", .source = &kLeastAnchorage});
}

}  // namespace zh::cecs25_90

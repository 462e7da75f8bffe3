// The code's checks of the stair slab that the window's rules leave out
// (校核), on the sheet alone: the least ratio and the balanced depth of the
// bars shown, the shear a slab without stirrups takes, the bars' spacing.
#include "codes/gb50010_2002.hpp"
#include "stair/form_lt.hpp"

namespace zh {

void form_lt::review(const Q& spacing) {
  Sheet& sh = sheet();
  if (!sh.recording()) return;
  const StairSection& S = sec_;
  // A strip 1000 mm wide.
  const Q b = 1000;
  const std::string_view grade = grade_of("Cmb_Hnt");
  const bool has_ft = gb50010_2002::kFt.find(grade).has_value();
  const Q ft = has_ft ? sh.given("f_t", gb50010_2002::kFt, grade,
                                 {.unit = "N/mm²", .note = chosen("Cmb_Hnt")})
                      : Q();
  const Q rho = sh.let(
      "ρ_全", 100 * S.As_used / (b * geo_.h),
      {.unit = "%", .note = "实配钢筋对全截面 b·h 的配筋率（每米宽）", .source = &kArithmetic});
  if (has_ft)
    sh.check(rho >= gb50010_2002::least_flexural_ratio(sh, ft, S.fy),
             {.note = "最小配筋率", .source = &gb50010_2002::kLeastFlexuralRatio, .review = true});
  const Q xi = sh.let("ξ", S.fy * S.As_used / (S.fc * b * S.h0),
                      {.note = "实配钢筋的相对受压区高度 f_y A_s/(f_c b h_0)，α_1 = 1.0",
                       .source = &gb50010_2002::kRectangularFlexure});
  sh.check(xi <= gb50010_2002::balanced_depth(sh, S.fy, S.Es),
           {.note = "受压区高度不超过界限受压区高度（不超筋）",
            .source = &gb50010_2002::kBalancedDepth,
            .review = true});
  if (has_ft) {
    // kN/m is N/mm: the support shear in N.
    const Q V =
        sh.let("V", load_.pd * geo_.l0 / 2,
               {.unit = "N",
                .note = "支座剪力设计值：简支板 p·l_0/2，按水平投影，未计斜板倾角（偏于安全）",
                .source = &kArithmetic});
    sh.check(V <= gb50010_2002::slab_shear_capacity(sh, ft, b, S.h0),
             {.note = "不配箍筋的板的斜截面受剪承载力",
              .source = &gb50010_2002::kSlabShear,
              .review = true});
  } else {
    sh.review_note("GB 50010-2002 无 C10 的混凝土抗拉强度 f_t：最小配筋率与板的受剪承载力未校核",
                   &gb50010_2002::kLeastFlexuralRatio);
  }
  sh.check(
      spacing <= gb50010_2002::slab_bar_spacing_max(sh, geo_.h),
      {.note = "板中受力钢筋的间距", .source = &gb50010_2002::kSlabBarSpacing, .review = true});
}

}  // namespace zh

/*
 * Sizes the added stirrups at the corner of a folded beam and writes how many stand on each side
 * and at what spacing. The constructor declares the fields, and calculate() reads them by the same
 * names. The steps depend on each other in order: half angle and inclined depth, bar areas, the
 * pull N, the stirrup area, the count n, then the spread r and the spacing s. A press can stop
 * after the count is written, so the sketch is filled only at the very end.
 */
#include "beam/form_zlgj.hpp"

#include <cmath>

#include "beam/detailing.hpp"
#include "beam/review.hpp"
#include "codes/gb50010_2002.hpp"
#include "codes/program.hpp"
#include "core/numeric.hpp"

namespace zh {
namespace {

// The grades of the steel lists, as the concrete code names them; the
// window holds their strengths in single precision.
const std::initializer_list<std::string_view> kBarGrades = {"HPB235", "HRB335", "HRB400"};

}  // namespace

Form_zlgj::Form_zlgj() : Form(kName, "折梁附加箍筋(新规范)", kTitle) {
  frame("Frame2", "输入条件(kN.mm)");
  text("txt_hb", "梁高(hb)", "600",
       {.centred = true, .domain = positive("mm").usually(usual::kSection), .symbol = "h_b"});
  // The angle between the two arms: 180° would be a straight beam.
  text("txt_jj", "折梁夹角", "120",
       {.centred = true,
        .domain = read_leniently(between(0, false, 180, false, "°")),
        .symbol = "α"});
  list("cmb_ngj", "选配箍筋肢数", "2", {"2", "4", "6", "8"},
       {.domain = count(1, "肢", usual::kLegs), .symbol = "n"});
  list("cmb_dgj", "选配箍筋直径", "8", {"6", "8", "10", "12", "14", "16"},
       {.domain = positive("mm").usually(usual::kBarDiameter), .symbol = "d"});
  list("cmb_sg", "选配箍筋级别", "I级", {"I级", "II级"});
  text("txt_nl", "受拉纵筋条数", "3",
       {.centred = true, .domain = count(1, "根", usual::kBars), .symbol = "n_l"});
  text("txt_dl", "受拉纵筋直径", "18",
       {.centred = true, .domain = positive("mm").usually(usual::kBarDiameter), .symbol = "d_l"});
  // These entries share no text with kBarGrades and follow its order, as do those of cmb_sg, so a
  // grade added to one list needs its place in the other.
  list("cmb_sl", "受拉纵筋级别", "II级", {"I级", "II级", "III级"});
  text("txt_nly", "受拉纵筋伸入受压区条数", "0",
       {.centred = true, .domain = count(0, "根", usual::kBars), .symbol = "n_ly"});
  frame("Frame1", "结果输出");
  button("Command1", "计算", on(&Form_zlgj::calculate), {.calculates = true});
  text("Txt_gj", "每侧箍筋条数", "", {.centred = true, .result = true});
  text("Txt_gjfw", "箍筋最大间距", "", {.unit = "mm", .centred = true, .result = true});
  frame("Frame3", "图示", {.column = 1});
  picture("Picture1");
}

void Form_zlgj::calculate() {
  sketch_.drawn = false;
  Sheet& sh = sheet();
  const Q hb = strict_q("txt_hb");
  const Q n_l = strict_q("txt_nl");
  const Q d_l = strict_q("txt_dl");
  const Q n_ly = strict_q("txt_nly");
  const Q d = strict_q("cmb_dgj");
  const Q n_leg = strict_q("cmb_ngj");
  const Q alpha = lenient_q("txt_jj");
  // Keeps n_l - n_ly in A_s from going negative. Equal counts pass and give A_s = 0, with every
  // tension bar counted in A_s1.
  if (n_ly > n_l)
    stop("txt_nly", "伸入受压区的 " + zh::text(n_ly.v()) + " 根多于受拉纵筋的 " +
                        zh::text(n_l.v()) + " 根，请修改“" + label_of("txt_nly") + "”。");

  const Q fy = table_value("f_y", gb50010_2002::kFy, "cmb_sl", kBarGrades, 1,
                           {.unit = "N/mm²", .single = true});
  // The field holds the full angle in degrees, but the steps below want half of it in radians:
  // 120° gives 60°, or about 1.0472.
  const Q theta = sh.let("θ", alpha / 2 / 180 * kPi,
                         {.note = "折梁夹角之半，弧度，π 取 3.1415926", .source = &kArithmetic});
  // Must come before L, which divides by this sine. With h_b = 600 and α = 120°, L is 600 / 0.866,
  // about 693 mm.
  nonzero(std::sin(theta.v()), "txt_jj", "折梁半角的正弦 sinθ");
  const Q L =
      sh.let("L", hb / sin(theta), {.unit = "mm", .note = "折梁斜长", .source = &kArithmetic});
  in_range(L, {"txt_hb", "txt_jj"}, "折梁斜长");
  const Q A_anch =
      sh.let("A_s1", n_ly * square(d_l) * 0.785,
             {.unit = "mm²", .note = "伸入受压区的受拉纵筋面积", .source = &kArithmetic});
  // 0.785 stands for π/4, so 0.785d² is one bar's area. The default 3 bars of 18 mm with none
  // anchored give 3 · 324 · 0.785 = 763.02 mm² here and 0 in A_s1.
  const Q A_free =
      sh.let("A_s", (n_l - n_ly) * square(d_l) * 0.785,
             {.unit = "mm²", .note = "未伸入受压区的受拉纵筋面积", .source = &kArithmetic});
  const Q N = corner_pull(sh, fy, A_free, A_anch, theta);
  in_range(N, {"txt_nl", "txt_dl", "txt_nly"}, "纵筋合力 N");
  const Q fyv = table_value("f_yv", gb50010_2002::kFy, "cmb_sg", kBarGrades, 0,
                            {.unit = "N/mm²", .single = true});
  const Q Asv = sh.let(
      "A_sv", N / fyv,
      {.unit = "mm²", .note = "附加箍筋所需总面积", .source = &gb50010_2002::kFoldedBeamStirrups});
  nonzero(n_leg, "cmb_ngj", "箍筋肢数 n");
  nonzero(d, "cmb_dgj", "箍筋直径 d");
  // n counts the stirrups of both sides together, which is why the field, the spacing and the
  // sketch all take n / 2.
  const Q n = corner_stirrups(sh, Asv, n_leg, d);
  in_range(n, {"txt_nl", "txt_dl", "cmb_ngj", "cmb_dgj"}, "附加箍筋条数");
  // The count stays visible also when there is no spacing to go with it.
  std::string stirrups = stirrup_group(shown("Txt_gj", n.v() / 2), text_of("cmb_dgj"),
                                       text_of("cmb_sg"), text_of("cmb_ngj"));
  write("Txt_gj", stirrups);
  const Q r = spread_length(sh, L, theta);
  in_range(r, {"txt_hb", "txt_jj"}, "箍筋分布长度");
  // This only adds to the sheet. A spread that is not positive does not stop the press here, and
  // the spacing below is still computed from it.
  review_folded_spread(sh, r, hb, theta);
  // The count comes from the bars' pull over what one stirrup carries:
  // every input of either shares in it.
  if (n.v() / 2 - 1 == 0)
    stop("cmb_dgj", "每侧只需一条附加箍筋，没有箍筋间距可算，如需间距可减小“" +
                        label_of("cmb_dgj") + "”或“" + label_of("cmb_ngj") + "”（条数由“" +
                        label_of("txt_jj") + "”、“" + label_of("txt_nl") + "”、“" +
                        label_of("txt_dl") + "”、“" + label_of("txt_nly") + "”定出的纵筋合力与“" +
                        label_of("cmb_ngj") + "”、“" + label_of("cmb_dgj") + "”定出）。");
  // A side with n / 2 stirrups has one gap fewer than stirrups: r = 150 and n = 8 give 4 stirrups,
  // 3 gaps and 50 mm. The stop above keeps the divisor from being zero.
  const Q spacing = sh.let(
      "s", whole(r / (n / 2 - 1)),
      {.unit = "mm", .note = "每侧箍筋在分布长度内的最大间距，截取到整数", .source = &kArithmetic});
  write("Txt_gjfw", "@" + shown("Txt_gjfw", spacing));
  // The values follow the member order of Sketch, so a member added there needs its place here.
  // The stirrup text is moved because this is its last use.
  sketch_ = {true,  hb.v(),    alpha.v(),           n_l.v(), d_l.v(),    n_ly.v(),
             d.v(), n.v() / 2, std::move(stirrups), r.v(),   spacing.v()};
}

}  // namespace zh

#include "beam/form_fjgj.hpp"

#include <cmath>

#include "beam/detailing.hpp"
#include "beam/review.hpp"
#include "codes/gb50010_2002.hpp"
#include "codes/program.hpp"
#include "core/numeric.hpp"

namespace zh {
namespace {

// The grades of the steel lists, as the concrete code names them.
const std::initializer_list<std::string_view> kBarGrades = {"HPB235", "HRB335", "HRB400"};

}  // namespace

Form_fjgj::Form_fjgj() : Form(kName, "梁附加横向钢筋计算(新规范)", kTitle) {
  frame("Frame2", "输入条件(kN.mm)");
  text("txt_F", "集中力F", "200",
       {.centred = true, .domain = positive("kN").usually(usual::kForce), .symbol = "F"});
  list("cmb_dgj", "箍筋直径", "8", {"6", "8", "10", "12", "14", "16"},
       {.domain = positive("mm").usually(usual::kBarDiameter), .symbol = "d"});
  list("cmb_ngj", "箍筋肢数", "2", {"2", "4", "6", "8"},
       {.domain = count(1, "肢", usual::kLegs), .symbol = "n"});
  list("cmb_sg", "箍筋级别", "I级", {"I级", "II级"});
  list("cmb_f1", "箍筋承受集中力的程度", "100kN",
       {"100kN", "10% F", "20% F", "30% F", "40% F", "50% F", "100%F"});
  // Bent up at an angle, neither lying nor standing: tan and sin of it are used.
  list("cmb_djj", "吊筋弯起角度", "60", {"45", "60"},
       {.domain = read_leniently(between(0, false, 90, false, "°")), .symbol = "α"});
  list("cmb_sd", "吊筋级别", "II级", {"I级", "II级", "III级"});
  frame("Frame3", "以下数据仅作验算附加钢筋布置范围是否合理用(若不验算可不输入)",
        {.inside = "Frame2"});
  // Left empty (0) when the placement is not checked.
  ControlOptions size = {.centred = true,
                         .domain = read_leniently(not_negative("mm").usually(usual::kSection))};
  size.symbol = "b_次";
  text("txt_bcl", "次梁宽", "200", size);
  size.symbol = "h_次";
  text("txt_hcl", "次梁高", "400", size);
  size.symbol = "h_主";
  text("txt_hzl", "主梁高", "600", size);
  frame("Frame1", "结果输出");
  button("Command1", "计算", on(&Form_fjgj::calculate), {.calculates = true});
  const ControlOptions result = {.centred = true, .result = true};
  text("Txt_gj", "集中力每侧箍筋条数", "", result);
  text("txt_fgj", "箍筋承受集中力", "", result);
  text("txt_dj", "集中力处附加吊筋数", "", result);
  text("txt_fdj", "吊筋承受集中力", "", result);
  text("Txt_gjfw", "每侧箍筋范围", "", result);
  text("txt_djfw", "吊筋角度", "", result);
  frame("Frame4", "图示", {.column = 1});
  picture("Picture1");
}

void Form_fjgj::calculate() {
  sketch_.drawn = false;
  sketch_.hangers = false;
  const Q F = strict_q("txt_F");
  const Q d = strict_q("cmb_dgj");
  const Q n_leg = strict_q("cmb_ngj");
  const Q alpha = lenient_q("cmb_djj");
  sketch_.F = F.v();
  sketch_.d = d.v();
  sketch_.alpha = alpha.v();
  if (sheet().branch(F < 100)) {
    // The stirrups take the whole load; the share list is not read.
    const Q F_gj = stirrup_design(sheet().let("F_s", F,
                                              {.unit = "kN",
                                               .note = "箍筋承担全部集中力，不配吊筋",
                                               .source = &program::kStirrupShare}),
                                  d, n_leg);
    write("txt_dj", "不用配吊筋");
    write("txt_fdj", "");
    write("txt_djfw", "");
    review_whole_load(sheet(), F, F_gj, nullptr);
    sketch_.drawn = true;
    return;
  }
  const Q F_s = program::stirrup_share(sheet(), grade_of("cmb_f1"), F);
  // The hangers take what the stirrups leave of F, with F_gj as it is shown.
  const Q F_gj = stirrup_design(F_s, d, n_leg);
  const std::optional<Q> F_dj = hanger_design(
      sheet().let("R", F - F_gj,
                  {.unit = "kN", .note = "箍筋承担之余由吊筋承担", .source = &kArithmetic}),
      n_leg, alpha);
  review_whole_load(sheet(), F, F_gj, F_dj ? &*F_dj : nullptr);
  sketch_.drawn = true;
}

// The stirrup results are written before the beam sizes are read: those serve
// the placement check alone, and a read that stops there keeps the stirrups.
Q Form_fjgj::stirrup_design(const Q& F_s, const Q& d, const Q& n_leg) {
  const Q fyv = table_value("f_yv", gb50010_2002::kFy, "cmb_sg", kBarGrades, 0, {.unit = "N/mm²"});
  nonzero(d, "cmb_dgj", "箍筋直径 d");
  nonzero(n_leg, "cmb_ngj", "箍筋肢数 n");
  const AddedStirrups s = added_stirrups(sheet(), F_s, d, n_leg, fyv);
  in_range(s.F_gj, {"txt_F", "cmb_dgj", "cmb_ngj"}, "箍筋承受的集中力");
  sketch_.per_side = s.n_side.v();
  sketch_.stirrups = stirrup_group(shown("Txt_gj", s.n_side), text_of("cmb_dgj"), text_of("cmb_sg"),
                                   text_of("cmb_ngj"));
  write("Txt_gj", sketch_.stirrups);
  write("txt_fgj", shown("txt_fgj", s.F_gj) + "kN");

  b_c_ = lenient_q("txt_bcl");
  const Q h_c = lenient_q("txt_hcl");
  h_m_ = lenient_q("txt_hzl");
  // The frame lets them be left empty: the checks then read as the window's
  // rules write them, but check nothing.
  if (blank_sizes())
    remark(
        "txt_bcl",
        "“次梁宽”、“次梁高”、“主梁高”未填写，附加钢筋布置范围未作验算：“每侧箍筋范围”和“吊筋角度”"
        "的结论不作数。");
  sketch_.b_c = b_c_.v();
  sketch_.h_c = h_c.v();
  sketch_.h_m = h_m_.v();
  h1_ = sheet().let("h_1", single(h_m_ - h_c),
                    {.unit = "mm", .note = "主次梁高差", .source = &kArithmetic});
  in_range(h1_, {"txt_hzl", "txt_hcl"}, "主次梁高差");
  // One side's stirrups stand at 50 mm clear plus a diameter within the
  // secondary beam's width and the height difference, less 25 mm.
  nonzero(d + 50, "cmb_dgj", "箍筋直径加净距 d+50");
  const Q n_fit = stirrups_that_fit(sheet(), b_c_, h1_, d);
  in_range(n_fit, {"txt_bcl", "txt_hzl", "txt_hcl"}, "每侧可布箍筋条数");
  const bool fits = sheet().check(
      s.n_side <= n_fit, {.note = "每侧箍筋布置范围", .source = &program::kStirrupsThatFit});
  write("Txt_gjfw", fits ? "合理(<=" + shown("Txt_gjfw", n_fit) + "条)" : "超限,请重选箍筋");
  return s.F_gj;
}

bool Form_fjgj::blank_sizes() const {
  for (const char* size : {"txt_bcl", "txt_hcl", "txt_hzl"})
    if (text_of(size).find_first_not_of(" \t") != std::string::npos) return false;
  return true;
}

std::optional<Q> Form_fjgj::hanger_design(const Q& R, const Q& n_leg, const Q& alpha) {
  write("txt_djfw", "");
  if (sheet().only_if({R <= 0})) {
    sheet().note("箍筋已承担全部集中力，不配吊筋", &program::kStirrupShare);
    write("txt_fdj", "");
    write("txt_dj", "");
    return std::nullopt;
  }
  const Q fy = table_value("f_y", gb50010_2002::kFy, "cmb_sd", kBarGrades, 1, {.unit = "N/mm²"});
  const Q radians =
      sheet().let("α_rad", alpha / 180 * kPi,
                  {.note = "弯起角度换算为弧度，π 取 3.1415926", .source = &kArithmetic});
  const Q sin_alpha = sheet().let("sinα", sin(radians), {.source = &kArithmetic});
  // With pi as 3.1415926 only 0 degrees has a sine of exactly 0; 180 degrees
  // has a tiny one and gives a huge but finite diameter, shown as it is.
  nonzero(sin_alpha, "cmb_djj", "吊筋弯起角度的正弦 sinα");
  const HangerBars h = hanger_bars(sheet(), R, n_leg, fy, sin_alpha);
  in_range(h.F_dj, {"txt_F", "cmb_djj"}, "吊筋承受的集中力");
  sketch_.hangers = true;
  sketch_.d_h = h.d_h.v();
  sketch_.hanger_bars =
      text_of("cmb_ngj") + "D" + shown("txt_dj", h.d_h) + "(" + text_of("cmb_sd") + ")";
  write("txt_dj", sketch_.hanger_bars);
  write("txt_fdj", shown("txt_fdj", h.F_dj) + "kN");
  // The rise of the inclined legs over the secondary beam's width and the
  // height difference, plus 100 mm, must reach the main beam's height.
  const Q v = hanger_reach(sheet(), b_c_, h1_, radians);
  const bool reaches =
      sheet().check(h_m_ <= v, {.note = "吊筋布置范围", .source = &program::kHangerReach});
  write("txt_djfw", reaches ? "合理" : "超限,请加大角度或主次梁高差");
  return h.F_dj;
}

}  // namespace zh

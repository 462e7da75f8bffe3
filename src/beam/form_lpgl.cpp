#include "beam/form_lpgl.hpp"

#include <array>
#include <cmath>

#include "beam/review.hpp"
#include "codes/gb50010_2002.hpp"
#include "codes/gb50011_2001.hpp"
#include "codes/jgj3_2002.hpp"
#include "codes/program.hpp"
#include "core/maker.hpp"
#include "core/numeric.hpp"

namespace zh {
namespace {

struct GradeOption {
  const char* name;
  const char* caption;
  StirrupGrade grade;
};

// Each option by the grade the code tables name it: 特一级 takes the least
// diameter and leg spacing of 一级; the second grade's option serves torsion
// members without seismic demands too (0.28 both).
const std::array<GradeOption, 6> kGrades = {{
    {"Option1", "特一级(加密区)", {"一级", "一级", "特一级"}},
    {"Option2", "一级、特一级非加密区", {"一级", "一级", "一级"}},
    {"Option3", "二级、非抗震的弯剪扭构件", {"二级", "二级", "二级"}},
    {"Option4", "三级", {"三级", "三级", "三级"}},
    {"Option5", "四级", {"四级", "四级", "四级"}},
    {"Option6", "非抗震", {"非抗震", "非抗震", "非抗震"}},
}};

}  // namespace

Form_lpgl::Form_lpgl() : Form(kName, "梁沿长配箍筋（根据GB50010-2001编制）", kTitle) {
  declare_grades();
  declare_areas();
  declare_geometry();
  declare_results();
}

void Form_lpgl::declare_grades() {
  frame("抗震等级", "抗震等级");
  // The first grade is the window's first stop of the focus, which selects it.
  for (const GradeOption& g : kGrades)
    option(g.name, "grade", g.caption, &g == &kGrades.front()).on_click =
        on([&g](Form_lpgl& w) { w.grade_ = g.grade; });
}

void Form_lpgl::declare_areas() {
  frame("Frame3", "箍筋计算值(cm2)");
  text("txt_mg", "加密区", "5.6",
       {.domain = not_negative("cm²").usually(usual::kSteelArea), .symbol = "A_d"});
  text("txt_g", "非加密区", "5.0",
       {.domain = not_negative("cm²").usually(usual::kSteelArea), .symbol = "A_n"});
  // Each program's example values; what was typed is replaced.
  label("program", "计算程序：");
  option("Option7", "program", "pkpm", false, {.same_row = true}).on_click = on([](Form_lpgl& w) {
    w.write("txt_mg", 1.2);
    w.write("txt_g", 1.0);
  });
  option("Option8", "program", "tbsa", true, {.same_row = true}).on_click = on([](Form_lpgl& w) {
    w.write("txt_mg", 5.6);
    w.write("txt_g", 5.0);
  });
  list("Cmb_Hnt", "砼强度等级：", "C25", {"C20", "C25", "C30", "C35", "C40", "C45", "C50"});
}

void Form_lpgl::declare_geometry() {
  frame("Frame1", "几何条件", {.column = 1});
  text("Txt_sg", "非加密区间距(mm)", "200",
       {.domain = positive("mm").usually(usual::kSpacing), .symbol = "s"});
  text("txt_lb", "梁宽度", "250",
       {.domain = positive("mm").usually(usual::kSection), .symbol = "b"});
  list("cmb_sg", "箍筋级别", "HPB235", {"HPB235", "HRB335"});
  // A closed stirrup has two legs at least.
  list("cmb_ngj", "箍筋肢数", "2", {"2", "4", "6", "8"},
       {.domain = count(2, "肢", usual::kLegs), .symbol = "n"});
}

void Form_lpgl::declare_results() {
  frame("Frame2", "结果输出(实配箍筋已经考虑规范最小直径及间距要求)", {.column = 1});
  button("Command1", "计算", on(&Form_lpgl::calculate), {.calculates = true});
  const ControlOptions result = {.centred = true, .result = true};
  text("Text4", "实配箍筋", "", result);
  // Dense and ordinary zone, per metre of beam.
  ControlOptions per_metre = result;
  per_metre.unit = "mm2/m";
  text("Text5", "实际配箍值", "", per_metre);
  // The field shows the least area per metre, whatever its caption says.
  text("Text7", "规范最低配箍直径(单肢)：", "", result.on_sheet_in("mm2/m"));
  text("Text6", "规范要求沿长配箍率：", "", result);
  frame("note_frame", "", {.column = 1, .boxed = false});
  label("note", "注意！《抗震规范》要求：配筋率大于2%时梁箍筋最小直径要求加 2 ", {.warning = true});
  frame("Frame4", "图示", {.column = 1});
  picture("Picture1");
}

// The first grade takes the focus, which runs its Click; "tbsa" starts
// selected without one.
void Form_lpgl::on_open(const Today&) {
  control(kGrades.front().name).on_click(*this);
}

// The leg-spacing message comes before the areas are read, and the press
// goes on after it, so reads and the message interleave as written here.
void Form_lpgl::calculate() {
  sketch_.drawn = false;
  Sheet& sh = sheet();
  const Q ft = table_value("f_t", gb50010_2002::kFt, "Cmb_Hnt", {.unit = "N/mm²"});
  const Q fyv = table_value("f_yv", gb50010_2002::kFy, "cmb_sg", {.unit = "N/mm²"});
  const Q s = strict_q("Txt_sg");
  const Q b = strict_q("txt_lb");
  // The leg count is held in single precision, and written as such.
  const Q n_leg = single(strict_q("cmb_ngj"));
  // The legs stand across the width less 50 mm of cover.
  if (b <= 50)
    stop("txt_lb", "梁宽度 b = " + zh::text(b.v()) + " mm 容不下两侧共 50 mm 的保护层，请加大“" +
                       label_of("txt_lb") + "”。");
  nonzero(n_leg - 1, "cmb_ngj", "箍筋肢数减一 n-1");
  const Q s_leg_max = grade_lines();
  const Q s_leg = sh.let("s_肢", (b - 50) / (n_leg - 1),
                         {.unit = "mm",
                          .note = "箍筋肢距：扣除两侧共 50 mm 后在 n − 1 个间隔内",
                          .source = &program::kLegsAcross});
  if (!sh.check(s_leg <= s_leg_max,
                {.note = "箍筋肢距", .source = program::kLegSpacing.source_of(grade_.s_leg_max)}))
    message("注意!!!：箍筋净距大于规范要求，请加大箍筋肢数", maker::kTitle);

  // Per metre of beam: "pkpm" prints cm2 within one spacing, "tbsa" cm2 per metre.
  const bool pkpm = control("Option7").checked;
  ticked(pkpm ? "Option7" : "Option8");
  const LineDetails dense = {.unit = "mm²/m",
                             .note = pkpm ? "加密区每米箍筋面积：输入为间距 s/2 内的面积 cm²"
                                          : "加密区每米箍筋面积：输入为每米面积 cm²",
                             .source = &kArithmetic};
  const LineDetails ordinary = {.unit = "mm²/m",
                                .note = pkpm ? "非加密区每米箍筋面积：输入为间距 s 内的面积 cm²"
                                             : "非加密区每米箍筋面积：输入为每米面积 cm²",
                                .source = &kArithmetic};
  Q q_d, q_n;
  if (pkpm) {
    const Q dense_area = strict_q("txt_mg");
    nonzero(s.v() / 2, "Txt_sg", "加密区间距 s/2");
    q_d = sh.let("q_d", (dense_area * 100 * 1000) / (s / 2), dense);
    const Q other = strict_q("txt_g");
    q_n = sh.let("q_n", (other * 100 * 1000) / s, ordinary);
  } else {
    q_d = sh.let("q_d", strict_q("txt_mg") * 100, dense);
    q_n = sh.let("q_n", strict_q("txt_g") * 100, ordinary);
  }
  per_metre_in_range(q_d.v(), pkpm, s.v(), "txt_mg", "加密区配箍值 q_d");
  per_metre_in_range(q_n.v(), pkpm, s.v(), "txt_g", "非加密区配箍值 q_n");

  const Q rho_min = least_stirrup_ratio(sh, grade_, ft, fyv);  // percent
  nonzero(s, "Txt_sg", "非加密区间距 s");
  const Q q_min =
      sh.let("q_min", (rho_min * b * 1000) / s,
             {.note = "最低配箍值（ρsv,min 以 % 计）", .source = &program::kLeastStirrupArea});
  per_metre_in_range(q_min.v(), true, s.v(), "txt_lb", "最低配箍值 q_min");
  const char* ordinary_cause = "txt_g";
  if (sh.only_if({q_n < q_min})) {
    q_n = sh.let(
        "q_n", q_min,
        {.unit = "mm²/m", .note = "非加密区按最低配箍值", .source = &program::kLeastStirrupArea});
    ordinary_cause = "txt_lb";
  }

  nonzero(n_leg, "cmb_ngj", "箍筋肢数 n");
  const Q d_n = diameter("d_n", "非加密区", q_n / (1000 / s), n_leg, q_n, ordinary_cause);
  const Q d_d = diameter("d_d", "加密区", q_d / (1000 / (s / 2)), n_leg, q_d, "txt_mg");
  const Q d_calc =
      sh.let("d_计", max(d_n, d_d), {.unit = "mm", .note = "两区取大者", .source = &kArithmetic});
  const Q d_min = sh.given("d_min", gb50011_2001::kStirrupDiameter, grade_.d_min,
                           {.unit = "mm", .note = "抗震等级的箍筋最小直径"});
  Q d;
  const char* tag = "计算";
  if (sh.branch(d_calc < d_min)) {
    d = sh.let("d", d_min, {.unit = "mm", .note = "按构造取最小直径", .source = &kArithmetic});
    tag = "构造";
  } else {
    d = sh.let("d", d_calc, {.unit = "mm", .source = &kArithmetic});
  }
  write("Text4", shown("Text4", d) + "@" + shown("Text4", s.v() / 2) + "/" + shown("Text4", s) +
                     "(" + shown("Text4", static_cast<float>(n_leg.v())) + ")" + tag);

  // What the legs provide per metre at the spacing s; the dense zone has twice that.
  const Q v = sh.let(
      "v", (1000 * (n_leg * (0.785 * square(d)))) / s,
      {.unit = "mm²/m", .note = "非加密区实配每米箍筋面积，加密区为 2v", .source = &kArithmetic});
  in_range(2 * v.v(), {"txt_mg", "txt_g", "Txt_sg", "txt_lb"}, "实际配箍值 v");
  write("Text5", shown("Text5", whole(2 * v.v())) + "/" + shown("Text5", whole(v.v())));
  write("Text7", whole(q_min));
  write("Text6", shown("Text6", zh::whole(1000 * rho_min.v()) / 1000) + "%");
  // 特一级's ratio is its dense zone's (the option's caption says so).
  review_stirrup_ratio(sh, {.n_leg = n_leg,
                            .d = d,
                            .b = b,
                            .s = s,
                            .rho_min = rho_min,
                            .limit = jgj3_2002::kStirrupRatio.source_of(grade_.k),
                            .dense = grade_.k == "特一级",
                            .seismic = grade_.d_min != "非抗震"});
  sketch_ = {true, s.v(), b.v(), static_cast<float>(n_leg.v()), d.v()};
}

// The seismic grade's largest leg spacing, as the line the sheet starts
// from, after the grade chosen.
Q Form_lpgl::grade_lines() {
  for (const GradeOption& g : kGrades)
    if (control(g.name).checked) ticked(g.name);
  return sheet().given("s_肢,max", program::kLegSpacing, grade_.s_leg_max,
                       {.unit = "mm", .note = "抗震等级的箍筋最大肢距"});
}

// A value per metre past the range: its area's input is huge, or, when it
// was divided by the spacing s, that spacing is next to nothing.
void Form_lpgl::per_metre_in_range(double value, bool over_s, double s, const char* area_input,
                                   QuantityName quantity) const {
  if (std::isfinite(value)) return;
  if (over_s && std::fabs(s) < 1) too_small("Txt_sg", quantity);
  in_range(value, {area_input}, quantity);
}

// The bar whose area 0.785 d2 carries one leg's share of a (mm2 per
// spacing); q is the area per metre a comes from, to blame the right input.
Q Form_lpgl::diameter(const char* symbol, const char* zone, const Q& a, const Q& n_leg, const Q& q,
                      const char* area_cause) {
  const Q per_leg = leg_share(a, n_leg);
  if (per_leg < 0) {
    const char* cause = n_leg < 0 ? "cmb_ngj" : q < 0 ? area_cause : "Txt_sg";
    stop_by(cause, "每肢箍筋面积为负，无法求箍筋直径，请修改“" + label_of(cause) + "”。");
  }
  return sheet().let(
      symbol, stirrup_diameter(per_leg),
      {.unit = "mm",
       .note = std::string(zone) + "所需箍筋直径：单肢面积开方加 1 取整，奇数进为偶数",
       .source = &program::kStirrupDiameterFromArea});
}

}  // namespace zh

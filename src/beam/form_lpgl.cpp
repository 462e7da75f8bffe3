#include "beam/form_lpgl.hpp"

#include <array>
#include <cmath>

#include "core/maker.hpp"
#include "core/numeric.hpp"
#include "core/table.hpp"

namespace zh {
namespace {

struct GradeOption {
  const char* name;
  const char* caption;
  StirrupGrade grade;
};

const std::array<GradeOption, 6> kGrades = {{
    {"Option1", "特一级(加密区)", {10, 200, 0.33}},
    {"Option2", "一级、特一级非加密区", {10, 200, 0.3}},
    {"Option3", "二级、非抗震的弯剪扭构件", {8, 250, 0.28}},
    {"Option4", "三级", {8, 250, 0.26}},
    {"Option5", "四级", {6, 300, 0.26}},
    {"Option6", "非抗震", {6, 300, 0.24}},
}};

// ft (N/mm2) of C20 to C50; a typed grade counts as C25.
constexpr double kFt[] = {1.1, 1.27, 1.43, 1.57, 1.71, 1.8, 1.89};

// fyv (N/mm2) of HPB235 and HRB335; a typed grade counts as HPB235.
constexpr double kFyv[] = {210, 300};

}  // namespace

Form_lpgl::Form_lpgl() : Form(kName, "梁沿长配箍筋（根据GB50010-2001编制）") {
  declare_grades();
  declare_areas();
  declare_geometry();
  declare_results();
}

void Form_lpgl::declare_grades() {
  frame("抗震等级", "抗震等级");
  // The first grade is the window's first stop of the focus, which selects it.
  for (const GradeOption& g : kGrades)
    option(g.name, "grade", g.caption, &g == &kGrades.front()).on_click = [this, &g] {
      grade_ = g.grade;
    };
}

void Form_lpgl::declare_areas() {
  frame("Frame3", "箍筋计算值(cm2)");
  text("txt_mg", "加密区", "5.6", {.domain = not_negative("cm²")});
  text("txt_g", "非加密区", "5.0", {.domain = not_negative("cm²")});
  // Each program's example values; what was typed is replaced.
  label("program", "计算程序：");
  option("Option7", "program", "pkpm", false, {.same_row = true}).on_click = [this] {
    write("txt_mg", 1.2);
    write("txt_g", 1.0);
  };
  option("Option8", "program", "tbsa", true, {.same_row = true}).on_click = [this] {
    write("txt_mg", 5.6);
    write("txt_g", 5.0);
  };
  list("Cmb_Hnt", "砼强度等级：", "C25", {"C20", "C25", "C30", "C35", "C40", "C45", "C50"});
}

void Form_lpgl::declare_geometry() {
  frame("Frame1", "几何条件", {.column = 1});
  text("Txt_sg", "非加密区间距(mm)", "200", {.domain = positive("mm")});
  text("txt_lb", "梁宽度", "250", {.domain = positive("mm")});
  list("cmb_sg", "箍筋级别", "HPB235", {"HPB235", "HRB335"});
  // A closed stirrup has two legs at least.
  list("cmb_ngj", "箍筋肢数", "2", {"2", "4", "6", "8"}, {.domain = at_least(2, "肢")});
}

void Form_lpgl::declare_results() {
  frame("Frame2", "结果输出(实配箍筋已经考虑规范最小直径及间距要求)", {.column = 1});
  button("Command1", "计算", [this] { calculate(); }, {.calculates = true});
  const ControlOptions result = {.centred = true, .result = true};
  text("Text4", "实配箍筋", "", result);
  text("Text5", "实际配箍值", "", result);
  text("Text7", "规范最低配箍直径(单肢)：", "", result);
  text("Text6", "规范要求沿长配箍率：", "", result);
  frame("note_frame", "", {.column = 1, .boxed = false});
  label("note", "注意！《抗震规范》要求：配筋率大于2%时梁箍筋最小直径要求加 2 ", {.warning = true});
}

// The first grade takes the focus, which runs its Click; "tbsa" starts
// selected without one.
void Form_lpgl::on_open(const Today&) {
  control(kGrades.front().name).on_click();
}

// The leg-spacing message comes before the areas are read, and the press
// goes on after it, so reads and the message interleave as written here.
void Form_lpgl::calculate() {
  const double ft = row(kFt, index("Cmb_Hnt"), 1);
  const double fyv = row(kFyv, index("cmb_sg"), 0);
  const double s = strict("Txt_sg");
  const double b = strict("txt_lb");
  const float n_leg = single(strict("cmb_ngj"));
  // The legs stand across the width less 50 mm of cover.
  if (b <= 50)
    stop("txt_lb", "梁宽度 b = " + zh::text(b) + " mm 容不下两侧共 50 mm 的保护层，请加大“" +
                       label_of("txt_lb") + "”。");
  nonzero(double(n_leg) - 1, "cmb_ngj", "箍筋肢数减一 n-1 ");
  if ((b - 50) / (double(n_leg) - 1) > grade_.s_leg_max)
    message("注意!!!：箍筋净距大于规范要求，请加大箍筋肢数", maker::kTitle);

  // Per metre of beam: "pkpm" prints cm2 within one spacing, "tbsa" cm2 per metre.
  const bool pkpm = control("Option7").checked;
  double q_d = 0, q_n = 0;
  if (pkpm) {
    const double dense = strict("txt_mg");
    nonzero(s / 2, "Txt_sg", "加密区间距 s/2 ");
    q_d = (dense * 100 * 1000) / (s / 2);
    const double other = strict("txt_g");
    q_n = (other * 100 * 1000) / s;
  } else {
    q_d = strict("txt_mg") * 100;
    q_n = strict("txt_g") * 100;
  }
  per_metre_in_range(q_d, pkpm, s, "txt_mg", "加密区配箍值 q_d ");
  per_metre_in_range(q_n, pkpm, s, "txt_g", "非加密区配箍值 q_n ");

  const double rho_min = least_stirrup_ratio(grade_, ft, fyv);  // percent
  nonzero(s, "Txt_sg", "非加密区间距 s ");
  const double q_min = (rho_min * b * 1000) / s;
  per_metre_in_range(q_min, true, s, "txt_lb", "最低配箍值 q_min ");
  const char* ordinary_cause = "txt_g";
  if (q_n < q_min) {
    q_n = q_min;
    ordinary_cause = "txt_lb";
  }

  nonzero(n_leg, "cmb_ngj", "箍筋肢数 n ");
  const double d_n = diameter(q_n / (1000 / s), n_leg, q_n, ordinary_cause);
  const double d_d = diameter(q_d / (1000 / (s / 2)), n_leg, q_d, "txt_mg");
  double d = d_n > d_d ? d_n : d_d;
  const char* tag = "计算";
  if (d < grade_.d_min) {
    d = grade_.d_min;
    tag = "构造";
  }
  write("Text4", shown("Text4", d) + "@" + shown("Text4", s / 2) + "/" + shown("Text4", s) + "(" +
                     shown("Text4", n_leg) + ")" + tag);

  // What the legs provide per metre at the spacing s; the dense zone has twice that.
  const double v = (1000 * (double(n_leg) * (0.785 * (d * d)))) / s;
  in_range(2 * v, {"txt_mg", "txt_g", "Txt_sg", "txt_lb"}, "实际配箍值 v ");
  write("Text5", shown("Text5", whole(2 * v)) + "/" + shown("Text5", whole(v)));
  write("Text7", whole(q_min));
  write("Text6", shown("Text6", whole(1000 * rho_min) / 1000) + "%");
}

// A value per metre past the range: its area's input is huge, or, when it
// was divided by the spacing s, that spacing is next to nothing.
void Form_lpgl::per_metre_in_range(double value, bool over_s, double s, const char* area_input,
                                   const char* quantity) const {
  if (std::isfinite(value)) return;
  if (over_s && std::fabs(s) < 1) too_small("Txt_sg", quantity);
  in_range(value, {area_input}, quantity);
}

// The bar whose area 0.785 d2 carries one leg's share of a (mm2 per
// spacing); q is the area per metre a comes from, to blame the right input.
double Form_lpgl::diameter(double a, float n_leg, double q, const char* area_cause) const {
  const double per_leg = leg_share(a, double(n_leg));
  if (per_leg < 0) {
    const char* cause = n_leg < 0 ? "cmb_ngj" : q < 0 ? area_cause : "Txt_sg";
    stop_by(cause, "每肢箍筋面积为负，无法求箍筋直径，请修改“" + label_of(cause) + "”。");
  }
  return stirrup_diameter(per_leg);
}

}  // namespace zh

#include "loads/form_tyl.hpp"

#include <cmath>

#include "core/numeric.hpp"

namespace zh {
namespace {

double radians(double degrees) {
  return degrees / 180 * 3.1415926;
}

// Of a unit weight times height that vanishes, the factor nearer zero.
const char* gh_cause(const EarthPressureInput& in) {
  return std::fabs(in.gamma) <= std::fabs(in.h) ? "txt_r" : "txt_h";
}

}  // namespace

// Formula 6.4.4 as the code writes it, step by step; only an exactly zero
// sine stops it (180 degrees gives 5.4e-8 with this pi, and a finite Ka).
EarthPressure active_earth_pressure(const EarthPressureInput& in) {
  using Fault = EarthPressure::Fault;
  EarthPressure r;
  const double a = radians(in.alpha), b = radians(in.beta);
  const double v = radians(in.psi), d = radians(in.delta);
  const double gh = in.gamma * in.h;
  if (gh == 0) return r.fault = Fault::ZeroGammaH, r;
  const double s_ab = std::sin(a + b);
  if (s_ab == 0) return r.fault = Fault::ZeroSinAlphaBeta, r;
  r.Kq = 1 + 2 * in.q / gh * std::sin(a) * std::cos(b) / s_ab;
  r.eta = 2 * in.c / gh;
  const double sa = std::sin(a), s_sum = std::sin(a + b - v - d);
  const double divisor = std::pow(sa * s_sum, 2);
  if (divisor == 0)
    return r.fault = std::fabs(sa) <= std::fabs(s_sum) ? Fault::ZeroSinAlpha : Fault::ZeroSinSum, r;
  const double cohesion = r.eta * sa * std::cos(v);
  r.root_fill = r.Kq * s_ab * std::sin(v - b) + cohesion;
  r.root_wall = r.Kq * std::sin(a - d) * std::sin(v + d) + cohesion;
  const double product = r.root_fill * r.root_wall;
  if (product < 0) return r.fault = Fault::NegativeRoot, r;
  r.Ka = s_ab / divisor *
         (r.Kq * (s_ab * std::sin(a - d) + std::sin(v + d) * std::sin(v - b)) +
          2 * r.eta * sa * std::cos(v) * std::cos(a + b - v - d) - 2 * std::sqrt(product));
  r.Ea = r.Ka * (in.h * in.h) * in.gamma / 2;
  return r;
}

Form_tyl::Form_tyl() : Form(kName, "主动土压力1.0") {
  label("title", "主动土压力计算", {.centred = true, .bold = true});
  label("subtitle", "《建筑地基基础设计规范》（GBJ7－89）（式6.4.4）", {.centred = true});
  frame("Frame1", "输入条件");
  text("txt_r", "填土重度γ=", "18", {.unit = "（kN/m3）", .centred = true});
  text("txt_h", "挡土墙的高度h", "5", {.unit = "（m）", .centred = true});
  text("txt_q", "地表均布荷载q", "0", {.unit = "（kN/m2）", .centred = true});
  text("txt_c", "土的粘聚力c=", "15", {.unit = "（kN/m2）", .centred = true});
  text("txt_v", "墙背填土内摩擦角ψ=", "30", {.unit = "（°）", .centred = true});
  text("txt_a", "挡土墙的墙背倾角α=", "70", {.unit = "（°）", .centred = true});
  text("txt_B", "土的坡度β=", "15", {.unit = "（°）", .centred = true});
  text("txt_d", "土对挡土墙背的摩擦角δ=", "15", {.unit = "（°）", .centred = true});
  frame("Frame2", "", {.column = 1});
  picture("Image1");
  frame("Frame3", "结果输出", {.column = 1});
  button("Command1", "计算", [this] { calculate(); }, {.calculates = true});
  text("txt_Ka", "Ka－主动土压力系数", "", {.centred = true, .result = true});
  text("txt_Ea", "Ea-主动土压力(kN)", "", {.centred = true, .result = true});
}

void Form_tyl::calculate() {
  const EarthPressureInput in = {.gamma = lenient("txt_r"),
                                 .h = lenient("txt_h"),
                                 .q = lenient("txt_q"),
                                 .c = lenient("txt_c"),
                                 .psi = lenient("txt_v"),
                                 .alpha = lenient("txt_a"),
                                 .beta = lenient("txt_B"),
                                 .delta = lenient("txt_d")};
  const EarthPressure r = active_earth_pressure(in);
  // In the formula's order: factors that overflow are blamed on the input
  // they came from before the coefficient's own faults; over a vanishing γh
  // that is γ or h, otherwise the largest number.
  if ((!std::isfinite(r.Kq) || !std::isfinite(r.eta)) && std::fabs(in.gamma * in.h) < 1)
    stop(gh_cause(in), "按“" + label_of(gh_cause(in)) + "”的输入“" + quoted_text(gh_cause(in)) +
                           "”，重度与墙高之积 γh 过小，系数超出数值范围，无法计算。");
  in_range(r.Kq, {"txt_q", "txt_r", "txt_h"}, "超载系数 Kq ");
  in_range(r.eta, {"txt_c", "txt_r", "txt_h"}, "粘聚力系数 η ");
  refuse(in, r);
  in_range(r.Ka, {"txt_q", "txt_c", "txt_r", "txt_h", "txt_v", "txt_a", "txt_B", "txt_d"},
           "主动土压力系数 Ka ");
  in_range(r.Ea, {"txt_h", "txt_r"}, "主动土压力 Ea ");
  // The literal 0 stands for the leading zero the number text leaves out
  // below 1; above 1 and below 0 it still stands: 01.421, 0-.177.
  write("txt_Ka", "0" + shown("txt_Ka", cut(r.Ka, 3)));
  write("txt_Ea", cut(r.Ea, 2));
}

// Stops at the step the formula cannot take, naming the input to change.
void Form_tyl::refuse(const EarthPressureInput& in, const EarthPressure& r) const {
  using Fault = EarthPressure::Fault;
  switch (r.fault) {
    case Fault::None:
      return;
    case Fault::ZeroGammaH:
      nonzero(0, gh_cause(in), "重度与墙高之积 γh ");
      break;
    case Fault::ZeroSinAlphaBeta:
      nonzero(0, in.alpha == 0 ? "txt_a" : "txt_B", "sin(α+β) ");
      break;
    case Fault::ZeroSinAlpha:
      nonzero(0, "txt_a", "sinα ");
      break;
    case Fault::ZeroSinSum:
      nonzero(0, "txt_d", "sin(α+β-ψ-δ) ");
      break;
    case Fault::NegativeRoot: {
      const char* cause = r.root_fill < 0 ? "txt_B" : "txt_d";
      stop(cause, "按“" + label_of(cause) + "”的输入“" + quoted_text(cause) +
                      "”，式中根号下的数值为负，主动土压力无解，请修改该输入。");
    }
  }
}

}  // namespace zh

#include "loads/form_tyl.hpp"

#include <cmath>

#include "core/numeric.hpp"
#include "loads/review.hpp"

namespace zh {
namespace {

using gbj7_89::EarthPressure;
using gbj7_89::EarthPressureInput;

// Of a unit weight times height that vanishes, the factor nearer zero.
const char* gh_cause(const EarthPressureInput& in) {
  return std::fabs(in.gamma.v()) <= std::fabs(in.h.v()) ? "txt_r" : "txt_h";
}

}  // namespace

Form_tyl::Form_tyl() : Form(kName, "主动土压力1.0", kTitle) {
  label("title", "主动土压力计算", {.centred = true, .bold = true});
  label("subtitle", "《建筑地基基础设计规范》（GBJ7－89）（式6.4.4）", {.centred = true});
  frame("Frame1", "输入条件");
  const auto read = [](Domain d) { return read_leniently(std::move(d)); };
  text("txt_r", "填土重度γ=", "18",
       {.unit = "（kN/m3）",
        .centred = true,
        .domain = read(positive("kN/m³").usually(usual::kUnitWeight)),
        .symbol = "γ"});
  text("txt_h", "挡土墙的高度h", "5",
       {.unit = "（m）",
        .centred = true,
        .domain = read(positive("m").usually(usual::kHeight)),
        .symbol = "h"});
  text("txt_q", "地表均布荷载q", "0",
       {.unit = "（kN/m2）",
        .centred = true,
        .domain = read(not_negative("kN/m²").usually(usual::kAreaLoad)),
        .symbol = "q"});
  text("txt_c", "土的粘聚力c=", "15",
       {.unit = "（kN/m2）",
        .centred = true,
        .domain = read(not_negative("kN/m²").usually(usual::kAreaLoad)),
        .symbol = "c"});
  // The angles of formula 6.4.4: friction below a right angle, the back
  // leaning between lying on either side, the fill sloping less than upright.
  text("txt_v", "墙背填土内摩擦角ψ=", "30",
       {.unit = "（°）",
        .centred = true,
        .domain = read(between(0, false, 90, false, "°")),
        .symbol = "ψ"});
  text("txt_a", "挡土墙的墙背倾角α=", "70",
       {.unit = "（°）",
        .centred = true,
        .domain = read(between(0, false, 180, false, "°")),
        .symbol = "α"});
  text("txt_B", "土的坡度β=", "15",
       {.unit = "（°）",
        .centred = true,
        .domain = read(between(-90, false, 90, false, "°")),
        .symbol = "β"});
  text("txt_d", "土对挡土墙背的摩擦角δ=", "15",
       {.unit = "（°）",
        .centred = true,
        .domain = read(between(0, true, 90, false, "°")),
        .symbol = "δ"});
  frame("Frame2", "", {.column = 1});
  picture("Image1");
  frame("Frame3", "结果输出", {.column = 1});
  button("Command1", "计算", on(&Form_tyl::calculate), {.calculates = true});
  text("txt_Ka", "Ka－主动土压力系数", "", {.centred = true, .result = true});
  // Per metre of wall, whatever the caption says.
  text("txt_Ea", "Ea-主动土压力(kN)", "", {.centred = true, .result = true, .sheet_unit = "kN/m"});
}

void Form_tyl::calculate() {
  const EarthPressureInput in = {.gamma = lenient_q("txt_r"),
                                 .h = lenient_q("txt_h"),
                                 .q = lenient_q("txt_q"),
                                 .c = lenient_q("txt_c"),
                                 .psi = lenient_q("txt_v"),
                                 .alpha = lenient_q("txt_a"),
                                 .beta = lenient_q("txt_B"),
                                 .delta = lenient_q("txt_d")};
  const EarthPressure r = gbj7_89::active_earth_pressure(sheet(), in);
  // In the formula's order: factors that overflow are blamed on the input
  // they came from before the coefficient's own faults; over a vanishing γh
  // that is γ or h, otherwise the largest number.
  if ((!std::isfinite(r.Kq.v()) || !std::isfinite(r.eta.v())) &&
      std::fabs(in.gamma.v() * in.h.v()) < 1)
    stop_by(gh_cause(in), "重度与墙高之积 γh 过小，系数超出数值范围，无法计算。");
  in_range(r.Kq, {"txt_q", "txt_r", "txt_h"}, "超载系数 Kq");
  in_range(r.eta, {"txt_c", "txt_r", "txt_h"}, "粘聚力系数 η");
  refuse(in, r);
  in_range(r.Ka, {"txt_q", "txt_c", "txt_r", "txt_h", "txt_v", "txt_a", "txt_B", "txt_d"},
           "主动土压力系数 Ka");
  in_range(r.Ea, {"txt_h", "txt_r"}, "主动土压力 Ea");
  // The literal 0 stands for the leading zero the number text leaves out
  // below 1; above 1 and below 0 it still stands: 01.421, 0-.177.
  const Q Ka =
      sheet().let("K_a,取", cut(r.Ka, 3), {.note = "截取到 0.001", .source = &kArithmetic});
  write("txt_Ka", "0" + shown("txt_Ka", Ka));
  write("txt_Ea",
        sheet().let("E_a,取", cut(r.Ea, 2),
                    {.unit = "kN/m", .note = "截取到 0.01 kN/m", .source = &kArithmetic}));
  review_earth_pressure(sheet(), r.Ka);
}

// Stops at the step the formula cannot take, naming the input to change.
void Form_tyl::refuse(const EarthPressureInput& in, const EarthPressure& r) const {
  using Fault = EarthPressure::Fault;
  switch (r.fault) {
    case Fault::None:
      return;
    case Fault::ZeroGammaH:
      nonzero(0, gh_cause(in), "重度与墙高之积 γh");
      break;
    case Fault::ZeroSinAlphaBeta:
      stop_by(in.alpha == 0 ? "txt_a" : "txt_B", {"txt_a", "txt_B"},
              "sin(α+β) 为零或超出范围，无法计算。");
    case Fault::ZeroSinAlpha:
      nonzero(0, "txt_a", "sinα");
      break;
    case Fault::ZeroSinSum:
      stop_by("txt_d", {"txt_a", "txt_B", "txt_v", "txt_d"},
              "sin(α+β-ψ-δ) 为零或超出范围，无法计算。");
    case Fault::NegativeRoot: {
      // Each factor under the root is negative through a sine of it that is:
      // sin(α+β) or sin(ψ-β) in the first, sin(α-δ) in the second.
      const auto negative = [](const Q& degrees) { return std::sin(degrees.v() / 180 * kPi) < 0; };
      const char* const kRoot = "式中根号下的数值为负，主动土压力无解，请修改这些输入。";
      if (r.root_fill < 0) {
        if (negative(in.alpha + in.beta) && negative(in.psi - in.beta))
          stop_by("txt_B", {"txt_B", "txt_a", "txt_v"}, kRoot);
        if (negative(in.alpha + in.beta)) stop_by("txt_B", {"txt_B", "txt_a"}, kRoot);
        stop_by("txt_B", {"txt_B", "txt_v"}, kRoot);
      }
      stop_by("txt_d", {"txt_d", "txt_a"}, kRoot);
    }
  }
}

}  // namespace zh

#include "stair/report.hpp"

#include <cmath>
#include <string_view>
#include <vector>

#include "core/form.hpp"
#include "core/numeric.hpp"

namespace zh {
namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += lines[i];
  }
  return out;
}

// A report never shows a number that is not finite: the rebuild stops instead
// and the view keeps its last report.
std::string num(double x) {
  if (!std::isfinite(x))
    throw StopAction({"RichTextBox1", "", "计算结果超出数值范围，计算书未更新。"});
  return text(x);
}

// Loads are reported per metre width, cut to 0.1 kN.
std::string kN(double load) {
  return num(cut(load, 1));
}

std::vector<std::string> geometry_lines(const StairGeometry& geo, const StairReportTexts& t) {
  // The tread count and tread width print as typed where they stand alone, and
  // as the numbers read from them inside the products.
  return {
      "梯板几何尺寸:",
      "",
      "    水平步级数 n1 = " + t.steps + " 级",
      "    垂直步级数 n2 = " + num(geo.n2) + " 级",
      "    步级尺寸 a1 X b1 = " + num(geo.a1) + " X " + t.tread,
      "    梯段净跨 n1 X b1 = " + num(geo.n1) + " X " + num(geo.b1) + " = " + num(geo.Ln),
      "    梯段净高 n2 X a1 = " + num(geo.n2) + " X " + num(geo.a1) + " = " + num(geo.H),
      "    上折平台跨度 L2 = " + num(geo.L2) + " mm ",
      "    下折平台跨度 L3 = " + num(geo.L3) + " mm ",
  };
}

std::vector<std::string> load_lines(const StairGeometry& geo, const StairLoads& load,
                                    const StairReportTexts& t) {
  // The plaster load and the quasi-permanent coefficient follow a literal 0,
  // written for values below 1 that the number text prints without one.
  return {
      "梯板荷载条件(除注明外，均为标准值):",
      "",
      "    每米宽斜板重 = 25x" + num(geo.h) + "x" + num(geo.L3 + geo.L2 + geo.Ls) + " = " +
          kN(load.Gs) + "kN",
      "    每米宽步级重 = 25x0.5x" + num(geo.a1) + "x" + num(geo.b1) + "x" + num(geo.n1),
      "                 = " + kN(load.Gt) + " kN",
      "    20厚水泥沙浆面层 = " + kN(load.Gm) + " kN",
      "    20厚纸筋灰底层 = 0" + kN(load.Gp) + " kN",
      "    梯级面层(" + t.finish + ")自重 = " + kN(load.Gf) + " kN",
      "    楼梯栏板(" + t.railing + ")自重 = " + num(load.gr) + " kN/m",
      "    恒载总标准值 = " + num(cut(load.g, 2)) + " kN/m",
      "    活载(" + t.live_load + ")标准值 = " + num(load.q) + " kN/m2",
      "    活载准永久值系数 = 0" + num(load.psi_q),
      "    总荷载(设计值) = " + num(load.pd) + " kN/m" + "(控制组合方式:" + t.combination + ")",
  };
}

std::vector<std::string> result_lines(const StairGeometry& geo, const StairSection& sec,
                                      const StairChecks& chk, const StairReportTexts& t) {
  // The moment is reported in kN m cut to 0.01: N mm over 10^4, cut, over 100.
  const double M_kNm = whole(sec.M / 1e4) / 100;
  return {
      "计算结果：",
      "",
      "    计算砼强度等级 " + t.concrete,
      "    计算斜板厚度 h = " + num(geo.h_calc) + " mm ",
      "    实选斜板厚度 h = " + num(geo.h) + " mm ",
      "    计算跨中弯矩 M = " + num(M_kNm) + " kN.m",
      "    计算选用钢筋 : " + t.computed_bars + "(" + t.computed_area + ")",
      "    实际选用钢筋 : D" + num(sec.d) + "@" + t.chosen_spacing + "(" + t.chosen_area + ")",
      "    计算挠度:" + num(chk.f) + " mm" + " 计算裂缝:0" + num(chk.w) + " mm",
      "    挠度/L = 1/" + num(chk.nf),
  };
}

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

}  // namespace

std::string stair_report(const StairGeometry& geo, const StairLoads& load, const StairSection& sec,
                         const StairChecks& chk, const StairReportTexts& texts) {
  std::vector<std::string> lines = {"", "                  楼梯计算书", "",
                                    "                DATE:" + texts.date, ""};
  append(lines, geometry_lines(geo, texts));
  lines.emplace_back("");
  append(lines, load_lines(geo, load, texts));
  // The results follow the design load directly, without a blank line.
  append(lines, result_lines(geo, sec, chk, texts));
  lines.emplace_back("");
  lines.emplace_back("                  [END]");
  return joined(lines);
}

}  // namespace zh

#include <cmath>

#include "core/numeric.hpp"
#include "loads/form_lmhz.hpp"

namespace zh {
namespace {

// No number that is not finite reaches the report: the rebuild stops and the
// view keeps its last report.
template <typename T>
std::string num(T x) {
  if (!std::isfinite(x))
    throw StopAction({"RichTextBox1", "", "计算结果超出数值范围，计算书未更新。"});
  return text(x);
}

}  // namespace

// The plaster load follows a literal 0, written for a load below 1 that the
// number text prints without its leading zero (0.34, and 01.2 above 1); the
// mortar load has none (.4). The thickness and load of the mortar are single
// precision and printed with seven digits.
std::string floor_report(const FloorLoads& F, const FloorReportTexts& t) {
  const std::string lines[] = {
      "            楼面荷载计算书",
      "",
      num(F.t) + "厚楼板荷载(除注明外，均为标准值):",
      "",
      "    " + num(F.t) + "厚楼板自重 = " + num(F.slab) + " kN/m2",
      "    " + num(F.tm) + "厚水泥沙浆面层 = " + num(F.mortar) + " kN/m2",
      "    " + num(F.tp) + "厚纸筋灰底层 = 0" + num(F.plaster) + " kN/m2",
      "    面层(" + t.finish_name + ")自重 = " + num(F.finish) + " kN/m2" + "  " +
          t.equipment_note + "    " + t.cover_note,
      "",
      "        恒载总标准值 = " + num(F.D) + " kN/m2",
      "",
      "    活载[" + t.live_use + "](标准值) = " + num(F.L) + " kN/m2",
      "    " + t.live_note,
      "",
      "        活载总标准值 = " + num(F.Lt) + " kN/m2",
      "",
      "    (恒载+活载总设计值)/1.25（适用于TBSA） = " + num(F.P) + " kN/m2",
  };
  std::string report = lines[0];
  for (std::size_t n = 1; n < std::size(lines); ++n) report += "\r\n" + lines[n];
  return report;
}

}  // namespace zh

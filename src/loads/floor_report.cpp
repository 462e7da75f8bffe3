#include "core/report_text.hpp"
#include "loads/floor.hpp"

namespace zh {
namespace {

// The dead loads, lines 3 to 10 of the window's report, and the live load's
// line. The plaster load follows a literal 0, written for a load below 1 that
// the number text prints without its leading zero (0.34, and 01.2 above 1);
// the mortar load has none (.4). The thickness and load of the mortar are
// single precision and printed with seven digits.
void dead_and_live(ReportText& r, const FloorLoads& F, const FloorReportTexts& t) {
  r.line() << F.t.v() << "厚楼板荷载(除注明外，均为标准值):";
  r.line();
  r.line() << "    " << F.t.v() << "厚楼板自重 = " << F.slab.v() << " kN/m2";
  r.line() << "    " << static_cast<float>(F.tm.v())
           << "厚水泥沙浆面层 = " << static_cast<float>(F.mortar.v()) << " kN/m2";
  r.line() << "    " << F.tp.v() << "厚纸筋灰底层 = 0" << F.plaster.v() << " kN/m2";
  r.line() << "    面层(" << t.finish_name << ")自重 = " << F.finish.v() << " kN/m2"
           << "  " << t.equipment_note << "    " << t.cover_note;
  r.line();
  r.line() << "        恒载总标准值 = " << F.D.v() << " kN/m2";
  r.line();
  r.line() << "    活载[" << t.live_use << "](标准值) = " << F.L.v() << " kN/m2";
}

}  // namespace

std::string floor_report(const FloorLoads& F, const FloorReportTexts& t) {
  ReportText r(1024);
  r.line() << "            楼面荷载计算书";
  r.line();
  dead_and_live(r, F, t);
  r.line() << "    " << t.live_note;
  r.line();
  r.line() << "        活载总标准值 = " << F.Lt.v() << " kN/m2";
  r.line();
  r.line() << "    (恒载+活载总设计值)/1.25（适用于TBSA） = " << F.P.v() << " kN/m2";
  return r.take();
}

std::string floor_report_current(const FloorLoads& F, const FloorReportTexts& t) {
  ReportText r(1024);
  r.line() << "            楼面荷载计算书";
  r.line() << "    (依据 GB 55001-2021《工程结构通用规范》、GB 50009-2012《建筑结构荷载规范》)";
  r.line();
  dead_and_live(r, F, t);
  // A coefficient below 1 with its leading zero, as the stair's report writes it.
  if (F.psi_q)
    r.line() << "    活载准永久值系数ψq = " << (F.psi_q->v() > 0 && F.psi_q->v() < 1 ? "0" : "")
             << F.psi_q->v();
  else
    r.line() << "    活载准永久值系数ψq: 规范未列此用途，未给出";
  r.line();
  r.line() << "        活载总标准值 = " << F.Lt.v() << " kN/m2";
  r.line();
  r.line() << "    恒载+活载总设计值(1.3恒+1.5活) = " << F.Pd.v() << " kN/m2";
  if (F.psi_q) r.line() << "    恒载+活载准永久值(恒+ψq活) = " << F.Pq.v() << " kN/m2";
  r.line() << "    (恒载+活载总设计值)/1.25（适用于TBSA） = " << F.P.v() << " kN/m2";
  return r.take();
}

}  // namespace zh

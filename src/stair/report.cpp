#include "stair/report.hpp"

#include "core/numeric.hpp"
#include "core/report_text.hpp"

namespace zh {
namespace {

// Loads are reported per metre width, cut to 0.1 kN.
double kN(double load) {
  return cut(load, 1);
}

void geometry_lines(ReportText& r, const StairGeometry& geo, const StairReportTexts& t) {
  // The tread count and tread width print as typed where they stand alone, and
  // as the numbers read from them inside the products.
  r.line() << "梯板几何尺寸:";
  r.line();
  r.line() << "    水平步级数 n1 = " << t.steps << " 级";
  r.line() << "    垂直步级数 n2 = " << geo.n2.v() << " 级";
  r.line() << "    步级尺寸 a1 X b1 = " << geo.a1.v() << " X " << t.tread;
  r.line() << "    梯段净跨 n1 X b1 = " << geo.n1.v() << " X " << geo.b1.v() << " = " << geo.Ln.v();
  r.line() << "    梯段净高 n2 X a1 = " << geo.n2.v() << " X " << geo.a1.v() << " = " << geo.H.v();
  r.line() << "    上折平台跨度 L2 = " << geo.L2.v() << " mm ";
  r.line() << "    下折平台跨度 L3 = " << geo.L3.v() << " mm ";
}

void load_lines(ReportText& r, const StairGeometry& geo, const StairLoads& load,
                const StairReportTexts& t) {
  // The plaster load and the quasi-permanent coefficient follow a literal 0,
  // written for values below 1 that the number text prints without one.
  r.line() << "梯板荷载条件(除注明外，均为标准值):";
  r.line();
  r.line() << "    每米宽斜板重 = 25x" << geo.h.v() << "x" << geo.L3.v() + geo.L2.v() + geo.Ls.v()
           << " = " << kN(load.Gs.v()) << "kN";
  r.line() << "    每米宽步级重 = 25x0.5x" << geo.a1.v() << "x" << geo.b1.v() << "x" << geo.n1.v();
  r.line() << "                 = " << kN(load.Gt.v()) << " kN";
  r.line() << "    20厚水泥沙浆面层 = " << kN(load.Gm.v()) << " kN";
  r.line() << "    20厚纸筋灰底层 = 0" << kN(load.Gp.v()) << " kN";
  r.line() << "    梯级面层(" << t.finish << ")自重 = " << kN(load.Gf.v()) << " kN";
  r.line() << "    楼梯栏板(" << t.railing << ")自重 = " << load.gr.v() << " kN/m";
  r.line() << "    恒载总标准值 = " << cut(load.g.v(), 2) << " kN/m";
  r.line() << "    活载(" << t.live_load << ")标准值 = " << load.q.v() << " kN/m2";
  r.line() << "    活载准永久值系数 = 0" << load.psi_q.v();
  if (!t.basis.empty()) r.line() << "    栏杆竖向活荷载 = " << load.qr.v() << " kN/m";
  r.line() << "    总荷载(设计值) = " << load.pd.v() << " kN/m"
           << "(控制组合方式:" << t.combination << ")";
}

void result_lines(ReportText& r, const StairGeometry& geo, const StairSection& sec,
                  const StairChecks& chk, const StairReportTexts& t) {
  // The moment is reported in kN m cut to 0.01: N mm over 10^4, cut, over 100.
  const double M_kNm = whole(sec.M.v() / 1e4) / 100;
  r.line() << "计算结果：";
  r.line();
  r.line() << "    计算砼强度等级 " << t.concrete;
  r.line() << "    计算斜板厚度 h = " << geo.h_calc.v() << " mm ";
  r.line() << "    实选斜板厚度 h = " << geo.h.v() << " mm ";
  r.line() << "    计算跨中弯矩 M = " << M_kNm << " kN.m";
  r.line() << "    计算选用钢筋 : " << t.computed_bars << "(" << t.computed_area << ")";
  r.line() << "    实际选用钢筋 : D" << sec.d.v() << "@" << t.chosen_spacing << "(" << t.chosen_area
           << ")";
  r.line() << "    计算挠度:" << chk.f.v() << " mm"
           << " 计算裂缝:0" << chk.w.v() << " mm";
  r.line() << "    挠度/L = 1/" << chk.nf.v();
  if (!t.basis.empty())
    r.line() << "    (挠度、裂缝按荷载准永久组合计算，裂缝宽度限值按环境类别" << t.environment
             << ")";
}

}  // namespace

std::string stair_report(const StairGeometry& geo, const StairLoads& load, const StairSection& sec,
                         const StairChecks& chk, const StairReportTexts& texts) {
  ReportText r;
  r.line();
  r.line() << "                  楼梯计算书";
  r.line();
  r.line() << "                DATE:" << texts.date;
  if (!texts.basis.empty()) r.line() << "    依据:" << texts.basis;
  r.line();
  geometry_lines(r, geo, texts);
  r.line();
  load_lines(r, geo, load, texts);
  // The results follow the design load directly, without a blank line.
  result_lines(r, geo, sec, chk, texts);
  r.line();
  r.line() << "                  [END]";
  return r.take();
}

}  // namespace zh

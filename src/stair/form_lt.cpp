#include "stair/form_lt.hpp"

#include <cmath>

#include "core/maker.hpp"
#include "core/numeric.hpp"
#include "core/table.hpp"
#include "stair/report.hpp"

namespace zh {
namespace {

// Step finish (kN/m2): 大理石, 木地板, 耐磨砖, 水磨石; typed counts as marble.
constexpr double kFinish[] = {1.16, 0.7, 1.0, 0.65};

// Railing (kN/m): 钢栏杆, 木栏杆, 砖砌栏杆; typed counts as brick.
constexpr double kRailing[] = {1.4, 1.0, 3.5};

struct LiveLoad {
  double q, psi_q;  // kN/m2 and the quasi-permanent share
};

// By use: homes and wards, classrooms and offices, fire escapes and assembly
// halls; typed counts as homes.
constexpr LiveLoad kLive[] = {{2.0, 0.4}, {2.5, 0.5}, {3.5, 0.3}};

// 1/8 for a freely supported flight, 1/10 where the landing beams restrain it.
constexpr double kMomentCoefficient[] = {0.125, 0.1};

struct Concrete {
  double fc, ftk, Ec;  // N/mm2
};

// C10 to C40; typed counts as C20.
constexpr Concrete kConcrete[] = {{5, 0.9, 17500},     {7.2, 1.2, 22000},  {9.6, 1.5, 25500},
                                  {11.9, 1.75, 28000}, {14.3, 2.0, 30000}, {16.7, 2.25, 31500},
                                  {19.1, 2.45, 32500}};

// Bars below 12 mm are plain grade I, from 12 mm on ribbed grade II.
bool plain_bar(double d) {
  return d < 12;
}

}  // namespace

form_lt::form_lt() : Form(kName, "板式楼梯-2.1b版(2003.7)") {
  declare_inputs();
  declare_results();
  declare_report();
}

void form_lt::declare_inputs() {
  frame("Frame1", "");
  label("heading_geometry", "梯板几何输入条件(单位:mm)", {.bold = true});
  text("text1", "水平步级数:", "8", {.domain = at_least(1, "级")});
  text("text2", "踏步宽:", "250", {.domain = positive("mm")});
  text("text3", "梯段净高:", "1500", {.domain = positive("mm")});
  text("Txt_bt", "梯跑宽度:", "1500", {.tooltip = "楼梯间宽度的一半", .domain = positive("mm")});
  // A flight without a landing folded into its span has 0 there.
  text("text4", "上折平台跨:", "0", {.domain = not_negative("mm")});
  text("text5", "下折平台跨:", "0", {.domain = not_negative("mm")});
  list("cmb_lnd", "挠度计算采用跨度值", "水平投影", {"水平投影", "斜板斜长"}, {.hidden = true});

  label("heading_loads", "荷载输入条件", {.bold = true});
  list("cmb_mc", "梯级面层材料", "大理石", {"大理石", "木地板", "耐磨砖", "水磨石"});
  list("cmb_lg", "栏板材料", "砖砌栏杆", {"钢栏杆", "木栏杆", "砖砌栏杆"});
  list("cmb_hhz", "活载类型(kN/m2)", "住宅.幼儿园.宿舍.旅馆.医院病房(2.0)",
       {"住宅.幼儿园.宿舍.旅馆.医院病房(2.0)", "教室.餐厅.办公楼。医院门诊(2.5)",
        "消防疏散梯.礼堂.剧场.电影院.看台.展览馆(3.5)"});

  label("heading_bars", "梯板配筋输入条件", {.bold = true});
  label("note_grade", "(当输入钢筋面积大于或等于12时,程序自动按II级钢计算)", {.same_row = true});
  list("Cmb_Hnt", "梯砼等级(C20~C40):", "C20", {"C10", "C15", "C20", "C25", "C30", "C35", "C40"});
  text("text10", "选取的板筋直径:", "10", {.domain = positive("mm")});
  list("cmb_kkm", "弯矩计算系数", "1/10", {"1/8", "1/10"});
}

void form_lt::declare_results() {
  frame("Frame2", "结果输出");
  button("command1", "计 算", [this] { calculate(); }, {.calculates = true});
  text("txt_gj", "上折平台角每侧附加箍筋", "无上折平台", {.hidden = true});
  text("Text17", "挠度/l0=", "", {.result = true});
  // The thickness and the spacing are results the person may override: a
  // change of either recomputes at once.
  text("text11", "斜板厚度(可干预)", "",
       {.unit = "mm",
        .tooltip = "可手工调整斜板厚",
        .disabled = true,
        .result = true,
        .calculates = true,
        .builds_on = "command1",
        .domain = positive("mm")})
      .on_change = [this] {
    if (!showing_ || zh::strict(text_of("text11")) != geo_.h) thickness_override();
  };
  text("text13", "计算钢筋", "", {.result = true});
  text("text12", "配筋面积", "", {.unit = "mm2", .result = true});
  // A spacing typed leaves the thickness and the computed bars as they are.
  text("Text14", "实际选取钢筋间距", "",
       {.unit = "mm",
        .disabled = true,
        .result = true,
        .calculates = true,
        .computes = {"Text15", "Text17", "txt_ms", "txt_mgk", "txt_kx", "txt_p", "txt_lh"},
        .builds_on = "command1",
        .domain = positive("mm")})
      .on_change = [this] {
    if (!showing_) chosen_bar_step();
  };
  text("Text15", "实际选取钢筋面积", "", {.unit = "mm2", .result = true});

  // Intermediate values the checks leave behind, and the date and the
  // governing load combination the report prints.
  const ControlOptions hidden_result = {.hidden = true, .result = true};
  text("txt_ms", "Ms", "", hidden_result);
  text("txt_mgk", "Mgk", "", hidden_result);
  text("txt_kx", "kx", "", hidden_result);
  text("txt_p", "p", "", hidden_result);
  text("txt_lh", "l0/h0", "", hidden_result);
  text("Text7", "", "", hidden_result);
  text("Text8", "", "", hidden_result);
  text("Text6", "", "", {.hidden = true});
  text("Text9", "", "", hidden_result);
}

void form_lt::declare_report() {
  frame("Frame3", "计算书", {.column = 1});
  area("RichTextBox1", maker::welcome_banner("计 算"), {.report = true, .lines = 40});
  button("Command4", "保存计算书", [this] { host().save_report("RichTextBox1"); });
  button("Command5", "打印计算书", [this] { host().print_report("RichTextBox1"); },
         {.same_row = true});
  button("Command2", "退出", [this] { close_window(); }, {.same_row = true});
  frame("notice_frame", "", {.column = 1, .boxed = false});
  label("notice", maker::kNotice, {.link = true});
}

void form_lt::on_open(const Today& today) {
  write("Text6", date_text(today.year, today.month, today.day, today.separator));
}

// ---- the actions ------------------------------------------------------------
// Writing text11 or Text14 runs their change handlers at once; each handler
// recomputes from the same inputs, so the end state does not depend on it.

void form_lt::calculate() {
  enable("text11");
  enable("Text14");
  // Emptied before anything is read, so a stop on a bad input leaves no spacing
  // of an earlier stair standing.
  empty_spacing();
  read_geometry();
  design_and_check();
  show_results();
}

void form_lt::thickness_override() {
  empty_spacing();
  // An emptied field keeps the thickness in use.
  if (!text_of("text11").empty()) geo_.h = strict("text11");
  design_and_check();
  // Writing the thickness back comes first; when that changes the text (90.0
  // becomes 90, an emptied field gets the thickness back) this handler runs
  // once more on it, to the same values.
  show_results();
}

// The stair calculation with the thickness in use, then the checks for the
// required area (the chosen-bar step later repeats them for the bars shown).
void form_lt::design_and_check() {
  ltjs();
  sec_.As_used = sec_.As;
  area_cause_ = depth_cause();
  ndjs();
  lfys();
}

// Emptying the spacing is no spacing typed: the chosen-bar step does not run
// on the design before this one, so a calculation that stops after it shows
// none of that design's bars as its own.
void form_lt::empty_spacing() {
  const bool was = showing_;
  showing_ = true;
  try {
    write("Text14", "");
  } catch (...) {
    showing_ = was;
    throw;
  }
  showing_ = was;
}

// Writing the thickness and the spacing here would run their change handlers
// on the texts just written. Where the text reads back as the very number
// (the spacing always, a whole number, and the thickness unless typed with
// more digits than a text keeps) they would recompute the same design and
// leave every field as this step leaves it, so they are not run again.
void form_lt::show_results() {
  struct Showing {
    bool& flag;
    bool was;
    explicit Showing(bool& f) : flag(f), was(f) { flag = true; }
    ~Showing() { flag = was; }
  } showing(showing_);
  write("text11", geo_.h);
  write("text12", grade_text() + shown("text12", sec_.As));
  write("text13", "D" + shown("text13", sec_.d) + "@" + shown("text13", sec_.s));
  // A bar too thin for any spacing gives none; that is the diameter's doing,
  // and no spacing is written for the person to have typed.
  nonzero(sec_.s, "text10", "钢筋间距 s ");
  write("Text14", sec_.s);
  chosen_bar_step();
  write("Text7", chk_.B);
  write("Text8", chk_.Bs);
  jss();
}

void form_lt::chosen_bar_step() {
  if (!designed_) stop("command1", "尚未完成梯板计算，请先按“计 算”。");
  const bool typed = !text_of("Text14").empty();
  const double s_shown = typed ? strict("Text14") : double(sec_.s);
  // The diameter is read again, but the steel grade stays that of the last
  // stair calculation.
  sec_.d = strict("text10");
  // A spacing the person chose is to blame for its own zero; the computed one
  // comes from the diameter.
  area_cause_ = s_shown == double(sec_.s) ? "text10" : "Text14";
  nonzero(s_shown, area_cause_, "钢筋间距 s ");
  sec_.As_act = whole(1000 / s_shown * 0.785 * sec_.d * sec_.d);
  sec_.As_used = sec_.As_act;
  ndjs();
  lfys();
  write("Text15", grade_text() + shown("Text15", sec_.As_act));
  write("Text17", "1/" + shown("Text17", chk_.nf));
  jss();
}

// ---- geometry, loads and bars ---------------------------------------------

void form_lt::read_geometry() {
  StairGeometry& g = geo_;
  g.n1 = strict("text1");
  g.n2 = g.n1 + 1;
  g.b1 = strict("text2");
  g.H = strict("text3");
  g.Ln = g.n1 * g.b1;
  g.L2 = strict("text4");
  g.L3 = strict("text5");
  nonzero(g.n2, "text1", "垂直步级数 n2 ");
  // A number so large that a length overflows is blamed on the input it came from.
  in_range(g.Ln, {"text1", "text2"}, "梯段净跨 Ln ");
  g.a1 = whole(g.H * 10 / g.n2) / 10;
  in_range(g.a1, {"text3", "text1"}, "步级高度 a1 ");
  g.Ls = whole(std::sqrt(g.H * g.H + g.Ln * g.Ln));
  in_range(g.Ls, {"text3", "text1", "text2"}, "斜板斜长 Ls ");
  g.l0 = g.Ln + g.L2 + g.L3;
  in_range(g.l0, {"text1", "text2", "text4", "text5"}, "梯段跨度 l0 ");
  // One thirtieth of the sloped slab and landings, down to a multiple of 10 mm.
  g.h = 10 * whole((g.Ls + g.L2 + g.L3) / 300);
  in_range(g.h, {"text3", "text1", "text2", "text4", "text5"}, "斜板厚度 h ");
  g.h_calc = g.h;
}

void form_lt::ltjs() {
  compute_loads();
  compute_section();
}

void form_lt::compute_loads() {
  const StairGeometry& g = geo_;
  StairLoads& L = load_;
  const double slab = g.Ls + g.L2 + g.L3;                     // soffit length
  const double surface = (g.a1 + g.b1) * g.n1 + g.L2 + g.L3;  // treads, risers, landings
  L.Gs = 25 * g.h * slab / 1000000;
  L.Gt = 12.5 * g.a1 * g.b1 * g.n1 / 1000000;  // triangular steps, 25 kN/m3 times one half
  L.Gm = 400 * surface / 1000000;              // 20 mm mortar at 20 kN/m3
  L.Gp = 340 * slab / 1000000;                 // 20 mm plaster at 17 kN/m3
  L.gf = row(kFinish, index("cmb_mc"), 0);
  L.Gf = L.gf * surface / 1000;
  L.G = whole(10 * ((((L.Gs + L.Gt) + L.Gm) + L.Gp) + L.Gf)) / 10;
  const LiveLoad& live = row(kLive, index("cmb_hhz"), 0);
  L.q = live.q;
  L.psi_q = live.psi_q;
  L.bt = strict("Txt_bt");
  L.gr = row(kRailing, index("cmb_lg"), 2);
  nonzero(g.l0, span_cause(), "梯段跨度 l0 ");
  nonzero(L.bt, "Txt_bt", "梯跑宽度 bt ");
  // The railing's share is gr x 120 / bt (120, not 1000), as this window has
  // always taken it.
  L.g = L.G * 1e3 / g.l0 + L.gr * 120 / L.bt;
  const double dead = L.G / g.l0 * 1000 + L.gr * 120 / L.bt;
  const double c = 1.4 * 0.7;  // formed in double: 0.9799999999999999
  const double p1 = whole(100 * (1.35 * dead + c * L.q)) / 100;
  const double p2 = whole(100 * (1.2 * dead + 1.4 * L.q)) / 100;
  // The dead-load combination governs only when strictly larger.
  const bool dead_governs = p1 > p2;
  L.pd = dead_governs ? p1 : p2;
  // Written before the diameter is read, so it stays when that read stops.
  write("Text9", dead_governs ? "1.35*g+1.4*0.7*q" : "1.2*g+1.4*q");
}

void form_lt::compute_section() {
  StairSection& S = sec_;
  const double l0 = geo_.l0;
  S.km = row(kMomentCoefficient, index("cmb_kkm"), 1);
  S.M = S.km * load_.pd * l0 * l0;  // kN/m is N/mm, so N mm
  const Concrete& con = row(kConcrete, index("Cmb_Hnt"), 2);
  S.fc = con.fc;
  S.ftk = con.ftk;
  S.Ec = con.Ec;
  S.d = strict("text10");
  const bool plain = plain_bar(S.d);
  S.fy = plain ? 210 : 310;
  S.Es = plain ? 210000 : 200000;
  S.nu = plain ? 1.0 : 0.7;
  // 15 mm cover to the bar surface.
  S.h0 = geo_.h + 0.00001 - 15 - S.d / 2;
  nonzero(S.h0, depth_cause(), "有效高度 h0 ");
  // A singly reinforced section 1000 mm wide. A section too thin for its
  // moment has no such area: the root's argument is negative (an absolute
  // value there would give less steel than a thicker slab needs), and so is
  // the effective depth of a slab thinner than its cover and half a bar.
  const double root = 1 - 2 * S.M / S.fc / 1000 / S.h0 / S.h0;
  if (S.h0 < 0 || root < 0) too_thin();
  S.As = whole((S.fc / S.fy * 1000 * S.h0) * (1 - std::sqrt(std::abs(root))));
  nonzero(S.As, depth_cause(), "计算钢筋面积 As ");
  S.s = single(whole(bar_area(S.d) * 1000 / S.As));
  designed_ = true;
}

void form_lt::jss() {
  const StairReportTexts texts = {
      .date = text_of("Text6"),
      .steps = text_of("text1"),
      .tread = text_of("text2"),
      .finish = text_of("cmb_mc"),
      .railing = text_of("cmb_lg"),
      .live_load = text_of("cmb_hhz"),
      .combination = text_of("Text9"),
      .concrete = text_of("Cmb_Hnt"),
      .computed_bars = text_of("text13"),
      .computed_area = text_of("text12"),
      .chosen_spacing = text_of("Text14"),
      .chosen_area = text_of("Text15"),
  };
  report_due_ = ReportInputs{geo_, load_, sec_, chk_, texts};
}

void form_lt::end_of_action() {
  if (!report_due_) return;
  const ReportInputs r = std::move(*report_due_);
  report_due_.reset();
  // Composing the report is most of an action's work: a host that never
  // reads it is spared it.
  if (!host().shows("RichTextBox1")) return;
  write("RichTextBox1", stair_report(r.geo, r.load, r.sec, r.chk, r.texts));
}

// ---- helpers ------------------------------------------------------------------

// The slab cannot carry its moment as a singly reinforced section: a thicker
// slab (the override) or, for an effective depth lost to the bar, a thinner bar.
void form_lt::too_thin() const {
  const std::string h = zh::text(geo_.h), h0 = zh::text(sec_.h0);
  if (sec_.h0 < 0 && geo_.h > 15 && geo_.h == geo_.h_calc)
    stop("text10", "斜板厚度 h = " + h + " mm 减去保护层和半个钢筋直径后有效高度 h0 = " + h0 +
                       " mm 不为正，请减小“" + label_of("text10") + "”或在“" + label_of("text11") +
                       "”中加大厚度。");
  stop("text11", "斜板厚度 h = " + h + " mm 太薄，承受不了跨中弯矩 M = " +
                     zh::text(whole(sec_.M / 1e4) / 100) + " kN.m（有效高度 h0 = " + h0 +
                     " mm），请在“" + label_of("text11") + "”中加大厚度。");
}

std::string form_lt::grade_text() const {
  return plain_bar(sec_.d) ? "I级 " : "II级 ";
}

// The span is treads times tread width plus the landings: blame the factor
// that is zero, otherwise the lower landing that cancels the rest.
const char* form_lt::span_cause() const {
  if (geo_.n1 == 0) return "text1";
  if (geo_.b1 == 0) return "text2";
  return "text5";
}

// The effective depth is the thickness less cover and half a bar: with the
// computed thickness the diameter is the odd one, with an override the override.
const char* form_lt::depth_cause() const {
  return geo_.h != geo_.h_calc ? "text11" : "text10";
}

// A thickness the person typed, or else the flight (its number of treads)
// that the computed thickness comes from.
const char* form_lt::thickness_cause() const {
  return geo_.h != geo_.h_calc ? "text11" : "text1";
}

}  // namespace zh

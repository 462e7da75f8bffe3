#include "stair/form_lt.hpp"

#include <cmath>

#include "codes/gb50009_2001.hpp"
#include "codes/gb50009_2012.hpp"
#include "codes/gb50010_2002.hpp"
#include "codes/gb_t50010_2010.hpp"
#include "codes/gbj10_89.hpp"
#include "codes/program.hpp"
#include "codes/program_editions.hpp"
#include "core/maker.hpp"
#include "core/numeric.hpp"
#include "stair/report.hpp"

namespace zh {
namespace {

// The live loads of the list's uses, as the load code's table names them.
const std::initializer_list<std::string_view> kStairUses = {"住宅楼梯", "办公楼梯", "疏散楼梯"};

// Bars below 12 mm are plain grade I, from 12 mm on ribbed grade II.
Comparison plain_bar(const Q& d) {
  return d < 12;
}

const char* const kEditions[] = {"原规范(GB50010-2002等)", "现行规范(GB/T 50010-2010等)"};

}  // namespace

form_lt::form_lt() : Form(kName, "板式楼梯-2.1b版(2003.7)", kTitle) {
  declare_inputs();
  declare_results();
  declare_report();
}

void form_lt::declare_inputs() {
  frame("Frame1", "");
  list(kEditionList, "规范版本", kEditions[0], {kEditions[0], kEditions[1]}).on_change =
      on(&form_lt::edition_changed);
  // The codes in force: the environment of the crack width limit.
  list("cmb_env", "环境类别", "一", {"一", "二a", "二b", "三a", "三b"},
       {.hidden = true, .same_row = true, .chars = 4});
  label("heading_geometry", "梯板几何输入条件(单位:mm)", {.bold = true});
  text("text1", "水平步级数:", "8", {.domain = count(1, "级", usual::kSteps), .symbol = "n_1"});
  text("text2", "踏步宽:", "250",
       {.domain = positive("mm").usually(usual::kSection), .symbol = "b_1"});
  text("text3", "梯段净高:", "1500",
       {.domain = positive("mm").usually(usual::kSection), .symbol = "H"});
  text("Txt_bt", "梯跑宽度:", "1500",
       {.tooltip = "楼梯间宽度的一半",
        .domain = positive("mm").usually(usual::kSection),
        .symbol = "b_t"});
  // A flight without a landing folded into its span has 0 there.
  text("text4", "上折平台跨:", "0",
       {.domain = not_negative("mm").usually(usual::kSpan), .symbol = "L_2"});
  text("text5", "下折平台跨:", "0",
       {.domain = not_negative("mm").usually(usual::kSpan), .symbol = "L_3"});
  list("cmb_lnd", "挠度计算采用跨度值", "水平投影", {"水平投影", "斜板斜长"}, {.hidden = true});

  label("heading_loads", "荷载输入条件", {.bold = true});
  list("cmb_mc", "梯级面层材料", "大理石", {"大理石", "木地板", "耐磨砖", "水磨石"});
  list("cmb_lg", "栏板材料", "砖砌栏杆", {"钢栏杆", "木栏杆", "砖砌栏杆"});
  list("cmb_hhz", "活载类型(kN/m2)", "住宅.幼儿园.宿舍.旅馆.医院病房(2.0)",
       {"住宅.幼儿园.宿舍.旅馆.医院病房(2.0)", "教室.餐厅.办公楼。医院门诊(2.5)",
        "消防疏散梯.礼堂.剧场.电影院.看台.展览馆(3.5)"});
  list("cmb_building", "建筑类别(kN/m2)", current_buildings().front(), current_buildings(),
       {.hidden = true, .same_row = true, .in_place_of = "cmb_hhz"});

  label("heading_bars", "梯板配筋输入条件", {.bold = true});
  label("note_grade", "(当输入钢筋面积大于或等于12时,程序自动按II级钢计算)", {.same_row = true});
  label("note_grade_now", "(钢筋直径小于12时按HPB300,否则按HRB400计算)",
        {.hidden = true, .same_row = true});
  list("Cmb_Hnt", "梯砼等级(C20~C40):", "C20", {"C10", "C15", "C20", "C25", "C30", "C35", "C40"});
  list("cmb_concrete", "梯砼等级(C25~C50):", current_concretes().front(), current_concretes(),
       {.hidden = true, .same_row = true, .in_place_of = "Cmb_Hnt"});
  text("text10", "选取的板筋直径:", "10",
       {.domain = positive("mm").usually(usual::kBarDiameter), .symbol = "d"});
  list("cmb_kkm", "弯矩计算系数", "1/10", {"1/8", "1/10"});
}

void form_lt::declare_results() {
  frame("Frame2", "结果输出");
  button("command1", "计 算", on(&form_lt::calculate), {.calculates = true});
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
        .domain = positive("mm").usually(usual::kSection),
        .symbol = "h"})
      .on_change = on([](form_lt& w) {
    if (!w.showing_ || zh::strict(w.text_of("text11")) != w.geo_.h.v()) w.thickness_override();
  });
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
        .domain = positive("mm").usually(usual::kSpacing),
        .symbol = "s_实"})
      .on_change = on([](form_lt& w) {
    if (!w.showing_) w.chosen_bar_step();
  });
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
  // The flight stands above the report, which scrolls in fewer lines to make
  // room for it on a small screen.
  frame("Frame4", "图示", {.column = 1});
  picture("Picture1");
  frame("Frame3", "计算书", {.column = 1});
  area("RichTextBox1", maker::welcome_banner("计 算"), {.report = true, .lines = 24});
  button("Command4", "保存计算书", saves("RichTextBox1"));
  button("Command5", "打印计算书", prints("RichTextBox1"), {.same_row = true});
  button("Command2", "退出", on(&form_lt::close_window), {.same_row = true});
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
  sketch_.drawn = false;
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
  sketch_.drawn = false;
  empty_spacing();
  // An emptied field keeps the thickness in use.
  if (!text_of("text11").empty())
    geo_.h = sheet().let("h", strict_q("text11"),
                         {.unit = "mm",
                          .note = "斜板厚度按“" + label_of("text11") + "”中的输入取用",
                          .source = &kArithmetic});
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
  // The checks for the required area are replaced by those for the bars
  // shown before the action ends: the sheet follows those alone.
  const Unrecorded superseded(sheet());
  ndjs();
  lfys();
}

// Emptying the spacing runs the chosen-bar step on the design before this one,
// as every change of the spacing does: its results and the report are written
// again with the spacing empty and the texts the fields hold now, before
// anything of the new calculation is read. Its lines are the earlier design's,
// not this calculation's.
void form_lt::empty_spacing() {
  if (text_of("Text14").empty()) return;
  const bool was = showing_;
  showing_ = true;
  try {
    write("Text14", "");
  } catch (...) {
    showing_ = was;
    throw;
  }
  showing_ = was;
  if (!designed_) return;
  const Unrecorded earlier_design(sheet());
  chosen_bar_step();
  sketch_.drawn = false;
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
  // The spacing and the long-term stiffness are held in single precision.
  const float s = static_cast<float>(sec_.s.v());
  write("text13", "D" + shown("text13", sec_.d) + "@" + shown("text13", s));
  // A bar too thin for any spacing gives none; that is the diameter's doing,
  // and no spacing is written for the person to have typed.
  nonzero(sec_.s, "text10", "钢筋间距 s");
  write("Text14", s);
  chosen_bar_step();
  write("Text7", static_cast<float>(chk_.B.v()));
  write("Text8", chk_.Bs);
  jss();
  sketch_.drawn = true;
}

void form_lt::chosen_bar_step() {
  sketch_.drawn = false;
  if (!designed_) stop("command1", "尚未完成梯板计算，请先按“计 算”。");
  const bool typed = !text_of("Text14").empty();
  const Q s_shown = chosen_spacing(typed);
  // The diameter is read again, but the steel grade stays that of the last
  // stair calculation.
  sec_.d = strict_q("text10");
  // A spacing the person chose is to blame for its own zero; the computed one
  // comes from the diameter.
  area_cause_ = s_shown == sec_.s ? "text10" : "Text14";
  nonzero(s_shown, area_cause_, "钢筋间距 s");
  sec_.As_act = sheet().let(
      "A_s,实", whole(1000 / s_shown * 0.785 * sec_.d * sec_.d),
      {.unit = "mm²", .note = "实际选取钢筋每米宽的面积，取整", .source = &kArithmetic});
  sec_.As_used = sec_.As_act;
  ndjs();
  lfys();
  limits();
  // The 校核 of the window's own rules; the codes in force check their own.
  if (edition() == 0) review(s_shown);
  write("Text15", grade_text() + shown("Text15", sec_.As_act));
  write("Text17", "1/" + shown("Text17", chk_.nf));
  jss();
  keep_sketch(s_shown);
  // Within a press or a thickness typed the stiffnesses are written after
  // this step, and the flight is drawn when they are.
  sketch_.drawn = !showing_;
}

// The spacing shown in its field: the computed one the calculation wrote
// there (or an emptied field), else the one the person typed over it.
Q form_lt::chosen_spacing(bool typed) {
  const Q shown = typed ? strict_q("Text14") : sec_.s;
  if (sheet().branch(shown == sec_.s))
    return sheet().let(
        "s_实", sec_.s,
        {.unit = "mm", .note = "实际选取钢筋间距取计算间距", .source = &kArithmetic});
  return sheet().let("s_实", shown,
                     {.unit = "mm", .note = "实际选取钢筋间距按输入取用", .source = &kArithmetic});
}

// ---- geometry, loads and bars ---------------------------------------------

void form_lt::read_geometry() {
  StairGeometry& g = geo_;
  Sheet& sh = sheet();
  const auto length = [](const char* note) {
    return LineDetails{.unit = "mm", .note = note, .source = &kArithmetic};
  };
  g.n1 = strict_q("text1");
  g.n2 = sh.let("n_2", g.n1 + 1,
                {.unit = "级", .note = "垂直步级数：比水平步级数多一级", .source = &kArithmetic});
  g.b1 = strict_q("text2");
  g.H = strict_q("text3");
  g.Ln = sh.let("L_n", g.n1 * g.b1, length("梯段净跨（水平投影）"));
  g.L2 = strict_q("text4");
  g.L3 = strict_q("text5");
  nonzero(g.n2, "text1", "垂直步级数 n2");
  // A number so large that a length overflows is blamed on the input it came from.
  in_range(g.Ln, {"text1", "text2"}, "梯段净跨 Ln");
  g.a1 =
      sh.let("a_1", whole(g.H * 10 / g.n2) / 10, length("步级高度：梯段净高均分，截取到 0.1 mm"));
  in_range(g.a1, {"text3", "text1"}, "步级高度 a1");
  g.Ls = sh.let("L_s", whole(sqrt(square(g.H) + square(g.Ln))), length("斜板斜长，取整"));
  in_range(g.Ls, {"text3", "text1", "text2"}, "斜板斜长 Ls");
  g.l0 = sh.let("l_0", g.Ln + g.L2 + g.L3, length("梯段跨度：净跨加上、下折平台（水平投影）"));
  in_range(g.l0, {"text1", "text2", "text4", "text5"}, "梯段跨度 l0");
  g.h_calc = sh.let("h_计", 10 * whole((g.Ls + g.L2 + g.L3) / 300),
                    {.unit = "mm",
                     .note = "计算斜板厚度：斜长与平台跨之和的 1/30，取 10 mm 的倍数",
                     .source = &program::kStairThickness});
  in_range(g.h_calc, {"text3", "text1", "text2", "text4", "text5"}, "斜板厚度 h");
  g.h = sh.let("h", g.h_calc, length("斜板厚度取计算厚度"));
}

void form_lt::ltjs() {
  compute_loads();
  compute_section();
}

void form_lt::compute_loads() {
  const StairGeometry& g = geo_;
  StairLoads& L = load_;
  Sheet& sh = sheet();
  const Q slab =
      sh.let("L_底", g.Ls + g.L2 + g.L3,
             {.unit = "mm", .note = "斜板底面长度：斜长加上、下折平台", .source = &kArithmetic});
  const Q surface =
      sh.let("L_面", (g.a1 + g.b1) * g.n1 + g.L2 + g.L3,
             {.unit = "mm", .note = "面层展开长度：踏面、踢面与平台", .source = &kArithmetic});
  // The unit weights: reinforced concrete, and the layers 20 mm thick of
  // mortar and plaster, as loads per mm of their area, by the load code the
  // edition chosen works with.
  const bool now = edition() == 1;
  const GradeColumn& weight = now ? gb50009_2012::kUnitWeight : gb50009_2001::kUnitWeight;
  const Origin* self_weight = now ? &gb50009_2012::kSelfWeight : &gb50009_2001::kSelfWeight;
  const Origin* layers = now ? &program::now::kAssumedLayers : &program::kAssumedLayers;
  const Q concrete = weight.at("钢筋混凝土"), steps = weight.at("钢筋混凝土") / 2;
  const Q mortar = weight.at("水泥砂浆") * program::kStairLayer;
  const Q plaster = weight.at("石灰砂浆") * program::kStairLayer;
  L.Gs = sh.let("G_s", concrete * g.h * slab / 1000000,
                {.unit = "kN", .note = "每米宽斜板重：钢筋混凝土 25 kN/m³", .source = self_weight});
  L.Gt = sh.let(
      "G_t", steps * g.a1 * g.b1 * g.n1 / 1000000,
      {.unit = "kN", .note = "每米宽步级重：三角形踏步，25 kN/m³ × 1/2", .source = self_weight});
  L.Gm = sh.let("G_m", mortar * surface / 1000000,
                {.unit = "kN", .note = "20 厚水泥砂浆面层：20 kN/m³ × 20 mm", .source = layers});
  L.Gp = sh.let("G_p", plaster * slab / 1000000,
                {.unit = "kN", .note = "20 厚纸筋灰底层：17 kN/m³ × 20 mm", .source = layers});
  L.gf = table_value("g_f", now ? program::now::finish() : program::kFinish, "cmb_mc",
                     {.unit = "kN/m²"});
  L.Gf = sh.let("G_f", L.gf * surface / 1000,
                {.unit = "kN", .note = "梯级面层自重", .source = &kArithmetic});
  L.G =
      sh.let("G", whole(10 * ((((L.Gs + L.Gt) + L.Gm) + L.Gp) + L.Gf)) / 10,
             {.unit = "kN", .note = "梯段每米宽恒载标准值，截取到 0.1 kN", .source = &kArithmetic});
  if (now) return live_and_design_loads_current();
  L.q = table_value("q", gb50009_2001::kLiveLoad, "cmb_hhz", kStairUses, 0, {.unit = "kN/m²"});
  L.psi_q = table_value("ψ_q", gb50009_2001::kQuasiPermanent, "cmb_hhz", kStairUses, 0);
  L.bt = strict_q("Txt_bt");
  L.gr = table_value("g_r", program::kRailing, "cmb_lg", {.unit = "kN/m"});
  dead_load_per_metre();
  const Q dead = L.G / g.l0 * 1000 + L.gr * 120 / L.bt;
  const Q p1 = sh.let("p_1", whole(100 * gb50009_2001::permanent_governed(dead, L.q)) / 100,
                      {.unit = "kN/m",
                       .note = "永久荷载效应控制的组合 1.35g + 1.4×0.7q，截取到 0.01",
                       .source = &gb50009_2001::kPermanentGoverned});
  const Q p2 = sh.let("p_2", whole(100 * gb50009_2001::variable_governed(dead, L.q)) / 100,
                      {.unit = "kN/m",
                       .note = "可变荷载效应控制的组合 1.2g + 1.4q，截取到 0.01",
                       .source = &gb50009_2001::kVariableGoverned});
  // The dead-load combination governs only when strictly larger.
  const bool dead_governs = sh.branch(p1 > p2);
  L.pd = sh.let("p", dead_governs ? p1 : p2,
                {.unit = "kN/m",
                 .note = dead_governs ? "总荷载设计值，控制组合 1.35g + 1.4×0.7q"
                                      : "总荷载设计值，控制组合 1.2g + 1.4q",
                 .source = &gb50009_2001::kGoverning});
  // Written before the diameter is read, so it stays when that read stops.
  write("Text9", dead_governs ? "1.35*g+1.4*0.7*q" : "1.2*g+1.4*q");
}

// The dead load per metre of span: the flight's weight over the span, and
// the railing's share g_r × 120 / b_t (120, not 1000), as this window has
// always taken it.
void form_lt::dead_load_per_metre() {
  StairLoads& L = load_;
  nonzero(geo_.l0, span_cause(), "梯段跨度 l0");
  nonzero(L.bt, "Txt_bt", "梯跑宽度 bt");
  L.g = sheet().let("g", L.G * 1e3 / geo_.l0 + L.gr * 120 / L.bt,
                    {.unit = "kN/m",
                     .note = "恒载总标准值：梯段恒载沿跨度分布，加栏板 g_r·120/b_t",
                     .source = &program::kRailingShare});
}

// α_E, ρ and A_te of the strip 1000 mm wide with half its section in tension,
// by the concrete code of the edition chosen; the hidden fields written as
// their values come, so a stop further down leaves the ones before it.
Q form_lt::strip_ratios() {
  const StairSection& S = sec_;
  StairChecks& C = chk_;
  Sheet& sh = sheet();
  const bool now = edition() == 1;
  nonzero(S.Ec, now ? "cmb_concrete" : "Cmb_Hnt", "砼弹性模量 Ec");
  C.alpha_E =
      now ? gb_t50010_2010::modular_ratio(sh, S.Es, S.Ec) : gbj10_89::modular_ratio(sh, S.Es, S.Ec);
  nonzero(S.h0, depth_cause(), "有效高度 h0");
  const Q b = 1000;
  const char* note = "纵向受拉钢筋配筋率（每米宽）";
  C.rho = now ? gb_t50010_2010::bar_ratio(sh, "ρ", S.As_used, b, S.h0, note)
              : gbj10_89::bar_ratio(sh, "ρ", S.As_used, b, S.h0, note);
  const Q Ate = now ? gb_t50010_2010::effective_tension_area(sh, b, geo_.h)
                    : gbj10_89::effective_tension_area(sh, b, geo_.h);
  write("txt_p", 100 * C.rho);
  write("txt_lh", geo_.l0 / S.h0);
  return Ate;
}

void form_lt::compute_section() {
  StairSection& S = sec_;
  Sheet& sh = sheet();
  const Q l0 = geo_.l0;
  S.km = table_value("k_M", program::kMomentCoefficient, "cmb_kkm");
  S.simply_supported = grade_of("cmb_kkm") == "1/8";
  S.M = sh.let("M", S.km * load_.pd * l0 * l0,
               {.unit = "N·mm", .note = "跨中弯矩设计值（kN/m 即 N/mm）", .source = &kArithmetic});
  in_range(S.M, {"Txt_bt", "text1", "text2", "text3", "text4", "text5"}, "跨中弯矩 M");
  const bool now = edition() == 1;
  if (now) {
    materials_current();
  } else {
    S.fc = table_value("f_c", program::fc_with_old_c10(), "Cmb_Hnt", {.unit = "N/mm²"});
    S.ftk = table_value("f_tk", gbj10_89::kFtk, "Cmb_Hnt", {.unit = "N/mm²"});
    S.Ec = table_value("E_c", gbj10_89::kEc, "Cmb_Hnt", {.unit = "N/mm²"});
    S.d = strict_q("text10");
    sh.note("钢筋直径小于 12 mm 按 I 级钢筋，否则按 II 级钢筋", &program::kGradeByDiameter);
    const bool plain = sh.branch(plain_bar(S.d));
    const std::string_view grade = plain ? "I级" : "II级";
    const char* bars = plain ? "I 级钢筋（光圆）" : "II 级钢筋（带肋）";
    S.fy = sh.given("f_y", gbj10_89::kFy, grade, {.unit = "N/mm²", .note = bars});
    S.Es = sh.given("E_s", gbj10_89::kEs, grade, {.unit = "N/mm²", .note = bars});
    S.nu = sh.given("ν", gbj10_89::kNu, grade, {.note = bars});
    S.grade.clear();
  }
  // 15 mm cover to the bar surface.
  S.h0 = sh.let("h_0", geo_.h + 0.00001 - 15 - S.d / 2,
                {.unit = "mm",
                 .note = "有效高度：保护层 15 mm 至钢筋表面，减半个直径",
                 .source = now ? &program::now::kStairDepth : &program::kStairDepth});
  nonzero(S.h0, depth_cause(), "有效高度 h0");
  // A singly reinforced section 1000 mm wide. A section too thin for its
  // moment has no such area: the root's argument is negative (an absolute
  // value there would give less steel than a thicker slab needs), and so is
  // the effective depth of a slab thinner than its cover and half a bar.
  const Origin* flexure =
      now ? &gb_t50010_2010::kRectangularFlexure : &gb50010_2002::kRectangularFlexure;
  const Q root =
      sh.let("ω", 1 - 2 * S.M / S.fc / 1000 / S.h0 / S.h0,
             {.note = "1 − 2α_s，α_s = M/(f_c·b·h_0²)，b = 1000 mm，α_1 = 1.0", .source = flexure});
  if (S.h0 < 0 || root < 0) too_thin();
  S.As = sh.let("A_s", whole((S.fc / S.fy * 1000 * S.h0) * (1 - sqrt(abs(root)))),
                {.unit = "mm²", .note = "每米宽所需受拉钢筋面积，取整", .source = flexure});
  nonzero(S.As, depth_cause(), "计算钢筋面积 As");
  S.s = sh.let("s", single(whole(0.785 * S.d * S.d * 1000 / S.As)),
               {.unit = "mm", .note = "按所需面积的钢筋间距，取整", .source = &kArithmetic});
  designed_ = true;
}

void form_lt::jss() {
  // Composing the report is most of an action's work: a host that never
  // reads it is spared it.
  if (!host().shows("RichTextBox1")) return;
  StairReportTexts texts = {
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
  if (edition() == 1) {
    texts.live_load = text_of("cmb_building");
    texts.concrete = text_of("cmb_concrete");
    texts.basis = "GB/T 50010-2010(2024年版)、GB 55001-2021、GB 55008-2021";
    texts.environment = text_of("cmb_env");
  }
  report_due_ = ReportInputs{geo_, load_, sec_, chk_, texts};
}

// The flight as this action's checks used it; drawn once the action has
// written its last result.
void form_lt::keep_sketch(const Q& spacing) {
  const StairGeometry& g = geo_;
  sketch_ = {false,    g.n1.v(), g.n2.v(), g.b1.v(), g.a1.v(),   g.H.v(),
             g.Ln.v(), g.L2.v(), g.L3.v(), g.h.v(),  sec_.d.v(), spacing.v()};
}

void form_lt::end_of_action() {
  if (!report_due_) return;
  const ReportInputs r = std::move(*report_due_);
  report_due_.reset();
  write("RichTextBox1", stair_report(r.geo, r.load, r.sec, r.chk, r.texts));
}

// ---- helpers ------------------------------------------------------------------

// The slab cannot carry its moment as a singly reinforced section: a thicker
// slab (the override) or, for an effective depth lost to the bar, a thinner bar.
void form_lt::too_thin() const {
  const std::string h = zh::text(geo_.h.v()), h0 = zh::text(sec_.h0.v());
  if (sec_.h0 < 0 && geo_.h > 15 && geo_.h == geo_.h_calc)
    stop("text10", "斜板厚度 h = " + h + " mm 减去保护层和半个钢筋直径后有效高度 h0 = " + h0 +
                       " mm 不为正，请减小“" + label_of("text10") + "”或在“" + label_of("text11") +
                       "”中加大厚度。");
  const std::string thin = "斜板厚度 h = " + h + " mm 太薄，承受不了跨中弯矩 M = " +
                           zh::text(whole(sec_.M.v() / 1e4) / 100) + " kN.m（有效高度 h0 = " + h0 +
                           " mm），";
  // The computed thickness follows the flight: a flight far from the
  // ordinary is what to change.
  if (geo_.h == geo_.h_calc) {
    const std::vector<Extreme> flight =
        blamed({"text1", "text2", "text3", "Txt_bt", "text4", "text5"});
    if (flight.front().score >= 1)
      stop(flight.front().name, thin + "因" + said_extreme(flight) + "，请修改，或在“" +
                                    label_of("text11") + "”中加大厚度。");
  }
  stop("text11", thin + "请在“" + label_of("text11") + "”中加大厚度。");
}

std::string form_lt::grade_text() const {
  if (!sec_.grade.empty()) return sec_.grade + " ";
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

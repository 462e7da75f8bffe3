// The press of "计算": the plates, the anchorage length, the side U plates
// and the crack check, in the order the window has always taken them. Fields
// are read between writes (the U plate spacing and thickness only when the
// stirrups need them), so the handler follows that order.
#include <cmath>

#include "codes/cecs25_90.hpp"
#include "codes/gbj10_89.hpp"
#include "codes/gbj17_88.hpp"
#include "codes/program.hpp"
#include "core/numeric.hpp"
#include "strengthen/form_jg.hpp"
#include "strengthen/review.hpp"

namespace zh {
namespace {

// The area of n round bars of diameter d, with pi/4 taken as exactly 0.785,
// in the order the numeric rules take it: (0.785 d) d n.
Q area_of_bars(const Q& d, const Q& n) {
  return 0.785 * d * d * n;
}

}  // namespace

void Form_jg::calculate() {
  sheet_due_ = true;
  pressing_ = true;
  sketch_.drawn = false;
  try {
    PlateDemand p = read_inputs();
    redistribute(p);
    bottom_plate(p);
    top_plate(p);
    write("Text6", side_plates(p));
    // The crack check counts the unrounded width of this press's bottom plate.
    Aa_ = sheet().branch(p.As_b_req > beam_->As_b)
              ? sheet().let(
                    "A_a", beam_->ta * *W_b_,
                    {.unit = "mm²", .note = "梁底钢板面积，按计算宽度", .source = &kArithmetic})
              : sheet().let("A_a", Q(0),
                            {.unit = "mm²", .note = "梁底不贴钢板", .source = &kArithmetic});
    crack_check(bars_cause());
    sketch_.drawn = true;
  } catch (...) {
    pressing_ = false;
    throw;
  }
  pressing_ = false;
}

// The table rows, then the fields in the order the window reads them. The
// beam is kept only once all of it is read, so a press stopped on the way
// leaves the crack check and the U hoops the beam of the press before.
PlateDemand Form_jg::read_inputs() {
  Sheet& sh = sheet();
  PlatedBeam s;
  PlateDemand p;
  const std::string bottom_grade = sh.recording() ? "梁底钢筋" + chosen("cmb_sl") : "";
  p.fy_b =
      sh.given("f_y", gbj10_89::kFy, grade_of("cmb_sl"), {.unit = "N/mm²", .note = bottom_grade});
  s.Es =
      sh.given("E_s", gbj10_89::kEs, grade_of("cmb_sl"), {.unit = "N/mm²", .note = bottom_grade});
  s.nu = sh.given("ν", gbj10_89::kNu, grade_of("cmb_sl"), {.note = bottom_grade});
  p.fy_t = sh.given("f_y'", gbj10_89::kFy, grade_of("cmb_sm"),
                    {.unit = "N/mm²", .note = sh.recording() ? "梁面钢筋" + chosen("cmb_sm") : ""});
  s.ftk = table_value("f_tk", gbj10_89::kFtk, "Cmb_Hnt", {.unit = "N/mm²"});
  s.fc = table_value("f_c", gbj10_89::kFc, "Cmb_Hnt", {.unit = "N/mm²"});
  s.fcv = table_value("f_cv", cecs25_90::kFcv, "Cmb_Hnt", {.unit = "N/mm²"});
  s.fa = table_value("f_a", gbj17_88::kPlateStrength, "cmb_gb", {.unit = "N/mm²"});

  const Q dv = lenient_q("Txt_gj(1)");
  // Stirrups below 12 mm are plain grade I.
  sh.note("箍筋直径小于 12 mm 按 I 级钢筋，否则按 II 级钢筋", &program::kGradeByDiameter);
  p.fyv = sh.given("f_yv", gbj10_89::kFy, sh.branch(dv < 12) ? "I级" : "II级",
                   {.unit = "N/mm²", .note = "箍筋"});
  s.b = lenient_q("txt_lk(0)");
  s.h = lenient_q("Txt_lg(1)");
  s.cover = lenient_q("cmb_bhc");
  s.h0 =
      sh.let("h_0", s.h - s.cover, {.unit = "mm", .note = "截面有效高度", .source = &kArithmetic});
  if (s.h0 <= 0)
    stop(blamed({"Txt_lg(1)", "cmb_bhc"}).front().name,
         "梁高 h = " + zh::text(s.h.v()) + " mm 不大于保护层 " + zh::text(s.cover.v()) +
             " mm，有效高度 h0 不为正，请加大“" + label_of("Txt_lg(1)") + "”或减小“" +
             label_of("cmb_bhc") + "”。");
  s.ta = lenient_q("txt_hgb");
  s.d_b = lenient_q("txt_dd");
  s.n_b = lenient_q("txt_nd");
  s.As_b =
      sh.let("A_s", checked(area_of_bars(s.d_b, s.n_b), {"txt_dd", "txt_nd"}, "梁底钢筋面积 As"),
             {.unit = "mm²", .note = "原有梁底钢筋面积", .source = &kArithmetic});
  const Q d_t = lenient_q("Txt_dm");
  const Q n_t = lenient_q("txt_nm");
  p.As_t = sh.let("A_s'", checked(area_of_bars(d_t, n_t), {"Txt_dm", "txt_nm"}, "梁面钢筋面积"),
                  {.unit = "mm²", .note = "原有梁面钢筋面积", .source = &kArithmetic});
  // Stirrup areas per metre of beam; the required one is typed per spacing sv.
  const Q legs = lenient_q("cmb_ngj");
  const Q sv = lenient_q("txt_gja");
  const Q Asv = checked(area_of_bars(dv, legs) * 1000, {"Txt_gj(1)", "cmb_ngj"}, "箍筋面积");
  p.Asv_m = per_metre(Asv, sv, "A_sv", "原有箍筋每米面积");
  p.As_t_req =
      sh.let("A_面,需", checked(lenient_q("txt_mj(0)") * 100, {"txt_mj(0)"}, "加固后梁面筋面积"),
             {.unit = "mm²", .note = "加固后所需梁面钢筋面积", .source = &kArithmetic});
  p.As_b_req =
      sh.let("A_底,需", checked(lenient_q("Txt_dj(1)") * 100, {"Txt_dj(1)"}, "加固后梁底筋面积"),
             {.unit = "mm²", .note = "加固后所需梁底钢筋面积", .source = &kArithmetic});
  const Q Asv_req = checked(lenient_q("Txt_gj(0)") * 100 * 1000, {"Txt_gj(0)"}, "加固后箍筋面积");
  p.Asv_m_req =
      per_metre(Asv_req, sv, "A_sv,需", "加固后所需箍筋每米面积（输入为每个间距内的面积）");
  beam_ = s;
  sketch_ = {.b = s.b.v(),
             .h = s.h.v(),
             .a = s.cover.v(),
             .d = s.d_b.v(),
             .n = s.n_b.v(),
             // The arrangement enters no formula: the picture takes it as picked.
             .two_rows = control("cmb_gjpl").index == 1,
             .d_top = d_t.v(),
             .n_top = n_t.v(),
             .t = s.ta.v()};
  return p;
}

// An area per stirrup spacing as an area per metre; the spacing stands after
// "@" without a label, so its sentences name it in full.
Q Form_jg::per_metre(const Q& area_times_1000, const Q& sv, const char* symbol, const char* note) {
  const std::string cause = "按梁端箍筋间距（“@”后）的输入“" + quoted_text("txt_gja") + "”，";
  if (sv.v() == 0) stop("txt_gja", cause + "箍筋间距为零，无法计算每米箍筋面积。");
  const Q per_m = area_times_1000 / sv;
  if (!std::isfinite(per_m.v())) stop("txt_gja", cause + "每米箍筋面积超出数值范围，无法计算。");
  return sheet().let(symbol, per_m, {.unit = "mm²/m", .note = note, .source = &kArithmetic});
}

// Part of the support requirement moves to midspan: the top keeps pct % of it.
void Form_jg::redistribute(PlateDemand& p) {
  if (!control("Check1").checked) return;
  Sheet& sh = sheet();
  ticked("Check1");
  const Q pct = lenient_q("Text8");
  const Q part = sh.let(
      "ΔA", (100 - pct) / 100 * p.As_t_req,
      {.unit = "mm²", .note = "梁面筋调幅：调往跨中的面积", .source = &program::kRedistribution});
  if (!std::isfinite(part.v()))
    stop("Text8",
         "调幅幅度“" + quoted_text("Text8") + "”过大，调幅的面筋面积超出数值范围，无法计算。");
  p.As_t_req = sh.let(
      "A_面,调", checked(p.As_t_req - part, {"txt_mj(0)"}, "调幅后梁面筋面积"),
      {.unit = "mm²", .note = "调幅后所需梁面钢筋面积", .source = &program::kRedistribution});
  p.As_b_req = sh.let(
      "A_底,调", checked(p.As_b_req + part, {"Txt_dj(1)", "txt_mj(0)"}, "调幅后梁底筋面积"),
      {.unit = "mm²", .note = "调幅后所需梁底钢筋面积", .source = &program::kRedistribution});
}

void Form_jg::bottom_plate(const PlateDemand& p) {
  Sheet& sh = sheet();
  if (!sh.branch(p.As_b_req > beam_->As_b)) {
    sh.note("梁底无需加固");
    write("Text3", "梁底无需加固");
    // The width and the anchorage length stay as an earlier press left them.
    if (sh.recording())
      if (const std::optional<double> kept = zh::strict(text_of("Text9")))
        sh.given(
            "b_选", *kept,
            {.unit = "mm", .note = "梁底无需加固，“实选宽度”保留原有的值", .source = &kArithmetic});
    keep("Text9");
    keep("Text2");
    sketch_.bottom = 0;
    return;
  }
  W_b_ = plate_width(p.fy_b, p.As_b_req - beam_->As_b, {"Txt_dj(1)", "txt_dd", "txt_nd"}, "W_底");
  const Q width = shown_width(*W_b_, "b_底");
  write("Text3", plate_text(width.v()));
  write("Text9", width);
  sketch_.bottom = width.v();
  review_plate_width(sheet(), width, beam_->b);
  anchorage_length();
}

void Form_jg::top_plate(const PlateDemand& p) {
  if (!sheet().branch(p.As_t_req > p.As_t)) {
    write("Text1", "梁面无需加固");
    sheet().let("b_面", Q(0),
                {.unit = "mm", .note = "梁面无需加固，实选宽度为 0", .source = &kArithmetic});
    write("Text11", "0");
    sketch_.top = 0;
    return;
  }
  const Q width = shown_width(
      plate_width(p.fy_t, p.As_t_req - p.As_t, {"txt_mj(0)", "Txt_dm", "txt_nm"}, "W_面"), "b_面");
  write("Text1", plate_text(width.v()));
  write("Text11", width);
  sketch_.top = width.v();
  anchorage_length();
}

// The plate that carries what the missing bars would: 0.9 fa ta W = fy dAs.
Q Form_jg::plate_width(const Q& fy, const Q& missing,
                       std::initializer_list<std::string_view> inputs, const char* symbol) {
  const Q force = checked(fy * missing, inputs, "钢筋差额");
  const Q section = cecs25_90::plate_section(beam_->fa, beam_->ta);
  nonzero(section, "txt_hgb", "钢板截面 0.9·fa·ta");
  return sheet().let(symbol, checked(force / section, {"txt_hgb"}, "钢板宽度"),
                     {.unit = "mm",
                      .note = "钢板计算宽度：0.9f_a·t_a·W 承担所缺钢筋的拉力",
                      .source = &cecs25_90::kPlateWidth});
}

// The width shown is the whole part of the width as the number-to-text rule
// writes it, so 130.99999999999999 shows as 131, not 130.
Q Form_jg::shown_width(const Q& W, const char* symbol) {
  const std::optional<double> as_written = zh::strict(zh::text(W.v()));
  const double width = whole(as_written ? *as_written : W.v());
  if (width == whole(W.v()))
    return sheet().let(symbol, whole(W),
                       {.unit = "mm", .note = "实选宽度：计算宽度取整", .source = &kArithmetic});
  return sheet().given(
      symbol, width,
      {.unit = "mm",
       .note = sheet().recording() ? "实选宽度：计算宽度按数值写出为 " + zh::text(W.v()) + " 后取整"
                                   : "",
       .source = &program::kShownWidth});
}

std::string Form_jg::plate_text(double width) const {
  return text_of("cmb_gb") + ":" + shown("Text3", beam_->ta) + "(厚)X" + shown("Text3", width) +
         "(宽)";
}

// The same for either plate: la = 2 fa ta / fc.
void Form_jg::anchorage_length() {
  la_ = checked(cecs25_90::anchorage_length(sheet(), beam_->fa, beam_->ta, beam_->fc), {"txt_hgb"},
                "锚固长度 la");
  write("Text2", shown("Text2", *la_) + "mm");
  review_anchorage(sheet(), *la_, beam_->ta);
}

// U straps up both sides carry the missing stirrup area: a strap bu wide, Lu
// = 1.5 sU high and tU thick at spacing sU.
std::string Form_jg::side_plates(const PlateDemand& p) {
  Sheet& sh = sheet();
  if (!sh.branch(p.Asv_m_req > p.Asv_m)) {
    sh.note("梁箍筋无需加固");
    return "梁箍筋无需加固";
  }
  const Q sU = lenient_q("txt_gba");
  Lu_ = sh.let("L_u", checked(1.5 * sU, {"txt_gba"}, "U型钢板高度 Lu"),
               {.unit = "mm", .note = "U型钢板高度", .source = &program::kUPlateHeight});
  sU_ = sU;
  const bool too_high =
      !sh.check(*Lu_ <= beam_->h - 150, {.note = "U型钢板高度", .source = &program::kUPlateHeight});
  if (too_high) return "Lu太大，请加密箍板间距";
  const Q tU = lenient_q("txt_du");
  const Q force = checked(cecs25_90::u_plate_force(p.fyv, *sU_, p.Asv_m_req - p.Asv_m),
                          {"Txt_gj(0)", "txt_gba"}, "箍筋差额");
  const Q section = cecs25_90::u_plate_section(beam_->fa, *Lu_, tU);
  in_range(section, {"txt_gba", "txt_du"}, "U型钢板截面 2·fa·Lu·tU");
  nonzero(section, sU_->v() == 0 ? "txt_gba" : "txt_du", "U型钢板截面 2·fa·Lu·tU");
  bu_ = sh.let("b_u", checked(force / section, {"txt_du"}, "U型钢板宽度 bu"),
               {.unit = "mm",
                .note = "U型钢板计算宽度：两侧钢板承担所缺箍筋的拉力",
                .source = &cecs25_90::kUPlateWidth});
  tU_ = tU;
  review_u_plate(sh, *bu_, *sU_);
  sketch_.u = true;
  sketch_.tU = tU.v();
  sketch_.Lu = Lu_->v();
  sketch_.sU = sU_->v();
  return u_plate_text("Text6");
}

// bu is shown to the nearest whole millimetre, halves going up.
std::string Form_jg::u_plate_text(std::string_view field) {
  const Q bu =
      sheet().let("b_u,取", whole(*bu_ + 0.5),
                  {.unit = "mm", .note = "U型钢板宽度取整（四舍五入）", .source = &kArithmetic});
  sketch_.bu = bu.v();
  return shown(field, *tU_) + "(厚)X" + shown(field, bu) + "(宽bu)X" + shown(field, *Lu_) +
         "(高Lu)@" + shown(field, *sU_);
}

}  // namespace zh

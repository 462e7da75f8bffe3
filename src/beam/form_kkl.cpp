#include "beam/form_kkl.hpp"

#include <cmath>

#include "beam/review.hpp"
#include "codes/gb50010_2002.hpp"
#include "codes/program.hpp"
#include "core/maker.hpp"
#include "core/numeric.hpp"

namespace zh {
namespace {

// The grades of the steel lists, as the concrete code names them; the
// opening text of the stirrups' "I 级(HPB235)" is HPB235. The window holds
// the inclined bars' strength in single precision.
const std::initializer_list<std::string_view> kBarGrades = {"HPB235", "HRB335", "HRB400"};

// The detailing bars of a small opening.
constexpr const char* kDetailStirrups = "构造D10@50(I级)";
constexpr const char* kDetailBars = "构造2D12";

}  // namespace

Form_kkl::Form_kkl() : Form(kName, "梁开圆孔补强计算(新规范)", kTitle) {
  declare_inputs();
  declare_results();
}

void Form_kkl::declare_inputs() {
  frame("Frame4", "输入条件");
  label("heading_section", "梁截面参数:", {.bold = true});
  const Domain mm = read_leniently(positive("mm").usually(usual::kSection));
  text("txt_b", "宽(b)", "250", {.centred = true, .domain = mm, .symbol = "b"});
  text("txt_h", "高(h)", "550", {.centred = true, .same_row = true, .domain = mm, .symbol = "h"});
  list("Cmb_Hnt", "砼强度：", "C20", {"C10", "C15", "C20", "C25", "C30", "C35", "C40"},
       {.same_row = true});
  list("cmb_bhc", "保护层厚度", "35", {"35", "60"},
       {.domain = read_leniently(not_negative("mm").usually(usual::kCover)), .symbol = "c"});
  text("Txt_hc", "受压区弦杆高(hc)", "200",
       {.centred = true, .same_row = true, .domain = mm, .symbol = "h_c"});
  // The shear span ratio's caption is a button that does nothing: it stood in
  // a disabled frame of its own.
  button("Command1", "剪跨比", nullptr, {.disabled = true, .same_row = true});
  text("txt_jkb", "", "2.5",
       {.called = "剪跨比",
        .centred = true,
        .same_row = true,
        .domain = read_leniently(positive("")),
        .symbol = "λ"});
  label("heading_opening", "孔洞参数:", {.bold = true});
  text("txt_d0", "直径(d0)", "150", {.centred = true, .domain = mm, .symbol = "d_0"});
  list("cmb_kwz", "孔洞位置：", "梁跨中1/3区域", {"梁跨中1/3区域", "梁端部1/3区域"},
       {.same_row = true});
  text("txt_v", "孔洞中心处剪力(kN)：", "200",
       {.centred = true,
        .same_row = true,
        .domain = read_leniently(not_negative("kN").usually(usual::kForce)),
        .symbol = "V"});
  label("heading_bars", "选用钢筋：", {.bold = true});
  list("cmb_sg", "箍筋级别：", "I 级(HPB235)", {"I级(HPB235)", "II级(HRB335)"});
  text("txt_gja", "附加箍筋间距", "50",
       {.centred = true,
        .same_row = true,
        .domain = read_leniently(positive("mm").usually(usual::kSpacing)),
        .symbol = "s_c"});
  list("cmb_sx", "倾斜钢筋级别：", "II级(HRB335)", {"I级(HPB235)", "II级(HRB335)", "III级(HRB400)"},
       {.same_row = true});
}

void Form_kkl::declare_results() {
  frame("Frame5", "结果输出");
  button("cmd_js", "计算", on(&Form_kkl::calculate), {.calculates = true});
  const ControlOptions result = {.centred = true, .result = true};
  text("txt_av", "孔洞单侧附加垂直箍筋(Av)", "", result);
  ControlOptions length = result;
  length.unit = "mm";
  text("txt_c", "附加垂直箍筋区域(C)", "", length);
  text("txt_ad", "孔洞单侧附加倾斜钢筋(Ad)", "", result);
  text("txt_asv", "孔洞上下弦杆附加箍筋(Asv)", "", result);
  text("txt_as23", "孔洞上下弦杆附加纵筋(As2.3)", "", result);
  text("Text1", "截面验算信息", "", result);
  // The explanatory drawings: (a) one opening, (b) two neighbouring ones.
  picture("Picture1");
  picture("Picture2", {.same_row = true});
}

void Form_kkl::calculate() {
  read_inputs();
  o_.fc = table_value("f_c", program::fc_with_old_c10(), "Cmb_Hnt", {.unit = "N/mm²"});
  // A section message, or an opening that needs no calculated bars, ends the
  // press; what it did not write stays from the inputs before.
  if (!jmys()) {
    ends_unfinished();
    return;
  }
  jsgj();
  position_check();
}

void Form_kkl::read_inputs() {
  o_.h = lenient_q("txt_h");
  o_.b = lenient_q("txt_b");
  o_.c = lenient_q("cmb_bhc");
  o_.d0 = lenient_q("txt_d0");
  o_.V = lenient_q("txt_v");
  o_.hc = lenient_q("Txt_hc");
  o_.lambda = shear_span_ratio();
  o_.hc0 = sheet().let("h_c0", o_.hc - o_.c,
                       {.unit = "mm", .note = "受压区弦杆有效高度", .source = &kArithmetic});
  o_.h0 = sheet().let("h_0", o_.h - o_.c,
                      {.unit = "mm", .note = "梁截面有效高度", .source = &kArithmetic});
}

// Read like the other fields, but its refusal of a number past the range has
// always left the range out.
Q Form_kkl::shear_span_ratio() const {
  if (!std::isfinite(zh::lenient(text_of("txt_jkb"))))
    throw StopAction({"txt_jkb", text_of("txt_jkb"),
                      "“" + label_of("txt_jkb") + "”中的“" + quoted_text("txt_jkb") +
                          "”超出数值范围，计算未能完成。",
                      Stop::Cause::Read});
  return lenient_q("txt_jkb");
}

bool Form_kkl::jmys() {
  const Opening& o = o_;
  Sheet& sh = sheet();
  // The beam must have an effective depth, an opening must leave some of it,
  // and each chord some depth past its cover: the hole stands hc below the
  // top, and hd = h - hc - d0 above the bottom.
  if (o.h0 <= 0)
    stop(blamed({"cmb_bhc", "txt_h"}).front().name,
         "保护层厚度 c = " + zh::text(o.c.v()) + " mm 不小于梁高 h = " + zh::text(o.h.v()) +
             " mm，有效高度 h0 不为正，请减小“" + label_of("cmb_bhc") + "”或加大“" +
             label_of("txt_h") + "”。");
  if (o.h0 - o.d0 <= 0)
    stop("txt_d0", "孔洞直径 d0 = " + zh::text(o.d0.v()) + " mm 不小于有效高度 h0 = " +
                       zh::text(o.h0.v()) + " mm，请减小“" + label_of("txt_d0") + "”或“" +
                       label_of("cmb_bhc") + "”，或加大“" + label_of("txt_h") + "”。");
  if (o.hc0 <= 0)
    stop("Txt_hc", "受压区弦杆高 hc = " + zh::text(o.hc.v()) + " mm 不大于保护层厚度 " +
                       zh::text(o.c.v()) + " mm，请加大“" + label_of("Txt_hc") + "”或减小“" +
                       label_of("cmb_bhc") + "”。");
  if (const double hd = o.h.v() - o.hc.v() - o.d0.v(); hd <= o.c.v())
    stop("txt_d0", "孔洞下的受拉区弦杆高 hd = h - hc - d0 = " + zh::text(hd) +
                       " mm 不大于保护层厚度 " + zh::text(o.c.v()) +
                       " mm，孔洞伸出梁底或切断受拉钢筋，请减小“" + label_of("txt_d0") + "”或“" +
                       label_of("Txt_hc") + "”，或加大“" + label_of("txt_h") + "”。");
  nonzero(o.b, "txt_b", "梁宽 b");
  nonzero(o.h0 - o.d0, "txt_d0", "有效高度减孔径 h0-d0");
  review_section_shear(sh, o.V, o.fc, o.b, o.h0);
  const Q ratio = opening_shear_ratio(sh, o);
  in_range(ratio, {"txt_v", "txt_b", "txt_h", "txt_d0"}, "截面剪压比");
  if (!sh.check(ratio <= 0.25, {.note = "开孔截面尺寸", .source = &program::kOpening})) {
    message("注意!!!：d0太大,请调整截面", maker::kTitle);
    return false;
  }
  s_c_ = single(lenient_q("txt_gja"));
  const Q half_chord = sh.let("h_c0/2", o.hc0 / 2, {.unit = "mm", .source = &kArithmetic});
  if (!sh.check(s_c_ < half_chord, {.note = "弦杆箍筋间距", .source = &program::kOpening})) {
    message("注意!!!：箍筋间距太大,请调整", maker::kTitle);
    return false;
  }
  // A small opening needs no bars, a middling one the detailing bars; the
  // fields not named keep what they showed.
  if (sh.only_if({o.d0 < o.h / 10, o.d0 < 100})) {
    sh.note("孔洞很小，无需配筋", &program::kOpening);
    for (const char* field : {"txt_av", "txt_ad", "txt_asv", "txt_as23"}) write(field, "无需配筋");
    return false;
  }
  if (sh.only_if({o.d0 < o.h / 5, o.d0 < 150})) {
    sh.note("按构造配筋", &program::kOpening);
    write("txt_av", kDetailStirrups);
    write("txt_ad", kDetailBars);
    write("txt_asv", "构造D6@50(I级)");
    write("txt_as23", kDetailBars);
    return false;
  }
  return true;
}

// Each result is written as it comes, so a guard on the chord stirrups keeps
// the stirrups and inclined bars before it.
void Form_kkl::jsgj() {
  const Opening& o = o_;
  Sheet& sh = sheet();
  fyv_ = table_value("f_yv", gb50010_2002::kFy, "cmb_sg", kBarGrades, 0, {.unit = "N/mm²"});
  fy_d_ = table_value("f_y,d", gb50010_2002::kFy, "cmb_sx", kBarGrades, 1,
                      {.unit = "N/mm²", .single = true});
  nonzero(o.h, "txt_h", "梁高 h");
  if (o.lambda + 1.5 == 0) stop_by("txt_jkb", "剪跨比加1.5为零，无法计算。");
  const OpeningBars bars = opening_bars(sh, o, fyv_, fy_d_);
  in_range(bars.Ad, {"txt_v", "txt_b", "txt_h", "txt_d0"}, "孔洞侧边附加钢筋");
  if (sh.only_if({bars.Av < 157})) sh.note("垂直箍筋按构造 D10@50", &program::kOpening);
  write("txt_av", bars.Av < 157
                      ? std::string(kDetailStirrups)
                      : shown("txt_av", shown_cut("A_v", bars.Av)) + "mm2(间距宜同弦杆箍筋)");
  write("txt_c", bars.C);
  if (sh.only_if({bars.Ad < 226.08})) sh.note("倾斜钢筋按构造 2D12", &program::kOpening);
  write("txt_ad", bars.Ad < 226.08 ? std::string(kDetailBars)
                                   : shown("txt_ad", shown_cut("A_d", bars.Ad)) + "mm2");

  nonzero(o.hc0, "Txt_hc", "弦杆有效高度 hc0");
  const Q Asv = chord_stirrups(sh, o, bars, s_c_, fyv_, fy_d_);
  in_range(Asv, {"txt_gja", "txt_v", "Txt_hc", "txt_b"}, "弦杆附加箍筋 Asv");
  if (sh.only_if({Asv < 56.52})) sh.note("弦杆箍筋按构造 D6", &program::kOpening);
  write("txt_asv", Asv < 56.52 ? "构造D6@" + shown("txt_asv", static_cast<float>(s_c_.v()))
                               : shown("txt_asv", shown_cut("A_sv", Asv)) + "mm2");
  const char* const kMind = ",但注意不得小于梁受压区纵向钢筋As1";
  if (o.d0 <= 200)
    write("txt_as23", std::string("构造选配2D12") + kMind);
  else if (o.d0 <= 400)
    write("txt_as23", std::string("构造选配2D14") + kMind);
  else if (o.d0 <= 600)
    write("txt_as23", std::string("构造选配2D16") + kMind);
  else
    write("txt_as23", "d0太大,建议调整d0");
  sh.note(o.d0 <= 600
              ? "弦杆附加纵筋按孔径构造选配（d0 ≤ 200、400、600 mm 分别为 2D12、2D14、2D16）"
              : "d0 > 600 mm：孔径太大，弦杆纵筋无构造规定",
          &program::kOpening);
}

// An area as its field shows it, cut to 0.1 mm2, as the line "A_v,取".
Q Form_kkl::shown_cut(const std::string& symbol, const Q& area) {
  return sheet().let(symbol + ",取", cut(area, 1),
                     {.unit = "mm²", .note = "截取到 0.1 mm²", .source = &kArithmetic});
}

// In the middle third of the span an opening up to 0.4 h with a chord of at
// least 0.3 h is allowed, in the end thirds up to 0.3 h with 0.35 h; the
// text follows the two checks.
void Form_kkl::position_check() {
  const Opening& o = o_;
  Sheet& sh = sheet();
  const bool end_third = picked("cmb_kwz") == 1;
  const program::OpeningLimits limits = program::opening_limits(end_third);
  const LineDetails limit = {.unit = "mm", .source = &program::kOpening};
  const Q d_max = sh.let("d_0,max", limits.d0_max * o.h, limit);
  const Q hc_min = sh.let("h_c,min", limits.hc_min * o.h, limit);
  const bool small = sh.check(o.d0 <= d_max, {.note = "孔径", .source = &program::kOpening});
  const bool deep = sh.check(o.hc >= hc_min, {.note = "受压弦杆", .source = &program::kOpening});
  if (small && deep) {
    if (!end_third) {
      write("Text1", "园孔位置符合规范要求");
    } else {
      const Q l_end =
          sh.let("l_端", 1.5 * o.h,
                 {.unit = "mm", .note = "圆孔距梁端须大于 1.5h", .source = &program::kOpening});
      write("Text1", "园孔位置符合规范,但圆孔距梁端须大于" + shown("Text1", l_end));
    }
  } else if (!small) {
    write("Text1", end_third ? "园孔直径大于0.3h" : "园孔直径大于0.4h");
  } else {
    write("Text1", end_third ? "受压弦杆小于0.35h" : "受压弦杆小于0.3h");
  }
  const Q S3 = sh.let("S_3,max", limits.spacing * o.d0,
                      {.unit = "mm",
                       .note = end_third ? "相邻圆孔间距须小于 3d0" : "相邻圆孔间距须小于 2d0",
                       .source = &program::kOpening});
  message("注意!!!：相邻圆孔间距S3必须小于" + shown("Text1", S3), maker::kTitle);
}

}  // namespace zh

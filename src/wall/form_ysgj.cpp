#include "wall/form_ysgj.hpp"

#include <cmath>

#include "codes/gb50010_2002.hpp"
#include "codes/gb50011_2001.hpp"
#include "codes/program.hpp"
#include "core/maker.hpp"
#include "core/numeric.hpp"
#include "wall/review.hpp"

namespace zh {
namespace {

constexpr const char* kNoFlange = "注意!!!：翼缘bf必须大于等于0,请调整后输入";
constexpr const char* kColumnTooSmall = "注意!!!：端柱bc必须大于等于2*bw,请调整后输入";
constexpr const char* kThinWall = "注意!!!：墙厚bw必须大于2*(箍筋直径+25),请调整后输入";
constexpr const char* kThinFlange = "注意!!!：翼缘bf必须大于2*(箍筋直径+25),请调整后输入";
constexpr const char* kShortSecond =
    "注意!!!：箍筋直径必须小于暗柱长度lc与暗柱第一段长度之差,请调整后输入";
// The first segment's and the flange's core lengths and the core area are
// positive whenever both core widths are; only a thickness so large that the
// covers are lost in rounding brings them to zero.
constexpr const char* kNoCore = "注意!!!：暗柱箍筋核心尺寸必须大于0,请调整墙厚或箍筋直径后输入";
constexpr const char* kEndless =
    "注意!!!：箍筋肢数增至1000000仍达不到规范体积配箍率,请减小“箍筋间距”或加大“箍筋直径”后输入";

// A search that has counted this many legs without meeting its test is refused.
constexpr double kLegLimit = 1e6;

// The fields every press empties before the wall type's steps.
constexpr const char* kLegFields[] = {"Text3", "Text7", "Text12", "Text13", "Text15", "Text16"};

bool odd(double n) {
  return std::fmod(n, 2) != 0;
}

}  // namespace

Form_ysgj::Form_ysgj() : Form(kName, "剪力墙约束边缘构件配箍计算", kTitle) {
  label("heading", "剪力墙约束边缘构件配箍计算", {.centred = true, .bold = true});
  label("basis", "根据GB50011-2001及GB50010-2002编制", {.centred = true});
  frame("Frame1", "图示");
  picture("Picture1");
  declare_inputs();
  declare_results();
}

void Form_ysgj::declare_inputs() {
  frame("Frame2", "输入数据", {.column = 1});
  // Two inputs a row, so the results below them fit the screen.
  const auto mm = [](Domain d, const char* symbol, bool beside = false) {
    return ControlOptions{.unit = "mm",
                          .centred = true,
                          .same_row = beside,
                          .domain = read_leniently(std::move(d)),
                          .symbol = symbol};
  };
  text("Text1", "墙厚(bw)：", "400", mm(positive("mm").usually(usual::kSection), "b_w"));
  text("Text4", "墙长度(hw)：", "2000", mm(positive("mm").usually(usual::kSpan), "h_w", true));
  list("cmb_kzdj", "抗震等级", "二级", {"一级(9度)", "一级(8度)", "二级"});
  list("cmb_qwz", "墙体所在位置：", "底部加强区", {}, {.disabled = true, .same_row = true});
  list("cmb_qnx", "墙体类型：", "--字型", {"--字型", "T型", "L型", "带端柱"});
  text("Text2", "箍筋直径：", "12", mm(positive("mm").usually(usual::kBarDiameter), "d_v"));
  text("Text11", "箍筋间距：", "150", mm(positive("mm").usually(usual::kSpacing), "s", true));
  label("note_grade", "(当输入钢筋面积大于或等于12时,程序自动按II级钢计算)");
  list("Cmb_Hnt", "砼强度等级：", "C40",
       {"C10", "C15", "C20", "C25", "C30", "C35", "C40", "C45", "C50"});
  // No flange and no end column: 0.
  text("Text8", "翼墙厚(bf)：", "0", mm(not_negative("mm").usually(usual::kSection), "b_f", true));
  text("Text9", "端柱沿墙肢方向(bc)：", "0",
       mm(not_negative("mm").usually(usual::kSection), "b_c"));
  text("Text17", "暗柱第一段纵筋直径", "20",
       mm(positive("mm").usually(usual::kBarDiameter), "d_l", true));
}

void Form_ysgj::declare_results() {
  frame("Frame3", "结果输出", {.column = 1});
  button("Command1", "计 算", on(&Form_ysgj::calculate), {.calculates = true});
  const ControlOptions mm = {.unit = "mm", .centred = true, .result = true};
  const ControlOptions percent = {.unit = "%", .centred = true, .result = true};
  const ControlOptions plain = {.centred = true, .result = true};
  text("Text5", "暗柱第一段长度：", "", mm);
  text("Text6", "暗柱长度（lc）", "", mm);
  text("Text10", "翼缘(端柱)第一段暗柱长度", "", mm);
  text("Text14", "翼缘暗柱长度", "", mm);
  text("Text3", "暗柱第一段箍筋肢数：", "", plain);
  text("Text7", "暗柱第二段箍筋（拉筋）肢数：", "", plain);
  text("Text18", "暗柱第一段最少纵向钢筋数：", "", plain);
  text("Text19", "暗柱第一段纵向钢筋配筋率", "", percent);
  text("Text12", "加强区规范计算体积配箍率", "", percent);
  text("Text13", "加强区实配体积配箍率", "", percent);
  text("Text16", "非加强区规范算体积配箍率", "", percent);
  text("Text15", "非加强区实配体积配箍率", "", percent);
}

// ---- the press ----------------------------------------------------------------
// Results are written as each step finds them, and a refusal or a stop can
// come after some of them: a leg search's limit, a bar diameter of zero.

void Form_ysgj::calculate() {
  try {
    press();
  } catch (const StopAction& e) {
    // A guard empties the results it had not reached, and the sketch's wall
    // with them; a refusal keeps it, like the lengths it stands on.
    if (e.stop.cause == Stop::Cause::Guard) sketch_.drawn = false;
    throw;
  }
}

void Form_ysgj::press() {
  const WallInputs in = read_inputs();
  clear_legs();
  if (sheet().recording()) sheet().note("墙体所在位置：" + text_of("cmb_qwz"));
  const WallZone z = wall_zone(sheet(), in);
  // An end column is detailed as a column: its stirrup ratios are computed
  // but take no part, so its sheet leaves them out.
  Sheet unrecorded;
  const Stirrups s = stirrups(in.type == WallEnd::EndColumn ? unrecorded : sheet(), in);
  bool finished = true;
  switch (in.type) {
    case WallEnd::Rectangular:
      rectangular(in, z, s);
      break;
    case WallEnd::Tee:
      finished = tee(in, z, s);
      break;
    case WallEnd::Corner:
      finished = corner(in, z, s);
      break;
    case WallEnd::EndColumn:
      finished = end_column(in, z);
      break;
  }
  if (finished) show_lengths(in, z);
}

// The wall type comes before the seismic row: klc depends on it.
WallInputs Form_ysgj::read_inputs() {
  WallInputs in;
  in.concrete = grade_of("Cmb_Hnt");
  in.type = wall_end(index("cmb_qnx"));
  in.grade = grade_of("cmb_kzdj", {"一级（9度）", "一级（7、8度）", "二级"}, 2);
  if (sheet().recording()) {
    in.chosen_concrete = chosen("Cmb_Hnt");
    in.chosen_grade = chosen("cmb_kzdj");
  }
  in.bw = lenient_q("Text1");
  in.bf = lenient_q("Text8");
  in.hw = lenient_q("Text4");
  in.dl = lenient_q("Text17");
  in.dv = lenient_q("Text2");
  in.bc = lenient_q("Text9");
  in.sv = lenient_q("Text11");
  return in;
}

void Form_ysgj::rectangular(const WallInputs& in, const WallZone& z, const Stirrups& s) {
  Sheet& sh = sheet();
  check_stirrups(in);
  check_sizes(z, in.type);
  check_core(z.bcor, "Text1", kThinWall);
  check_core(z.l1cor, "Text1", kNoCore);
  check_core(z.l2cor, "Text2", kShortSecond);
  in_range(z.Acor, {"Text1", "Text2"}, "暗柱箍筋核心面积 Acor");
  // Two legs across the wall; the legs along it count up and end even.
  const double nb = 2;
  const Q first = in.sv * z.Acor;
  const WallZone tries = bare(z);
  const Q Asv1 = bare(s.Asv1), first_tries = bare(first), rho_v1 = bare(s.rho_v1);
  double nL = count_legs(
      1,
      [&](double n) { return provided(rectangular_legs(tries, n), Asv1, first_tries) <= rho_v1; },
      [&](double n) { return provided(rectangular_legs(z, n), s.Asv1, first); },
      {"n_L", s.rho_v1, true});
  const Q n_L = even(nL, "n_L");
  if (odd(nL)) nL += 1;
  write("Text3",
        "L方向箍筋肢数=" + shown("Text3", nL) + "  " + "bw段箍筋肢数=" + shown("Text3", nb));
  sketch_.nw = nL;
  const Q need1 = percent("ρ_v1,规", 100 * s.rho_v1, "加强区规范计算体积配箍率");
  write("Text12", need1);
  const Q got1 = percent("ρ_v1,实", 100 * provided(rectangular_legs(z, n_L), s.Asv1, first),
                         "加强区实配体积配箍率");
  write("Text13", got1);
  ratio_check(got1, need1, "第一段");

  const Q second = in.sv * z.bcor * z.l2cor;
  const Q second_tries = bare(second), rho_v2 = bare(s.rho_v2);
  double nsec = count_legs(
      1,
      [&](double n) {
        return provided(rectangular_second_legs(tries, n), Asv1, second_tries) <= rho_v2;
      },
      [&](double n) { return provided(rectangular_second_legs(z, n), s.Asv1, second); },
      {"n_2", s.rho_v2, true});
  const LineDetails at_least_two = {
      .unit = "肢", .note = "第二段沿墙长方向的肢数不少于 2", .source = &program::kLegCount};
  const Q n_2 = sh.branch(Q(nsec) < 2) ? sh.let("n_2", Q(2), at_least_two)
                                       : sh.let("n_2", Q(nsec), at_least_two);
  if (nsec < 2) nsec = 2;
  // The legs shown, and the ratio they give, are one fewer than the count.
  const Q n_Lc = sh.let(
      "n_Lc", n_2 - 1,
      {.unit = "肢", .note = "Lc段另加箍拉筋肢数：第二段肢数减一", .source = &program::kLegCount});
  write("Text7", "Lc段另加箍拉筋肢数=" + shown("Text7", nsec - 1) + "  " +
                     "bw段箍筋肢数=" + shown("Text7", nb));
  sketch_.nwa = nsec - 1;
  const Q need2 = percent("ρ_v2,规", 100 * s.rho_v2, "非加强区规范算体积配箍率");
  write("Text16", need2);
  const Q got2 = percent("ρ_v2,实", 100 * rectangular_second_legs(z, n_Lc) * s.Asv1 / second,
                         "非加强区实配体积配箍率");
  write("Text15", got2);
  ratio_check(got2, need2, "第二段");

  const Q rho_l = least_bars_ratio(in);
  const Q nbar = bar_count(rho_l * z.l1 * in.bw, in.dl);
  show_bars(nbar.v(), shown("Text18", nbar) + "D" + shown("Text18", in.dl));
  write("Text19", sh.let("ρ_l", 100 * nbar * 0.785 * square(in.dl) / (in.bw * z.l1),
                         {.unit = "%", .note = "第一段纵向钢筋配筋率", .source = &kArithmetic}));
  review_first_segment(sh, z.l1, z.lc);
  review_least_bars(sh, in.grade, nbar, in.dl);
}

bool Form_ysgj::tee(const WallInputs& in, const WallZone& z, const Stirrups& s) {
  // A negative flange passes: only a missing one ends the press here.
  if (in.bf.v() == 0) return notice(kNoFlange);
  check_flanged(in, z);
  const Q den = in.sv * z.Acor;
  const WallZone tries = bare(z);
  const Q bf = bare(in.bf), Asv1 = bare(s.Asv1), den_tries = bare(den), rho_v1 = bare(s.rho_v1);
  // This search stops as soon as the ratio reaches the requirement.
  double nf = count_legs(
      2, [&](double n) { return provided(tee_legs(tries, bf, n), Asv1, den_tries) < rho_v1; },
      [&](double n) { return provided(tee_legs(z, in.bf, n), s.Asv1, den); },
      {"n_f", s.rho_v1, false});
  const Q n_f = even(nf, "n_f");
  if (odd(nf)) nf += 1;
  write("Text3", "翼缘bf段另加箍筋肢数=" + shown("Text3", nf) + " " + "bw段箍筋肢数=1");
  sketch_.nf = nf;
  const Q need1 = percent("ρ_v1,规", whole(10000 * s.rho_v1) / 100, "加强区规范计算体积配箍率");
  write("Text12", need1);
  const Q got1 =
      percent("ρ_v1,实", whole(10000 * provided(tee_legs(z, in.bf, n_f), s.Asv1, den)) / 100,
              "加强区实配体积配箍率");
  write("Text13", got1);
  ratio_check(got1, need1, "第一段");

  // Beyond the first segment: each side of the flange, and the web.
  Sheet& sh = sheet();
  const Q xf =
      sh.let("x_f", (z.lcf - 2 * in.dv - z.l1f) / 2,
             {.unit = "mm", .note = "翼缘每侧第一段以外的长度", .source = &program::kWallCores});
  const Q xw =
      sh.let("x_w", z.lc - z.l1 - 2 * in.dv,
             {.unit = "mm", .note = "墙肢第一段以外的长度", .source = &program::kWallCores});
  show_added(in, s, z, {xf, xw}, {"翼缘区另加肢数=", "bw段另加肢数="});
  write("Text16", percent("ρ_v2,规", 100 * s.rho_v2, "非加强区规范算体积配箍率"));
  write("Text15", "");
  show_flanged_bars(in, 300 * in.bw + in.bf * z.l1f);
  return true;
}

bool Form_ysgj::corner(const WallInputs& in, const WallZone& z, const Stirrups& s) {
  if (in.bf.v() == 0) return notice(kNoFlange);
  check_flanged(in, z);
  Sheet& sh = sheet();
  // The web's arm over the flange's: the flange legs follow the web legs.
  const Q flange_arm = z.l1f - in.bw;
  nonzero(flange_arm, "Text1", "翼缘伸出长度 l1f-bw");
  const Q r_arm = sh.let("r", (z.l1 - in.bf) / flange_arm,
                         {.note = "墙肢与翼缘的第一段伸出长度之比，翼缘肢数随墙肢肢数",
                          .source = &program::kLegCount});
  const Q den = in.sv * z.Acor;
  // The first test is made with one flange leg; after it the flange count
  // is a fraction of the web count, at least 2.
  const auto nf_during = [](double nw, const Q& r) {
    if (nw == 1) return Q(1.0);
    const Q nf = nw / r;
    return nf < 2 ? Q(2.0) : nf;
  };
  const WallZone tries = bare(z);
  const Q r_tries = bare(r_arm), Asv1 = bare(s.Asv1), den_tries = bare(den);
  const Q rho_v1 = bare(s.rho_v1);
  const double nw = count_legs(
      1,
      [&](double n) {
        return provided(corner_legs(tries, n, nf_during(n, r_tries)), Asv1, den_tries) <= rho_v1;
      },
      [&](double n) { return provided(corner_legs(z, n, nf_during(n, r_arm)), s.Asv1, den); },
      {"n_w", s.rho_v1, true});
  const Q n_w = sh.let(
      "n_w", Q(nw),
      {.unit = "肢", .note = "墙肢第一段沿墙长方向的箍筋肢数", .source = &program::kLegCount});
  const Q n_f = sh.let("n_f", max(Q(2), whole(0.99 + n_w / r_arm)),
                       {.unit = "肢",
                        .note = "翼缘第一段箍筋肢数：按伸出长度之比，不少于 2",
                        .source = &program::kLegCount});
  const double nf = n_f.v();
  write("Text3",
        "翼缘bf段箍筋肢数=" + shown("Text3", nf) + "  " + "bw段箍筋肢数=" + shown("Text3", nw));
  sketch_.nw = nw;
  sketch_.nf = nf;
  const Q need1 = percent("ρ_v1,规", 100 * s.rho_v1, "加强区规范计算体积配箍率");
  write("Text12", need1);
  const Q got1 = percent("ρ_v1,实", 100 * provided(corner_legs(z, n_w, n_f), s.Asv1, den),
                         "加强区实配体积配箍率");
  write("Text13", got1);
  ratio_check(got1, need1, "第一段");

  const Q xf =
      sh.let("x_f", z.lc - z.l1f - in.dv,
             {.unit = "mm", .note = "翼缘第一段以外的长度", .source = &program::kWallCores});
  const Q xw =
      sh.let("x_w", z.lc - z.l1 - in.dv,
             {.unit = "mm", .note = "墙肢第一段以外的长度", .source = &program::kWallCores});
  show_added(in, s, z, {xf, xw}, {"翼缘bf段箍筋肢数=", "bw段箍筋肢数="});
  show_flanged_bars(in, in.bw * (z.l1 - in.bf) + in.bf * z.l1f);
  return true;
}

// The flanged ends' added legs: over xf on each side of the flange and xw
// along the web; a count that is not positive (for the web: negative) is 0.
void Form_ysgj::show_added(const WallInputs& in, const Stirrups& s, const WallZone& z, Lengths x,
                           Words words) {
  const Q nfa = added(in, s, z.bfcor, x.flange, "Text8", "n_fa", true);
  const Q nwa = added(in, s, z.bcor, x.web, "Text1", "n_wa", false);
  write("Text7", words.flange + shown("Text7", nfa) + "  " + words.web + shown("Text7", nwa));
  sketch_.nfa = nfa.v();
  sketch_.nwa = nwa.v();
}

// The flanged ends' least bars over the area Acol, the ratio cut to hundredths.
void Form_ysgj::show_flanged_bars(const WallInputs& in, const Q& area) {
  Sheet& sh = sheet();
  const Q Acol =
      sh.let("A_col", area, {.unit = "mm²", .note = "暗柱第一段面积", .source = &kArithmetic});
  in_range(Acol, {"Text1", "Text8"}, "暗柱面积");
  const Q rho_l = least_bars_ratio(in);
  const Q nbar = bar_count(rho_l * Acol, in.dl);
  show_bars(nbar.v(), shown("Text18", nbar));
  review_least_bars(sh, in.grade, nbar, in.dl);
  write(
      "Text19",
      sh.let("ρ_l", whole(10000 * nbar * 0.785 * square(in.dl) / Acol) / 100,
             {.unit = "%", .note = "第一段纵向钢筋配筋率，截取两位小数", .source = &kArithmetic}));
}

// The end column is detailed as a column: no legs, ratios or bars.
bool Form_ysgj::end_column(const WallInputs& in, const WallZone& z) {
  if (!sheet().check(in.bc >= 2 * in.bw,
                     {.note = "端柱沿墙肢方向的尺寸", .source = &program::kEndColumn}))
    return notice(kColumnTooSmall);
  check_sizes(z, in.type);
  write("Text3", "端柱按柱构造要求");
  show_bars(0, "");
  write("Text19", "");
  return true;
}

void Form_ysgj::show_lengths(const WallInputs& in, const WallZone& z) {
  const std::string type = "(" + text_of("cmb_qnx") + ")";
  const bool flanged = in.type == WallEnd::Tee || in.type == WallEnd::Corner;
  write("Text5", z.l1);
  write("Text6", z.lc);
  write("Text10", shown("Text10", z.l1f) + type);
  write("Text14", (flanged ? shown("Text14", z.lcf) : std::string()) + type);
  sketch_.type = in.type;
  sketch_.bw = in.bw.v();
  sketch_.bf = in.bf.v();
  sketch_.bc = in.bc.v();
  sketch_.dv = in.dv.v();
  sketch_.l1 = z.l1.v();
  sketch_.lc = z.lc.v();
  sketch_.l1f = z.l1f.v();
  sketch_.lcf = z.lcf.v();
  sketch_.drawn = true;
}

// A count a search settled on, made even as the window makes it.
Q Form_ysgj::even(double n, const char* symbol) {
  Sheet& sh = sheet();
  const Q found = sh.let(std::string(symbol) + ",计", Q(n),
                         {.unit = "肢", .note = "搜索所得肢数", .source = &program::kLegCount});
  const LineDetails details = {.unit = "肢", .note = "取偶数", .source = &program::kLegCount};
  if (sh.branch(found / 2 != whole(found / 2))) return sh.let(symbol, found + 1, details);
  return sh.let(symbol, found, details);
}

// A ratio in percent: the code's requirement, or what the legs provide by
// the code's measure.
Q Form_ysgj::percent(const char* symbol, const Q& value, const char* field) {
  const bool provided = std::string_view(symbol).ends_with(",实");
  return sheet().let(symbol, value,
                     {.unit = "%",
                      .note = field,
                      .source = provided ? &gb50010_2002::kVolumetricRatio : &kArithmetic});
}

void Form_ysgj::ratio_check(const Q& provided, const Q& required, const char* segment) {
  if (!sheet().recording()) return;
  const std::string note = std::string(segment) + "实配体积配箍率不小于规范计算值";
  sheet().check(provided >= required,
                {.note = note, .source = &gb50010_2002::kVolumetricRatio, .review = true});
}

// The first segment's least longitudinal ratio of the seismic grade.
Q Form_ysgj::least_bars_ratio(const WallInputs& in) {
  Sheet& sh = sheet();
  const std::string note = sh.recording() ? "第一段最小纵向配筋率：" + in.chosen_grade : "";
  return sh.given("ρ_l,min", gb50011_2001::kLongitudinalRatio, in.grade, {.note = note});
}

// ---- checks and searches ------------------------------------------------------

// Stirrups cannot stand closer than their own diameter; nearer, the provided
// ratio grows past any meaning (a spacing of 1e-9 mm gave 1.3·10¹¹ %).
void Form_ysgj::check_stirrups(const WallInputs& in) {
  if (in.sv >= in.dv) return;
  stop("Text11", "箍筋间距 s = " + zh::text(in.sv.v()) +
                     " mm 小于箍筋直径 dv = " + zh::text(in.dv.v()) + " mm，请加大“" +
                     label_of("Text11") + "”或减小“" + label_of("Text2") + "”。");
}

// A search that never ends: the spacing and the diameter are what to change,
// and an input read far outside the ordinary (a wall 10⁷ m thick) is named too.
std::string Form_ysgj::endless() const {
  std::vector<std::string_view> others = Form::read_inputs();
  std::erase_if(others, [](std::string_view n) { return n == "Text11" || n == "Text2"; });
  const std::vector<Extreme> far = blamed(others);
  if (far.empty() || far.front().score < 1) return kEndless;
  return std::string(kEndless) + "（" + said_extreme(far) + "）";
}

// A negative flange passed the window's own notice and meets the core checks.
void Form_ysgj::check_flanged(const WallInputs& in, const WallZone& z) {
  check_stirrups(in);
  check_sizes(z, in.type);
  check_core(z.bcor, "Text1", kThinWall);
  check_core(z.bfcor, "Text8", kThinFlange);
  if (in.type == WallEnd::Corner) check_core(z.l1cor, "Text1", kNoCore);
  check_core(z.lfcor, "Text1", kNoCore);
  in_range(z.Acor, {"Text1", "Text8", "Text2"}, "暗柱箍筋核心面积 Acor");
  check_core(z.Acor, "Text1", kNoCore);
}

void Form_ysgj::check_core(const Q& value, std::string_view cause, const char* notice) {
  if (!(value.v() > 0)) refuse(cause, notice);
}

// The lengths a huge thickness or wall length can carry past the double range.
void Form_ysgj::check_sizes(const WallZone& z, WallEnd type) {
  in_range(z.lc, {"Text1", "Text4", "Text8", "Text9"}, "暗柱长度 lc");
  if (type == WallEnd::Tee || type == WallEnd::Corner) {
    in_range(z.l1f, {"Text1", "Text8"}, "翼缘第一段暗柱长度");
    in_range(z.lcf, {"Text1", "Text8", "Text4"}, "翼缘暗柱长度");
  }
}

template <typename ShortOf, typename Ratio>
double Form_ysgj::count_legs(double from, ShortOf short_of, Ratio ratio, const Search& search) {
  double n = from;
  while (short_of(n)) {
    if (n >= kLegLimit) {
      if (sheet().recording()) tried(search, from, n, ratio(n), false);
      refuse("Text11", endless());
    }
    n += 1;
  }
  if (sheet().recording()) {
    if (n > from) tried(search, from, n - 1, ratio(n - 1), false);
    tried(search, from, n, ratio(n), true);
  }
  return n;
}

// "ρ_v(n_L=4)": the ratio `n` legs provide, short of the requirement or the
// first to pass it; the comparison with the requirement is the condition of
// what follows (the next try, or the count the search settles on).
void Form_ysgj::tried(const Search& search, double from, double n, const Q& ratio, bool passes) {
  Sheet& sh = sheet();
  const std::string at = std::string("ρ_v(") + search.count + "=" + zh::text(n) + ")";
  const std::string note = passes ? "满足要求的最少肢数：自 " + zh::text(from) +
                                        " 肢起逐一增加，至多 " + zh::text(kLegLimit) + " 肢"
                                  : std::string("肢数不足");
  const Q r = sh.let(at, ratio, {.note = note, .source = &gb50010_2002::kVolumetricRatio});
  sh.branch(search.at_most ? r <= search.required : r < search.required);
}

Q Form_ysgj::provided(const Q& legs, const Q& Asv1, const Q& denominator) const {
  const Q volume = legs * Asv1;
  in_range(volume, {"Text1", "Text8", "Text4", "Text2"}, "箍筋体积");
  const Q ratio = volume / denominator;
  // Shown in percent and cut to hundredths, so 10^4 times it must stay in range;
  // with a finite volume only a spacing near zero gets there.
  if (!std::isfinite(ratio.v() * 1e4)) too_small("Text11", "体积配箍率");
  return ratio;
}

Q Form_ysgj::added(const WallInputs& in, const Stirrups& s, const Q& core, const Q& x,
                   std::string_view cause, const char* count, bool zero_is_none) {
  Sheet& sh = sheet();
  const bool told = sh.recording();
  const LineDetails details = {
      .unit = "肢", .note = "第一段以外另加的箍筋肢数", .source = &program::kLegCount};
  if (sh.branch(x <= 0)) return sh.let(count, Q(0), details);
  nonzero(s.Asv1 * x, "Text2", "箍筋面积与另加长度之积");
  const Q n = added_legs(in.sv, core, x, s.rho_v2, s.Asv1);
  in_range(n, {"Text11", cause}, "另加箍筋肢数");
  if (zero_is_none ? n <= 0 : n < 0) {
    if (!told) return Q(0);
    const Q computed = sh.let(std::string(count) + ",计", n, details);
    sh.branch(zero_is_none ? computed <= 0 : computed < 0);
    return sh.let(count, Q(0), details);
  }
  return sh.let(count, n, details);
}

Q Form_ysgj::bar_count(const Q& area_times_rho, const Q& dl) {
  in_range(area_times_rho, {"Text1", "Text8"}, "暗柱面积");
  const Q bar = 0.785 * square(dl);
  nonzero(bar, "Text17", "纵筋面积 0.785*dl^2");
  const Q n = sheet().let("n_纵", whole(1 + area_times_rho / bar),
                          {.unit = "根",
                           .note = "第一段最少纵向钢筋根数：整数部分加一",
                           .source = &program::kBarCount});
  if (!std::isfinite(n.v())) too_small("Text17", "纵向钢筋数");
  return n;
}

// ---- notices and refusals ------------------------------------------------------

// The window's own notices end the press there: not an error, but the lengths
// and bars shown stay from the last press and are out of date.
bool Form_ysgj::notice(const char* text) {
  message(text, maker::kTitle);
  ends_unfinished();
  return false;
}

// A refusal stands for a leg search that would never end or a spacing or core
// of zero to divide by: the press stops on the input to change, as every
// guard does, after a notice in the style of the window's own.

void Form_ysgj::refuse(std::string_view cause, const std::string& text) {
  clear_legs();
  message(text, maker::kTitle);
  // Not a guard's stop, which would empty every result it had not reached:
  // as after the window's own notices, the lengths and bars of the last press
  // stay (out of date) and only the leg results are emptied.
  throw StopAction({std::string(cause), text_of(cause), text, Stop::Cause::Read});
}

void Form_ysgj::clear_legs() {
  for (const char* name : kLegFields) write(name, "");
  sketch_.nw = sketch_.nf = sketch_.nwa = sketch_.nfa = -1;
}

void Form_ysgj::show_bars(double n, std::string text) {
  write("Text18", text);
  sketch_.bars = n;
  sketch_.bars_text = std::move(text);
}

}  // namespace zh

#include "wall/form_ysgj.hpp"

#include <cmath>

#include "core/maker.hpp"
#include "core/numeric.hpp"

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
    "注意!!!：箍筋肢数增至1000000仍达不到规范体积配箍率,请减小箍筋间距或加大箍筋直径后输入";

// A search that has counted this many legs without meeting its test is refused.
constexpr double kLegLimit = 1e6;

// The fields every press empties before the wall type's steps.
constexpr const char* kLegFields[] = {"Text3", "Text7", "Text12", "Text13", "Text15", "Text16"};

bool odd(double n) {
  return std::fmod(n, 2) != 0;
}

}  // namespace

Form_ysgj::Form_ysgj() : Form(kName, "剪力墙约束边缘构件配箍计算") {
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
  const auto mm = [](Domain d, bool beside = false) {
    return ControlOptions{
        .unit = "mm", .centred = true, .same_row = beside, .domain = read_leniently(std::move(d))};
  };
  text("Text1", "墙厚(bw)：", "400", mm(positive("mm")));
  text("Text4", "墙长度(hw)：", "2000", mm(positive("mm"), true));
  list("cmb_kzdj", "抗震等级", "二级", {"一级(9度)", "一级(8度)", "二级"});
  list("cmb_qwz", "墙体所在位置：", "底部加强区", {}, {.disabled = true, .same_row = true});
  list("cmb_qnx", "墙体类型：", "--字型", {"--字型", "T型", "L型", "带端柱"});
  text("Text2", "箍筋直径：", "12", mm(positive("mm")));
  text("Text11", "箍筋间距：", "150", mm(positive("mm"), true));
  label("note_grade", "(当输入钢筋面积大于或等于12时,程序自动按II级钢计算)");
  list("Cmb_Hnt", "砼强度等级：", "C40",
       {"C10", "C15", "C20", "C25", "C30", "C35", "C40", "C45", "C50"});
  // No flange and no end column: 0.
  text("Text8", "翼墙厚(bf)：", "0", mm(not_negative("mm"), true));
  text("Text9", "端柱沿墙肢方向(bc)：", "0", mm(not_negative("mm")));
  text("Text17", "暗柱第一段纵筋直径", "20", mm(positive("mm"), true));
}

void Form_ysgj::declare_results() {
  frame("Frame3", "结果输出", {.column = 1});
  button("Command1", "计 算", [this] { calculate(); }, {.calculates = true});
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
  const WallZone z = wall_zone(in);
  const Stirrups s = stirrups(in);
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
  in.fc = concrete_fc(index("Cmb_Hnt"));
  in.type = wall_end(index("cmb_qnx"));
  in.seismic = seismic_row(index("cmb_kzdj"));
  in.bw = lenient("Text1");
  in.bf = lenient("Text8");
  in.hw = lenient("Text4");
  in.dl = lenient("Text17");
  in.dv = lenient("Text2");
  in.bc = lenient("Text9");
  in.sv = lenient("Text11");
  return in;
}

void Form_ysgj::rectangular(const WallInputs& in, const WallZone& z, const Stirrups& s) {
  check_stirrups(in);
  check_sizes(z, in.type);
  check_core(z.bcor, "Text1", kThinWall);
  check_core(z.l1cor, "Text1", kNoCore);
  check_core(z.l2cor, "Text2", kShortSecond);
  in_range(z.Acor, {"Text1", "Text2"}, "暗柱箍筋核心面积 Acor ");
  // Two legs across the wall; the legs along it count up and end even.
  const double nb = 2;
  const double first = in.sv * z.Acor;
  double nL = count_legs(
      1, [&](double n) { return provided(rectangular_legs(z, n), s.Asv1, first) <= s.rho_v1; });
  if (odd(nL)) nL += 1;
  write("Text3",
        "L方向箍筋肢数=" + shown("Text3", nL) + "  " + "bw段箍筋肢数=" + shown("Text3", nb));
  sketch_.nw = nL;
  write("Text12", 100 * s.rho_v1);
  write("Text13", 100 * provided(rectangular_legs(z, nL), s.Asv1, first));

  const double second = in.sv * z.bcor * z.l2cor;
  double nsec = count_legs(1, [&](double n) {
    return provided(rectangular_second_legs(z, n), s.Asv1, second) <= s.rho_v2;
  });
  if (nsec < 2) nsec = 2;
  // The legs shown, and the ratio they give, are one fewer than the count.
  write("Text7", "Lc段另加箍拉筋肢数=" + shown("Text7", nsec - 1) + "  " +
                     "bw段箍筋肢数=" + shown("Text7", nb));
  sketch_.nwa = nsec - 1;
  write("Text16", 100 * s.rho_v2);
  write("Text15", 100 * rectangular_second_legs(z, nsec - 1) * s.Asv1 / second);

  const double nbar = bar_count(in.seismic.rho_l_min * z.l1 * in.bw, in.dl);
  show_bars(nbar, shown("Text18", nbar) + "D" + shown("Text18", in.dl));
  write("Text19", 100 * nbar * 0.785 * (in.dl * in.dl) / (in.bw * z.l1));
}

bool Form_ysgj::tee(const WallInputs& in, const WallZone& z, const Stirrups& s) {
  // A negative flange passes: only a missing one ends the press here.
  if (in.bf == 0) return notice(kNoFlange);
  check_flanged(in, z);
  const double den = in.sv * z.Acor;
  // This search stops as soon as the ratio reaches the requirement.
  double nf = count_legs(
      2, [&](double n) { return provided(tee_legs(z, in.bf, n), s.Asv1, den) < s.rho_v1; });
  if (odd(nf)) nf += 1;
  write("Text3", "翼缘bf段另加箍筋肢数=" + shown("Text3", nf) + " " + "bw段箍筋肢数=1");
  sketch_.nf = nf;
  write("Text12", whole(10000 * s.rho_v1) / 100);
  write("Text13", whole(10000 * provided(tee_legs(z, in.bf, nf), s.Asv1, den)) / 100);

  // Beyond the first segment: each side of the flange, and the web.
  const double xf = (z.lcf - 2 * in.dv - z.l1f) / 2;
  const double xw = z.lc - z.l1 - 2 * in.dv;
  show_added(in, s, z, {xf, xw}, {"翼缘区另加肢数=", "bw段另加肢数="});
  write("Text16", 100 * s.rho_v2);
  write("Text15", "");
  show_flanged_bars(in, 300 * in.bw + in.bf * z.l1f);
  return true;
}

bool Form_ysgj::corner(const WallInputs& in, const WallZone& z, const Stirrups& s) {
  if (in.bf == 0) return notice(kNoFlange);
  check_flanged(in, z);
  // The web's arm over the flange's: the flange legs follow the web legs.
  const double flange_arm = z.l1f - in.bw;
  nonzero(flange_arm, "Text1", "翼缘伸出长度 l1f-bw ");
  const double r_arm = (z.l1 - in.bf) / flange_arm;
  const double den = in.sv * z.Acor;
  // The first test is made with one flange leg; after it the flange count
  // is a fraction of the web count, at least 2.
  const auto nf_during = [&](double nw) {
    if (nw == 1) return 1.0;
    const double nf = nw / r_arm;
    return nf < 2 ? 2.0 : nf;
  };
  const double nw = count_legs(1, [&](double n) {
    return provided(corner_legs(z, n, nf_during(n)), s.Asv1, den) <= s.rho_v1;
  });
  double nf = whole(0.99 + nw / r_arm);
  if (nf < 2) nf = 2;
  write("Text3",
        "翼缘bf段箍筋肢数=" + shown("Text3", nf) + "  " + "bw段箍筋肢数=" + shown("Text3", nw));
  sketch_.nw = nw;
  sketch_.nf = nf;
  write("Text12", 100 * s.rho_v1);
  write("Text13", 100 * provided(corner_legs(z, nw, nf), s.Asv1, den));

  const double xf = z.lc - z.l1f - in.dv;
  const double xw = z.lc - z.l1 - in.dv;
  show_added(in, s, z, {xf, xw}, {"翼缘bf段箍筋肢数=", "bw段箍筋肢数="});
  show_flanged_bars(in, in.bw * (z.l1 - in.bf) + in.bf * z.l1f);
  return true;
}

// The flanged ends' added legs: over xf on each side of the flange and xw
// along the web; a count that is not positive (for the web: negative) is 0.
void Form_ysgj::show_added(const WallInputs& in, const Stirrups& s, const WallZone& z, Lengths x,
                           Words words) {
  double nfa = added(in, s, z.bfcor, x.flange, "Text8");
  if (nfa <= 0) nfa = 0;
  double nwa = added(in, s, z.bcor, x.web, "Text1");
  if (nwa < 0) nwa = 0;
  write("Text7", words.flange + shown("Text7", nfa) + "  " + words.web + shown("Text7", nwa));
  sketch_.nfa = nfa;
  sketch_.nwa = nwa;
}

// The flanged ends' least bars over the area Acol, the ratio cut to hundredths.
void Form_ysgj::show_flanged_bars(const WallInputs& in, double Acol) {
  in_range(Acol, {"Text1", "Text8"}, "暗柱面积 ");
  const double nbar = bar_count(in.seismic.rho_l_min * Acol, in.dl);
  show_bars(nbar, shown("Text18", nbar));
  write("Text19", whole(10000 * nbar * 0.785 * (in.dl * in.dl) / Acol) / 100);
}

// The end column is detailed as a column: no legs, ratios or bars.
bool Form_ysgj::end_column(const WallInputs& in, const WallZone& z) {
  if (in.bc < 2 * in.bw) return notice(kColumnTooSmall);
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
  sketch_.bw = in.bw;
  sketch_.bf = in.bf;
  sketch_.bc = in.bc;
  sketch_.dv = in.dv;
  sketch_.l1 = z.l1;
  sketch_.lc = z.lc;
  sketch_.l1f = z.l1f;
  sketch_.lcf = z.lcf;
  sketch_.drawn = true;
}

// ---- checks and searches ------------------------------------------------------

// Stirrups cannot stand closer than their own diameter; nearer, the provided
// ratio grows past any meaning (a spacing of 1e-9 mm gave 1.3·10¹¹ %).
void Form_ysgj::check_stirrups(const WallInputs& in) {
  if (in.sv >= in.dv) return;
  stop("Text11", "箍筋间距 s = " + zh::text(in.sv) + " mm 小于箍筋直径 dv = " + zh::text(in.dv) +
                     " mm，请加大“" + label_of("Text11") + "”。");
}

// A negative flange passed the window's own notice and meets the core checks.
void Form_ysgj::check_flanged(const WallInputs& in, const WallZone& z) {
  check_stirrups(in);
  check_sizes(z, in.type);
  check_core(z.bcor, "Text1", kThinWall);
  check_core(z.bfcor, "Text8", kThinFlange);
  if (in.type == WallEnd::Corner) check_core(z.l1cor, "Text1", kNoCore);
  check_core(z.lfcor, "Text1", kNoCore);
  in_range(z.Acor, {"Text1", "Text8", "Text2"}, "暗柱箍筋核心面积 Acor ");
  check_core(z.Acor, "Text1", kNoCore);
}

void Form_ysgj::check_core(double value, std::string_view cause, const char* notice) {
  if (!(value > 0)) refuse(cause, notice);
}

// The lengths a huge thickness or wall length can carry past the double range.
void Form_ysgj::check_sizes(const WallZone& z, WallEnd type) {
  in_range(z.lc, {"Text1", "Text4", "Text8", "Text9"}, "暗柱长度 lc ");
  if (type == WallEnd::Tee || type == WallEnd::Corner) {
    in_range(z.l1f, {"Text1", "Text8"}, "翼缘第一段暗柱长度 ");
    in_range(z.lcf, {"Text1", "Text8", "Text4"}, "翼缘暗柱长度 ");
  }
}

template <typename ShortOf>
double Form_ysgj::count_legs(double from, ShortOf short_of) {
  double n = from;
  while (short_of(n)) {
    if (n >= kLegLimit) refuse("Text11", kEndless);
    n += 1;
  }
  return n;
}

double Form_ysgj::provided(double legs, double Asv1, double denominator) const {
  const double volume = legs * Asv1;
  in_range(volume, {"Text1", "Text8", "Text4", "Text2"}, "箍筋体积 ");
  const double ratio = volume / denominator;
  // Shown in percent and cut to hundredths, so 10^4 times it must stay in range;
  // with a finite volume only a spacing near zero gets there.
  if (!std::isfinite(ratio * 1e4)) too_small("Text11", "体积配箍率");
  return ratio;
}

double Form_ysgj::added(const WallInputs& in, const Stirrups& s, double core, double x,
                        std::string_view cause) {
  if (x <= 0) return 0;
  nonzero(s.Asv1 * x, "Text2", "箍筋面积与另加长度之积 ");
  const double n = added_legs(in.sv, core, x, s.rho_v2, s.Asv1);
  in_range(n, {"Text11", cause}, "另加箍筋肢数 ");
  return n;
}

double Form_ysgj::bar_count(double area_times_rho, double dl) {
  in_range(area_times_rho, {"Text1", "Text8"}, "暗柱面积 ");
  const double bar = 0.785 * (dl * dl);
  nonzero(bar, "Text17", "纵筋面积 0.785*dl^2 ");
  const double n = whole(1 + area_times_rho / bar);
  if (!std::isfinite(n)) too_small("Text17", "纵向钢筋数");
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

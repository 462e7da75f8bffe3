/*
 * Supplies the shared input rows, the switch between code editions and the cracked-section
 * calculation for windows that check concrete members in service. A derived window builds its
 * fields from the row helpers; a press then calls depth_left before relying on h0 and hands a
 * TensionSide to cracked_section. The Ate, σs, ρte and ψ returned there feed the window's
 * stiffness step. The edition picked decides which code's formulas run, and input that would make
 * a divisor zero is blamed on a field before the division.
 */
#include "service/service_form.hpp"

#include <cmath>

#include "codes/gb_t50010_2010.hpp"
#include "codes/gbj10_89.hpp"
#include "codes/program_editions.hpp"
#include "core/numeric.hpp"

namespace zh {
namespace {

// Ate is zero when the tension flange cancels half the web (a flange
// narrower than the web is the odd one), or else when the web has no area.
const char* tension_area_cause(const TensionSide& s) {
  // With b = 250, h = 400, bf = 0 and hf = 200 the flange term is -50000, which cancels the half
  // web 250·400/2, and bf < b puts the blame on the width. A zero term leaves only the web to
  // blame.
  if ((s.bf.v() - s.b.v()) * s.hf.v() != 0) return s.bf < s.b ? "txt_bfl" : "txt_hfl";
  return s.b.v() == 0 ? "txt_b" : "txt_h";
}

// The lists of code editions of these windows.
const char* const kEditions[] = {"原规范(GBJ10-89)", "现行规范(GB/T 50010-2010)"};

// List items come from the table's own row names, so a picked text is also a key that table_value
// can look up.
std::vector<std::string> grades_of(const GradeColumn& column) {
  std::vector<std::string> grades;
  for (std::size_t i = 0; i < column.size; ++i) grades.emplace_back(column.rows[i].name);
  return grades;
}

}  // namespace

ServiceForm::ServiceForm(std::string name, std::string caption, std::string title)
    : Form(std::move(name), std::move(caption), std::move(title)) {
  // The parameter caption has already been moved from, so the text is read back through the base
  // class; this-> is needed because the parameter hides the method.
  label("title", this->caption(), {.centred = true, .bold = true});
  frame("Frame1", "输入条件(除注明外,单位均为mm)");
}

void ServiceForm::web_row(std::string heading, std::string b, std::string h) {
  label("heading_section", std::move(heading));
  text("txt_b", "宽(b)", std::move(b), field(positive("mm").usually(usual::kSection), true, "b"));
  text("txt_h", "高(h)", std::move(h), field(positive("mm").usually(usual::kSection), true, "h"));
}

void ServiceForm::tension_flange_row(std::string heading) {
  label("heading_i", std::move(heading));
  // 0 and 0 for no flange.
  text("txt_hfl", "受拉区翼缘厚(hf)", "0",
       field(not_negative("mm").usually(usual::kSection), true, "h_f"));
  text("txt_bfl", "受拉区翼缘宽(bf)", "0",
       field(not_negative("mm").usually(usual::kSection), true, "b_f"));
}

// The order of the items matters: edition() == 1 stands for the second one, the code in force.
void ServiceForm::edition_list(Handler on_change) {
  list(kEditionList, "规范版本", kEditions[0], {kEditions[0], kEditions[1]},
       {.same_row = true, .chars = 24})
      .on_change = std::move(on_change);
}

void ServiceForm::current_concrete() {
  list("cmb_concrete", "砼强度：", "C20", grades_of(gb_t50010_2010::kFtk),
       {.hidden = true, .same_row = true, .in_place_of = "Cmb_Hnt"});
}

void ServiceForm::show_edition_of_section(std::initializer_list<std::string_view> own,
                                          std::initializer_list<std::string_view> current) {
  show_edition(own, current);
  relabel("txt_ms", edition() == 1);
  carry_grade("Cmb_Hnt", "cmb_concrete");
  // The steel grades are named differently in the two lists (II级 against HRB400), so this pair
  // takes a mapping table, while the concrete pair goes without.
  carry_grade("cmb_sl", "cmb_bar", program::now::kBarsNow);
}

Q ServiceForm::current_ftk() {
  return table_value("f_tk", gb_t50010_2010::kFtk, "cmb_concrete", {.unit = "N/mm²"});
}

Q ServiceForm::current_Es() {
  return table_value("E_s", gb_t50010_2010::kEs, "cmb_bar", {.unit = "N/mm²"});
}

void ServiceForm::bars_row(Bars bars, std::string d, std::string n, bool unused) {
  const bool tension = bars == Bars::Tension;
  // The rows' captions are alike; sentences and readers say which bars.
  const std::string which = tension ? "受拉钢筋" : "受压钢筋";
  // Tension bars must be there; compression bars may be none.
  ControlOptions diameter =
      field((tension ? positive("mm") : not_negative("mm")).usually(usual::kBarDiameter), true,
            tension ? "d" : "d'");
  ControlOptions bars_count =
      field(count(tension ? 1 : 0, "根", usual::kBars), true, tension ? "n" : "n'");
  diameter.disabled = bars_count.disabled = unused;
  diameter.called = which + "直径";
  bars_count.called = which + "条数";
  label(tension ? "heading_tension" : "heading_compression", tension ? "受拉钢筋：" : "受压钢筋：",
        {.disabled = unused});
  list(tension ? "cmb_sl" : "cmb_sy", "级别", "II级", {"I级", "II级"},
       {.called = which + "级别", .disabled = unused, .same_row = true});
  // Only the tension row gets a list of current grades, since the compression bars' grade plays no
  // part in the current rules.
  if (tension)
    list("cmb_bar", "级别", "HRB400", grades_of(gb_t50010_2010::kEs),
         {.called = which + "级别", .hidden = true, .same_row = true, .in_place_of = "cmb_sl"});
  text(tension ? "txt_dl" : "txt_dy", "直径", std::move(d), diameter);
  text(tension ? "txt_nl" : "txt_ny", "条数", std::move(n), bars_count);
}

// Both the height and what sets the centroid share the blame; a centroid past
// the range of numbers (a cover past the single range) is said to be too large.
void ServiceForm::depth_left(double h, double a, std::string_view what,
                             std::string_view a_cause) const {
  // Equality stops too: h = 35 with a = 35 leaves no depth. An infinite a also fails the test and
  // reaches the message.
  if (h - a > 0) return;
  const std::string depth = std::isfinite(a) ? " " + zh::text(a) + " mm" : "（过大）";
  stop(blamed({"txt_h", a_cause}).front().name,
       "截面高 h = " + zh::text(h) + " mm 不大于" + std::string(what) + depth +
           "，有效高度 h0 不为正，请加大“" + label_of("txt_h") + "”或减小“" + label_of(a_cause) +
           "”。");
}

// The area is 0.785·n·d², so a zero comes from the count or the diameter; the count is looked at
// first.
const char* ServiceForm::bars_cause() const {
  return lenient("txt_nl") == 0 ? "txt_nl" : "txt_dl";
}

CrackedSection ServiceForm::cracked_section(const TensionSide& s, std::string_view moment_cause) {
  Sheet& sh = sheet();
  // A tension flange thicker than the whole section is no I section.
  if (s.hf > s.h)
    stop("txt_hfl", "受拉区翼缘厚 hf = " + zh::text(s.hf.v()) +
                        " mm 大于截面高 h = " + zh::text(s.h.v()) + " mm，请减小“" +
                        label_of("txt_hfl") + "”或加大“" + label_of("txt_h") + "”。");
  const bool now = edition() == 1;
  CrackedSection c;
  c.Ate = now ? gb_t50010_2010::effective_tension_area(sh, s.b, s.h, s.bf, s.hf)
              : gbj10_89::effective_tension_area(sh, s.b, s.h, s.bf, s.hf);
  // For h0 = 365 and three 20 mm bars (As = 942) this is about 299132. It divides the moment in
  // σs, so the range and zero checks must come first: missing bars are blamed before the depth.
  const Q lever = gbj10_89::lever_area(s.h0, s.As);
  in_range(lever, {"txt_h", "txt_nl", "txt_dl"}, "0.87·h0·As");
  if (s.As.v() == 0) nonzero(lever, bars_cause(), "受拉钢筋面积 As");
  nonzero(lever, "txt_h", "有效高度 h0");
  c.sigma_s =
      now ? gb_t50010_2010::steel_stress(sh, s.Ms, lever) : gbj10_89::steel_stress(sh, s.Ms, lever);
  in_range(c.Ate, {"txt_b", "txt_h", "txt_bfl", "txt_hfl"}, "受拉有效面积 Ate");
  nonzero(c.Ate, tension_area_cause(s), "受拉有效面积 Ate");
  c.rho_te = now ? gb_t50010_2010::tension_ratio(sh, s.As, c.Ate)
                 : gbj10_89::tension_ratio(sh, s.As, c.Ate);
  // ψ divides by this product. As and Ate have been found nonzero by now, so a zero points to the
  // moment, and the caller names the field that sets it.
  nonzero(c.rho_te * c.sigma_s, moment_cause, "钢筋应力 σs");
  c.psi = now ? gb_t50010_2010::psi(sh, s.ftk, c.rho_te, c.sigma_s)
              : gbj10_89::psi(sh, s.ftk, c.rho_te, c.sigma_s);
  return c;
}

}  // namespace zh

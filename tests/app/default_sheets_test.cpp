// Every window's sheet of its default case, as a checker reads it first: it
// is titled with the calculator's name as the launcher shows it, every
// result that is a number says its unit, and the conclusion names the check
// that governs and the member's verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "../support/day.hpp"
#include "core/numeric.hpp"
#include "core/sheet_forms.hpp"
#include "support/sheet_json_tree.hpp"
#include "windows/pictures.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

// A press of every calculation the window shows, in reading order.
std::unique_ptr<Form> pressed(const WindowEntry& entry) {
  std::unique_ptr<Form> form = entry.make();
  form->record_sheet(true);
  form->open(test::kDay);
  for (const Control& c : form->controls())
    if (c.kind == Kind::Button && c.options.calculates && c.enabled && c.visible)
      form->click(c.name);
  return form;
}

SheetDocument default_sheet(const WindowEntry& entry) {
  return pressed(entry)->sheet_document();
}

// A result that is a number, or a pair of numbers ("1570/785").
bool numeric(const std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return strict(text).has_value();
  return strict(text.substr(0, slash)) && strict(text.substr(slash + 1));
}

TEST(DefaultSheets, EachConcludesWithTheCheckThatGovernsAndItsVerdict) {
  using Verdict = Conclusion::Verdict;
  const struct {
    const char* window;
    const char* governing;
    Verdict verdict;
  } cases[] = {
      // The bottom layer holds 4 bars d apart: 23.3 mm, below the code's 25 mm.
      {"Form_zjpl", "s_底 ≥ s_min,底", Verdict::not_met},
      {"Form_gjpl", "s_底 ≥ s_min,底", Verdict::not_met},
      // One side bar for a web of 465 mm: 232.5 mm apart, the code asks 200.
      {"Form_yj", "s_腰 ≤ s_腰,max", Verdict::not_met},
      {"Form_lpgl", "s_肢 ≤ s_肢,max", Verdict::met},
      {"Form_kkl", "β_V ≤ 0.25", Verdict::met},
      // l₀/138 against l₀/200.
      {"form_lt", "f ≤ f_lim", Verdict::not_met},
      {"Form_fjgj", "F_gj + F_dj ≥ F", Verdict::met},
      {"Form_zlgj", "s_布 > 0", Verdict::met},
      {"form_lmhz", "p_2 ≥ p_1", Verdict::met},
      {"Form_ysgj", "n_纵 ≥ n_min", Verdict::met},
      {"Form_jg", "l_a ≥ l_a,min", Verdict::not_met},
      {"Form_tyl", "R_1·R_2 ≥ 0", Verdict::met},
      // σ_sk = 501 N/mm² against f_y = 300.
      {"Form_nd", "σ_ss ≤ f_y", Verdict::not_met},
      {"Form_lf", "w_max ≤ [w]", Verdict::not_met},
  };
  ASSERT_EQ(std::size(cases), windows().size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    const SheetDocument d = default_sheet(*find_window(c.window));
    const Conclusion& k = d.conclusion;
    ASSERT_GE(k.governing, 0);
    EXPECT_EQ(k.items[k.governing].what, c.governing);
    EXPECT_EQ(k.verdict, c.verdict);
    EXPECT_EQ(k.items.size(), d.checks.size());
    const std::string text = sheet_text(d);
    const std::string verdict = c.verdict == Verdict::met ? "满足" : "【不满足】";
    EXPECT_NE(text.find("结论：" + verdict + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("　　结论：" + verdict + "\n"), std::string::npos) << "title block";
  }
}

TEST(DefaultSheets, EachIsTitledByTheLauncherAndEveryNumberSaysItsUnit) {
  // Ratios, which have none: l₀/f, its limit, the earth pressure coefficient.
  const std::set<std::string> dimensionless = {"form_lt.Text17", "Form_nd.Text2", "Form_nd.Text3",
                                               "Form_tyl.txt_Ka"};
  for (const WindowEntry& w : windows()) {
    SCOPED_TRACE(w.name);
    const SheetDocument d = default_sheet(w);
    EXPECT_EQ(sheet_title(d), w.title + " 计算书");
    const std::string text = sheet_text(d);
    if (w.title != d.caption) {
      EXPECT_TRUE(text.starts_with(w.title + " 计算书（窗口：" + d.caption + "）\n")) << text;
    }
    EXPECT_NE(text.find("计算程序：筑衡结构工具箱 2.0"), std::string::npos);
    for (const SheetResult& r : d.results) {
      if (!numeric(r.text) || dimensionless.count(w.name + "." + r.name)) continue;
      EXPECT_FALSE(r.unit.empty()) << r.name << " " << r.caption << "：" << r.text;
    }
  }
}

// The machine form is written as it goes: byte for byte what the JSON
// library's document tree dumped, in the file and in the page's script
// (where every "<" is an escape), pictures and all.
TEST(DefaultSheets, TheMachineFormIsTheJsonLibrarysByteForByte) {
  const Project project{"一号楼 <A&B>", "KL-1 \"东\"", "张三", "李四", "", "", "2003-07-16"};
  for (const WindowEntry& w : windows()) {
    SCOPED_TRACE(w.name);
    const SheetDocument d = sheet_document(*pressed(w), project);
    ASSERT_FALSE(d.pictures.empty() && w.name == "form_lt");
    const std::string tree = test::sheet_json_tree(d);
    EXPECT_EQ(sheet_json(d), tree);
    std::string script;
    for (const char c : tree) script += c == '<' ? std::string("\\u003c") : std::string(1, c);
    const std::string html = sheet_html(d);
    EXPECT_NE(html.find(">\n" + script + "</script>"), std::string::npos);
  }
}

}  // namespace
}  // namespace zh

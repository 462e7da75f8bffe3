// The four windows of two code editions: the sheet of the edition in force
// cites only the editions in force and checks as every sheet does, the
// edition is a step of a case like any other, and the difference sheet sets
// the member under both with the change and the clauses that make it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../support/day.hpp"
#include "core/case_file.hpp"
#include "core/edition_compare.hpp"
#include "core/step.hpp"
#include "support/sheet_check.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

using test::kDay;

std::vector<Step> steps_of(const std::vector<std::string>& texts) {
  std::vector<Step> steps;
  for (const std::string& t : texts) steps.push_back(parse_step(t));
  return steps;
}

std::function<std::unique_ptr<Form>()> maker(const char* window) {
  return [window] { return make_form(window); };
}

const struct Member {
  const char* window;
  std::vector<std::string> steps;
} kMembers[] = {
    {"Form_lf", {"Command1!"}},
    {"Form_lf", {"cmb_bar#0", "cmb_gjpl#1", "cmb_bhc=15", "Command1!"}},
    {"Form_lf", {"cmb_gj#0", "Command1!"}},
    {"Form_nd", {"Command1!"}},
    {"Form_nd", {"Option1!", "cmb_lzz#1", "cmb_use#0", "Command1!"}},
    {"Form_nd", {"txt_bfl=600", "txt_hfl=100", "txt_bf=600", "txt_hf=100", "Command1!"}},
    {"form_lmhz", {"Check3!", "Check1!", "Command1!"}},
    {"form_lmhz", {"cmb_use#27", "Check5!", "Command1!"}},
    {"form_lt", {"command1!"}},
    {"form_lt", {"cmb_building#3", "text10=12", "cmb_kkm#0", "command1!", "Text14=150"}},
    {"form_lt", {"text4=600", "command1!", "text11=120"}},
};

const std::set<std::string_view> kInForce = {"GB/T 50010-2010", "GB 55001-2021", "GB 55008-2021",
                                             "GB 50009-2012"};

void expect_in_force(const Origin& source, const std::string& what) {
  if (!source.edition) return;
  EXPECT_TRUE(kInForce.count(source.edition->code)) << what << " cites " << source.edition->code;
}

TEST(CurrentEditions, EverySheetIsHonestAndCitesOnlyTheEditionsInForce) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(std::string(m.window) + " " + m.steps.front());
    std::vector<std::string> steps = {"cmb_edition#1"};
    steps.insert(steps.end(), m.steps.begin(), m.steps.end());
    const std::unique_ptr<Form> form = make_form(m.window);
    form->record_sheet(true);
    test::run_steps(*form, steps, false);
    test::expect_honest_sheet(*form);
    const std::unique_ptr<Form> plain = make_form(m.window);
    test::run_steps(*plain, steps, false);
    test::expect_same_texts(*form, *plain);
    const SheetDocument d = form->sheet_document();
    ASSERT_FALSE(d.lines.empty());
    for (const SheetLine& l : d.lines) expect_in_force(l.source, l.symbol);
    for (const SheetCheck& c : d.checks) expect_in_force(c.source, c.what);
    for (const SheetNote& n : d.notes) expect_in_force(n.source, n.text);
  }
}

// A case keeps the edition as a step; an older case, which has none, opens
// in the window's own rules.
TEST(CurrentEditions, TheEditionIsAStepOfACase) {
  const std::unique_ptr<Form> f = make_form("Form_nd");
  f->open(kDay);
  f->pick(kEditionList, 1);
  f->pick("cmb_concrete", 2);
  f->click("Command1");
  const std::string bytes = case_bytes(f->name(), f->journal());
  EXPECT_NE(bytes.find("\"cmb_edition#1\""), std::string::npos);
  const Case back = read_case(bytes, make_form);
  const std::unique_ptr<Form> g = make_form(back.window);
  g->open(kDay);
  for (const Step& s : back.steps) apply_step(*g, s);
  for (const char* name : {"Text1", "Text2", "Text3", "cmb_concrete", kEditionList})
    EXPECT_EQ(g->text_of(name), f->text_of(name)) << name;

  const Case old =
      read_case(R"({"format": 1, "window": "Form_nd", "steps": ["Command1!"]})", make_form);
  const std::unique_ptr<Form> h = make_form(old.window);
  h->open(kDay);
  for (const Step& s : old.steps) apply_step(*h, s);
  EXPECT_EQ(h->control(kEditionList).index, -1);
  EXPECT_EQ(h->text_of("Text1"), "24.6");
}

const ComparedValue* line(const EditionComparison& c, const std::string& new_label) {
  const auto at = std::find_if(c.lines.begin(), c.lines.end(),
                               [&](const ComparedValue& v) { return v.new_label == new_label; });
  return at == c.lines.end() ? nullptr : &*at;
}

// One member under both: the lines each edition names its own way side by
// side, the change of each, and the clauses of both editions that make it.
TEST(Comparison, SetsEachLineBesideItsCounterpartWithTheClausesThatChangeIt) {
  const EditionComparison c =
      compare_editions(maker("Form_lf"), steps_of({"txt_ms=120", "Command1!"}), kDay);
  EXPECT_EQ(c.old_side.edition, "原规范(GBJ10-89)");
  EXPECT_EQ(c.new_side.edition, "现行规范(GB/T 50010-2010)");
  const ComparedValue* alpha = line(c, "α_cr");
  ASSERT_TRUE(alpha);
  EXPECT_EQ(*alpha->old_value, 2.1);
  EXPECT_EQ(*alpha->new_value, 1.9);
  EXPECT_EQ(change_text(*alpha), "-0.2（-9.524 %）");
  EXPECT_EQ(test::source_of(alpha->old_source), "GBJ 10-89 裂缝宽度：构件受力特征系数 α_cr");
  EXPECT_EQ(test::source_of(alpha->new_source), "GB/T 50010-2010 表 7.1.2-1");
  const ComparedValue* sigma = line(c, "σ_sq");
  ASSERT_TRUE(sigma);
  EXPECT_EQ(sigma->old_label, "σ_ss");
  EXPECT_FALSE(sigma->changed);
  // The width: 0.21259 by GBJ 10-89, 0.20714 now; its change comes from α_cr and ψ.
  const ComparedValue* w = line(c, "w_max");
  ASSERT_TRUE(w);
  EXPECT_NEAR(*w->old_value, 0.212593, 1e-6);
  EXPECT_NEAR(*w->new_value, 0.207138, 1e-6);
  EXPECT_EQ(w->because, (std::vector<std::string>{"α_cr", "ψ"}));
  const auto result = std::find_if(c.results.begin(), c.results.end(),
                                   [](const ComparedValue& v) { return v.name == "Text1"; });
  ASSERT_NE(result, c.results.end());
  EXPECT_EQ(*result->old_text, ".212 mm");
  EXPECT_EQ(*result->new_text, ".207 mm");
  // The older list's grade and the current one stand as one input.
  const auto bars = std::find_if(c.inputs.begin(), c.inputs.end(),
                                 [](const ComparedValue& v) { return v.name == "cmb_sl"; });
  ASSERT_NE(bars, c.inputs.end());
  EXPECT_EQ(*bars->new_text, "HRB335");
}

// A verdict that flips comes first. The moment typed is M_s by GBJ 10-89 and
// M_q now: 110 kN·m (M_l 40) deflects 14.43 mm ≤ 18 by the older rules and
// 21.12 mm > 18 now; 80 kN·m gives 11.15 and 14.82 mm, both within 18.
TEST(Comparison, AVerdictThatFlipsComesFirst) {
  const EditionComparison same =
      compare_editions(maker("Form_nd"), steps_of({"txt_ms=80", "txt_ml=40", "Command1!"}), kDay);
  ASSERT_FALSE(same.checks.empty());
  EXPECT_FALSE(same.checks.front().flipped());
  EXPECT_EQ(same.checks.front().new_check->what, "f ≤ f_lim");
  EXPECT_EQ(comparison_text(same).find("结论改变的验算"), std::string::npos);
  const EditionComparison flipped =
      compare_editions(maker("Form_nd"), steps_of({"txt_ms=110", "txt_ml=40", "Command1!"}), kDay);
  ASSERT_FALSE(flipped.checks.empty());
  const ComparedCheck& first = flipped.checks.front();
  ASSERT_TRUE(first.flipped());
  EXPECT_NEAR(first.old_check->value, 14.433, 1e-3);
  EXPECT_NEAR(first.new_check->value, 21.117, 1e-3);
  EXPECT_FALSE(first.new_check->ok);
  const std::string text = comparison_text(flipped);
  EXPECT_LT(text.find("结论改变的验算"), text.find("验算（原规范 → 现行规范）"));
}

TEST(Comparison, EveryFormWritesTheSameMember) {
  const EditionComparison c =
      compare_editions(maker("form_lmhz"), steps_of({"txt_h=120", "cmb_hhz#2", "Command1!"}), kDay,
                       Project{.name = "一号楼", .member = "B-1"});
  const ComparedValue* P = nullptr;
  for (const ComparedValue& v : c.lines)
    if (v.new_label == "P") P = &v;
  ASSERT_TRUE(P);
  // (1.2 × 4.9 + 1.4 × 2.5)/1.25 = 7.504; (1.3 × 4.9 + 1.5 × 3.0)/1.25 = 8.696.
  EXPECT_NEAR(*P->old_value, 7.504, 1e-12);
  EXPECT_NEAR(*P->new_value, 8.696, 1e-12);
  test::expect_strict_html(comparison_html(c));
  const std::string json = comparison_json(c);
  EXPECT_NE(json.find("\"member\": \"B-1\""), std::string::npos);
  EXPECT_NE(json.find("\"GB 55001-2021\""), std::string::npos);
  EXPECT_NE(comparison_markdown(c).find("| P | 7.504 kN/m² | 8.696 kN/m² | +1.192（+15.88 %） |"),
            std::string::npos);
  EXPECT_NE(comparison_text(c).find("工程名称：一号楼　构件编号：B-1"), std::string::npos);
}

// An input the other edition has not is set where the window shows it, and
// the stair's spacing typed after the press stays the spacing of both.
TEST(Comparison, TheSameMemberUnderBoth) {
  const EditionComparison c = compare_editions(
      maker("form_lt"), steps_of({"cmb_edition#1", "cmb_concrete#1", "command1!", "Text14=150"}),
      kDay);
  const auto spacing = std::find_if(c.inputs.begin(), c.inputs.end(),
                                    [](const ComparedValue& v) { return v.name == "Text14"; });
  ASSERT_NE(spacing, c.inputs.end());
  EXPECT_EQ(*spacing->old_text, "150 mm");
  EXPECT_EQ(*spacing->new_text, "150 mm");
  // C30 in the current list is C30 in the older one too.
  const auto concrete = std::find_if(c.inputs.begin(), c.inputs.end(),
                                     [](const ComparedValue& v) { return v.name == "Cmb_Hnt"; });
  ASSERT_NE(concrete, c.inputs.end());
  EXPECT_EQ(*concrete->old_text, "C30");
  EXPECT_EQ(*concrete->new_text, "C30");
  EXPECT_TRUE(c.old_side.ignored.empty());
  EXPECT_TRUE(c.new_side.ignored.empty());
  EXPECT_THROW(compare_editions(maker("Form_zjpl"), {}, kDay), UsageError);
}

}  // namespace
}  // namespace zh

// How a calculation writes its working: each quantity in symbols, in exact
// numbers a script evaluates to the very value, and in numbers a person
// reads; and how the sheet's forms write those.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>

#include "../support/day.hpp"
#include "core/encoding.hpp"
#include "core/sheet_forms.hpp"
#include "support/sheet_check.hpp"
#include "support/sheet_json_tree.hpp"

namespace zh {
namespace {

struct Writing {
  std::string name;
  Q q;
  std::string formula, values, shown;
};

TEST(SheetTerms, EachQuantityIsWrittenThreeWaysThatAgree) {
  Sheet s;
  s.record(true);
  const Q b = s.input("b", 200, "200"), c = s.input("c", 25, "25.0"), d = s.input("d", 20, "20");
  const Q x = s.input("x", -5, "-5");
  const std::vector<Writing> cases = {
      {"the layer count", whole((b - 2 * c + d) / 2 / d), "Int((b − 2c + d)/2/d)",
       "int((200 - 2*25 + 20)/2/20)", "Int((200 − 2×25.0 + 20)/2/20)"},
      {"a difference taken away", b - (c - d), "b − (c − d)", "200 - (25 - 20)",
       "200 − (25.0 − 20)"},
      {"a product divided by", b / (c * d), "b/(c·d)", "200/(25*20)", "200/(25.0×20)"},
      {"a square", 0.785 * square(d), "0.785d^2", "0.785*(20*20)", "0.785×20^2"},
      {"a power of a power", pow(pow(d, 2), 0.5), "(d^2)^0.5", "(20^2)^0.5", "(20^2)^0.5"},
      {"a negative number", 2 * x, "2x", "2*(-5)", "2×(−5)"},
      {"a sum negated", -(b + c), "−(b + c)", "-(200 + 25)", "−(200 + 25.0)"},
      {"a function", sqrt(abs(x)) + max(b, c), "√(abs(x)) + max(b, c)",
       "sqrt(abs((-5))) + max(200, 25)", "√(abs((−5))) + max(200, 25.0)"},
  };
  for (const Writing& w : cases) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(w.q.recorded());
    const Term t = w.q.writing();
    EXPECT_EQ(t.formula, w.formula);
    EXPECT_EQ(t.values, w.values);
    EXPECT_EQ(t.shown, w.shown);
    EXPECT_EQ(test::evaluate(t.values), w.q.v());
  }
}

// A quantity past the range of numbers gets no line; what is computed from
// it shows the numbers it came from, never a number that is not finite.
TEST(SheetTerms, AQuantityPastTheRangeGetsNoLine) {
  Sheet s;
  s.record(true);
  const Q b = s.input("b", 1e308, "1e308");
  const Q A = s.let("A", 10 * b, {});
  const Q r = s.let("r", 1 / A, {});
  ASSERT_EQ(s.lines().size(), 1u);
  EXPECT_EQ(s.lines()[0].symbol, "r");
  EXPECT_EQ(s.lines()[0].shown, "1/(10×1e308)");
  EXPECT_EQ(r.v(), 0);
}

// A line stands in later formulas as its symbol, with its exact value for
// scripts and four digits for a person; without recording nothing is kept.
TEST(SheetTerms, ALineStandsAsItsSymbolAndNothingIsKeptUnlessRecorded) {
  Sheet s;
  s.record(true);
  const Q A = s.let("A_s", s.input("A", 16, "16") * 100, {.unit = "mm²"});
  const Q r = s.let("ρ", A / 3, {});
  ASSERT_EQ(s.lines().size(), 2u);
  EXPECT_EQ(s.lines()[1].formula, "A_s/3");
  EXPECT_EQ(s.lines()[1].values, "1600/3");
  EXPECT_EQ(s.lines()[1].shown, "1600/3");
  EXPECT_EQ(r.writing().shown, "533.3");
  EXPECT_EQ(test::evaluate(r.writing().values), r.v());

  Sheet off;
  const Q plain = off.let("n", whole(off.input("b", 7.5, "7.5") / 2), {});
  EXPECT_EQ(plain.v(), 3);
  EXPECT_FALSE(plain.recorded());
  EXPECT_TRUE(off.lines().empty());
}

// A line's numbers, evaluated as a person reads them, give its printed
// result to the last digit: a value whose four digits would not stands with
// as many as it takes, a whole number as it is, and a comparison near its
// limit with the digits that decide it.
// A value rounded to its significant digits is the exact value's rounding,
// printed in the fewest digits that read back to it: the same text as the
// decimal printing of the standard library gives, at every magnitude, at
// and a hair from the midpoints, and at the ends of the range.
TEST(SheetTerms, ANumberIsRoundedAsItsExactValueIs) {
  const auto reference = [](double v, int digits) {
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits).ptr;
    double rounded = v;
    std::from_chars(buf, end, rounded);
    const bool plain = std::fabs(rounded) >= 1e-6 && std::fabs(rounded) < 1e15;
    end = std::to_chars(buf, buf + sizeof buf, rounded,
                        plain ? std::chars_format::fixed : std::chars_format::scientific)
              .ptr;
    std::string out(buf, end);
    if (!plain) std::replace(out.begin(), out.end(), 'e', 'E');
    return out;
  };
  std::mt19937_64 random(47);
  std::vector<double> values = {
      0.125,    2.5,        0.5,       9.9995,      999999999999999.9,
      1e15,     9.99996e14, 1e-6,      9.999996e-7, 1.7976931348623157e308,
      4.9e-324, 2.2e-308,   0.1 + 0.2, 1.0 / 3,     44.865,
      1234.5,   0.00012345};
  for (int i = 0; i < 20000; ++i) {
    // Log-uniform over the whole range, and short decimals with a 5 after them.
    const double e = std::uniform_real_distribution<double>(-323, 308)(random);
    values.push_back(std::pow(10.0, e) * (random() % 2 ? 1 : -1));
    const double m = double(random() % 100000) + 0.5;
    values.push_back(m * std::pow(10.0, int(random() % 40) - 25));
    values.push_back(std::nextafter(values.back(), 0.0));
  }
  for (const double v : values)
    for (int digits = 1; digits <= 17; ++digits)
      ASSERT_EQ(sheet_number(v, digits), reference(v, digits)) << v << " to " << digits;
}

TEST(SheetTerms, ASubstitutionReproducesItsResultAsPrinted) {
  Sheet s;
  s.record(true);
  const Q ad = s.let("A_d", Q(228.29996), {});
  s.let("A_d,取", cut(ad, 1), {});
  const Q area = s.let("A_cor", Q(326) * Q(351), {});
  s.let("ρ", s.input("n", 1756, "1756") * 113 / (150 * area), {});
  const Q ka = s.let("K_a", Q(0.19937), {});
  s.let("E_a", ka * 225, {});
  const Q w = s.let("w", Q(0.30004), {});
  EXPECT_FALSE(s.check(w <= 0.3));
  EXPECT_TRUE(s.branch(w > 0.3));
  s.let("x", w, {});
  const std::vector<SheetLine> lines = s.lines();
  EXPECT_EQ(lines[1].shown, "Int(228.29996×10)/10");
  EXPECT_EQ(lines[3].shown, "1756×113/(150×114426)");
  EXPECT_EQ(lines[5].shown, "0.19937×225");  // 0.1994×225 is 44.865: a tie
  EXPECT_EQ(s.checks()[0].shown, "0.30004 ≤ 0.3");
  EXPECT_EQ(lines[7].condition_shown, "0.30004 > 0.3");
  for (const SheetLine& l : lines) {
    SCOPED_TRACE(l.symbol);
    EXPECT_TRUE(reproduces(test::evaluate(l.values), l.result, false));
  }
}

// The reader of the person's form catches each way a printed sheet fails a
// checker with a calculator, and takes what reproduces.
TEST(SheetReader, CatchesWhatDoesNotReproduceAsPrinted) {
  const struct {
    const char* name;
    std::string section, line, fault;
  } faults[] = {
      {"a cut of a value shown short", "计算过程",
       "  Ad,取 = Int(Ad·10)/10 = Int(228.3×10)/10 = 228.2 mm²", "evaluates to 228.3"},
      {"a whole number rounded", "计算过程", "  A = 2×114400 = 228852 mm²", "evaluates to 228800"},
      {"a check printed near its limit", "验算", "  w ≤ wlim：0.3 ≤ 0.3，【不满足】（裂缝）",
       "decides otherwise"},
      {"a condition printed near its limit", "计算过程", "  w > wlim（0.3 > 0.3）",
       "does not hold"},
      {"a use of the limit", "结论",
       "  f ≤ flim：利用率 f/flim = 24.64/18 = 1.2（计算值/限值），【不满足】", "1.3688"},
      {"a point with no digit before it", "计算过程", "  w = 2×0.1 = .2 mm", "digit before"},
      {"fifteen digits", "计算结果", "  加强区规范计算体积配箍率：1.27333333333333 %",
       "fifteen digits"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    const std::string text = "一、" + f.section + "\n" + f.line + "\n";
    EXPECT_NONFATAL_FAILURE(test::expect_reproducible(text), f.fault);
  }
  test::expect_reproducible(
      "二、计算过程\n"
      "  a₁ = Int(H·10/n₂)/10 = Int(1500×10/9)/10 = 166.6 mm\n"
      "  Ls = Int(√(H² + Ln²)) = Int(√(1500² + 2000²)) = 2500 mm　〔本程序规定〕\n"
      "  ρv1 = max(ρv,min, 0.2fc/fyv) = max(0.006, 0.2×19.1/300) = 0.01273\n"
      "  p₁ > p₂（12.59 > 12.25）\n"
      "  B = Bs·k = 267594843537×0.5323776 = 142461501440 N·mm²\n"
      "      长期刚度；此值以单精度保存\n"
      "三、验算\n"
      "  f ≤ flim：14.44 ≤ 10，【不满足】（跨中挠度）\n"
      "四、结论\n"
      "  f ≤ flim：利用率 f/flim = 14.44/10 = 1.444（计算值/限值），【不满足】\n");
  EXPECT_EQ(test::evaluate_printed("2×(−5) + 20²/√(16)"), -10 + 400 / 4.0);
  EXPECT_EQ(test::evaluate_printed("h + 1E-05"), std::nullopt);
}

// A recalculation (a value typed over a result) records its quantities and
// checks again: each replaces the one of the same name where it stood.
TEST(SheetTerms, ARecalculationReplacesLinesAndChecksOfTheSameName) {
  Sheet s;
  s.record(true);
  s.let("h", Q(80), {.unit = "mm"});
  Q f = s.let("f", Q(14.44), {.unit = "mm"});
  const Q f_lim = s.let("f_lim", Q(10), {.unit = "mm"});
  EXPECT_FALSE(s.check(f <= f_lim, {.note = "挠度"}));
  s.check(s.let("w", Q(0.148), {}) <= 0.3);
  s.let("h", Q(100), {.unit = "mm", .note = "输入的厚度"});
  f = s.let("f", Q(9.62), {.unit = "mm"});
  EXPECT_TRUE(s.check(f <= f_lim, {.note = "挠度"}));
  ASSERT_EQ(s.lines().size(), 4u);
  EXPECT_EQ(s.lines()[0].symbol, "h");
  EXPECT_EQ(s.lines()[0].result, 100);
  EXPECT_EQ(s.lines()[0].note, "输入的厚度");
  // Checked again with its limit moved, it is still the one check.
  s.check(f <= s.let("f_lim", Q(8), {.unit = "mm"}), {.note = "挠度"});
  ASSERT_EQ(s.checks().size(), 2u);
  EXPECT_EQ(s.checks()[0].what, "f ≤ f_lim");
  EXPECT_EQ(s.checks()[0].value, 9.62);
  EXPECT_EQ(s.checks()[0].limit, 8);
  EXPECT_FALSE(s.checks()[0].ok);
  EXPECT_EQ(s.checks()[1].what, "w ≤ 0.3");
}

// The code's checks a window's rules leave out (校核) say so in every form; one
// on a number past the range is no check a checker can read and stays out,
// where a check of the window's own stays, as it decides something.
TEST(SheetTerms, TheCodesChecksTheWindowLeavesOutSaySo) {
  Sheet s;
  s.record(true);
  const Q rho = s.let("ρ_sv", Q(0.1308), {.unit = "%"});
  EXPECT_FALSE(s.check(rho >= 0.1572, {.note = "配箍率", .review = true}));
  const Q huge = s.input("x", 1e308, "1e308") * 10;
  EXPECT_TRUE(s.check(huge >= 0, {.review = true}));
  EXPECT_TRUE(s.check(huge > 1, {}));
  s.review_note("梁端加密区箍筋间距需要梁高，本窗口未输入，未校核");
  s.note("按构造配筋");
  ASSERT_EQ(s.checks().size(), 2u);
  EXPECT_TRUE(s.checks()[0].review);
  EXPECT_FALSE(s.checks()[1].review);
  ASSERT_EQ(s.notes().size(), 2u);
  EXPECT_TRUE(s.notes()[0].review);
  EXPECT_FALSE(s.notes()[1].review);

  SheetDocument d;
  d.window = "Form_lpgl";
  d.calculated = true;
  d.checks = s.checks();
  d.notes = s.notes();
  const std::string text = sheet_text(d);
  EXPECT_NE(text.find("  校核　ρsv ≥ 0.1572：0.1308 ≥ 0.1572，【不满足】（配箍率）"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  校核：梁端加密区箍筋间距需要梁高"), std::string::npos);
  EXPECT_NE(text.find("  按构造配筋"), std::string::npos);
  EXPECT_EQ(text.find("校核：按构造配筋"), std::string::npos);
  const auto j = nlohmann::json::parse(sheet_json(d));
  EXPECT_EQ(j["checks"][0]["review"], true);
  EXPECT_EQ(j["checks"][1]["review"], false);
  EXPECT_EQ(j["notes"][0]["review"], true);
  EXPECT_EQ(j["notes"][1]["review"], false);
}

// A check and a branch are the comparison that decides them: its text and
// numbers come from its operands, a branch keeps the side that holds as the
// condition of the next line, and bounds of one quantity read as a range.
TEST(SheetTerms, ChecksAndBranchesSayWhatTheyCompared) {
  Sheet s;
  s.record(true);
  const Q p1 = s.let("p_1", Q(12.59), {}), p2 = s.let("p_2", Q(12.25), {});
  EXPECT_TRUE(s.branch(p1 > p2));
  s.let("p", p1, {});
  const Q psi = s.let("ψ_计", Q(0.9692), {});
  EXPECT_FALSE(s.branch(psi < 0.4));
  EXPECT_FALSE(s.branch(psi > 1));
  s.let("ψ", psi, {});
  EXPECT_FALSE(s.branch(p1 == p2));
  s.note("不相等");
  const Q b = s.input("b", 200, "200");
  EXPECT_FALSE(s.check(2 * b < p1, {.note = "比较"}));

  const std::vector<SheetLine> lines = s.lines();
  EXPECT_EQ(lines[2].condition, "p_1 > p_2");
  EXPECT_EQ(lines[2].condition_shown, "12.59 > 12.25");
  EXPECT_EQ(lines[4].condition, "0.4 ≤ ψ_计 ≤ 1");
  EXPECT_EQ(lines[4].condition_shown, "0.4 ≤ 0.9692 ≤ 1");
  EXPECT_EQ(lines[0].condition, "");
  ASSERT_EQ(s.notes().size(), 1u);
  EXPECT_EQ(s.notes()[0].condition, "p_1 ≠ p_2");
  ASSERT_EQ(s.checks().size(), 1u);
  EXPECT_EQ(s.checks()[0].what, "2b < p_1");
  EXPECT_EQ(s.checks()[0].shown, "2×200 < 12.59");
  EXPECT_EQ(s.checks()[0].values, "2*200 < 12.59");
  EXPECT_EQ(s.checks()[0].value, 400);
  EXPECT_EQ(s.checks()[0].limit, 12.59);
  EXPECT_EQ(s.checks()[0].relation, Comparison::Relation::Less);

  // Not recorded, a comparison is its verdict and leaves nothing.
  Sheet off;
  EXPECT_TRUE(off.branch(Q(2) > 1));
  EXPECT_TRUE(off.check(Q(2) > 1));
  EXPECT_TRUE(off.checks().empty());
}

// Digits raised or lowered are their own characters in every form, so a
// copy, a search or a screen reader gets "d²", never "d2".
TEST(SheetForms, SymbolsAreStyledForEachForm) {
  struct Case {
    std::string in, unicode, html, odf;
  };
  const std::string sub = "<text:span text:style-name=\"Sub\">";
  const std::vector<Case> cases = {
      {"A_sv", "Asv", "A<sub>sv</sub>", "A" + sub + "sv</text:span>"},
      {"h_0 + d^2", "h₀ + d²", "h₀ + d²", "h₀ + d²"},
      {"A_s,底/b", "As,底/b", "A<sub>s,底</sub>/b", "A" + sub + "s,底</text:span>/b"},
      {"min(a_1, b)", "min(a₁, b)", "min(a₁, b)", "min(a₁, b)"},
      {"x^(n − 1)", "x^(n − 1)", "x<sup>n − 1</sup>",
       "x<text:span text:style-name=\"Sup\">n − 1</text:span>"},
      {"a < b & c", "a < b & c", "a &lt; b &amp; c", "a &lt; b &amp; c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(styled(c.in, Markup::Unicode), c.unicode) << c.in;
    EXPECT_EQ(styled(c.in, Markup::Html), c.html) << c.in;
    EXPECT_EQ(styled(c.in, Markup::Odf), c.odf) << c.in;
  }
}

// A report saved in GBK holds every character of its sheet.
TEST(SheetForms, AGbkReportWritesWhatGbkLacksInWhatItHas) {
  const std::string safe = gbk_safe("A = 0.785d² + h₀ − x⁻¹，≤ √2");
  EXPECT_EQ(safe, "A = 0.785d^2 + h0 - x^-1，≤ √2");
  EXPECT_TRUE(to_gbk(safe).has_value());
}

TEST(SheetForms, TheFormIsTakenFromTheExtensionInAnyCase) {
  EXPECT_EQ(sheet_form_of("a.JSON"), SheetForm::Json);
  EXPECT_EQ(sheet_form_of("dir/a.Txt"), SheetForm::Text);
  EXPECT_EQ(sheet_form_of("a.md"), SheetForm::Markdown);
  EXPECT_EQ(sheet_form_of("a.htm"), SheetForm::Html);
  EXPECT_EQ(sheet_form_of("a.pdf"), std::nullopt);
  EXPECT_EQ(sheet_form_of("dir.md/a"), std::nullopt);
  EXPECT_EQ(sheet_form_of("html"), std::nullopt);
}

// Two editions and a rule of this program, as src/codes writes them.
constexpr Edition kConcrete = {"GB 50010-2002", "《混凝土结构设计规范》"};
constexpr Edition kSeismic = {"GB 50011-2001", "《建筑抗震设计规范》"};
constexpr Origin kSpacing = program_rule("净距不小于 25 mm 及 d", &kConcrete);
constexpr Origin kRatio = {.kind = Origin::Kind::Code, .edition = &kSeismic, .subject = "梁纵筋"};

SheetDocument small_sheet() {
  SheetDocument d;
  d.window = "Form_zjpl";
  d.caption = "梁纵筋单排最大条数";
  d.today = "2003-07-15";
  d.calculated = true;
  d.project = {"一号楼", "KL-1 <东>", "张三", "李四", "王五", "", "2003-07-16"};
  d.inputs = {{"Text2", "梁宽度", "b", "200", "mm", positive("mm")}};
  d.lines = {{"n_底", "Int((b − 2c + d)/2/d)", "int((200 - 2*25 + 20)/2/20)",
              "Int((200 − 2×25 + 20)/2/20)", 4, "根", "底层净距 s = d", "", false, kSpacing}};
  d.checks = {{"ρ ≤ ρ_max", 1.2, 2.5, true, "", kRatio}};
  d.results = {{"Text4", "底钢筋单排最多条数", "4", ""}};
  d.messages = {"注意*配筋*"};
  return d;
}

TEST(SheetForms, TheMachineFormHoldsEveryPart) {
  const auto j = nlohmann::json::parse(sheet_json(small_sheet()));
  EXPECT_EQ(j["format"], 1);
  EXPECT_EQ(j["project"]["member"], "KL-1 <东>");
  EXPECT_EQ(j["inputs"][0]["domain"],
            (nlohmann::json{{"min", 0}, {"min_in", false}, {"unit", "mm"}}));
  EXPECT_EQ(j["lines"][0]["values"], "int((200 - 2*25 + 20)/2/20)");
  EXPECT_TRUE(j["lines"][0]["result"].is_number_integer());
  EXPECT_EQ(j["checks"][0]["ok"], true);
  EXPECT_EQ(j["results"][0]["text"], "4");
  EXPECT_EQ(j["stopped"], false);
  EXPECT_EQ(j["lines"][0]["source"], "program");
  EXPECT_EQ(j["lines"][0]["code"], "GB 50010-2002");
  EXPECT_EQ(j["lines"][0]["code_rule"], "净距不小于 25 mm 及 d");
  EXPECT_EQ(j["checks"][0]["source"], "code");
  EXPECT_EQ(j["checks"][0]["relation"], "<=");
  EXPECT_EQ(j["checks"][0]["subject"], "梁纵筋");
  EXPECT_EQ(j["codes"], "GB 50010-2002《混凝土结构设计规范》，GB 50011-2001《建筑抗震设计规范》");
  EXPECT_EQ(j["editions"][1]["code"], "GB 50011-2001");
}

// A source as the person's forms write it beside a line, by what it cites.
TEST(SheetForms, ASourceIsCitedByWhatItNames) {
  const struct {
    Origin source;
    std::string text;
  } cases[] = {
      {{.kind = Origin::Kind::Code,
        .edition = &kConcrete,
        .clause = "8.1.2",
        .equation = "8.1.2-1"},
       "GB 50010-2002 式 8.1.2-1"},
      {{.kind = Origin::Kind::Code, .edition = &kConcrete, .clause = "4.1.4", .table = "4.1.4"},
       "GB 50010-2002 表 4.1.4"},
      {{.kind = Origin::Kind::Code, .edition = &kConcrete, .clause = "8.2.5"},
       "GB 50010-2002 第 8.2.5 条"},
      {{.kind = Origin::Kind::Code, .edition = &kConcrete, .subject = "受弯构件挠度验算"},
       "GB 50010-2002 受弯构件挠度验算"},
      {program_rule("净距不小于 30 mm 及 1.5d"), "本程序规定；规范要求：净距不小于 30 mm 及 1.5d"},
      {kSpacing, "本程序规定；GB 50010-2002 要求：净距不小于 25 mm 及 d"},
      {program_rule(), "本程序规定"},
      {kArithmetic, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(source_text(c.source), c.text);
}

// The 依据 line lists the editions the lines, checks and notes cite, each
// once, in the order first cited; the forms print each source beside its line.
TEST(SheetForms, TheBasisListsTheEditionsCitedAndEachLineItsSource) {
  SheetDocument d = small_sheet();
  d.notes = {{"按构造配筋", "", kRatio}};
  d.lines.push_back(d.lines[0]);
  ASSERT_EQ(cited_editions(d).size(), 2u);
  EXPECT_EQ(cited_editions(d)[0]->code, "GB 50010-2002");
  const std::string text = sheet_text(d), html = sheet_html(d);
  EXPECT_NE(
      text.find("依据：GB 50010-2002《混凝土结构设计规范》，GB 50011-2001《建筑抗震设计规范》"),
      std::string::npos);
  EXPECT_NE(text.find("= 4 根　〔本程序规定；GB 50010-2002 要求：净距不小于 25 mm 及 d〕"),
            std::string::npos);
  EXPECT_NE(text.find("满足　〔GB 50011-2001 梁纵筋〕"), std::string::npos);
  EXPECT_NE(html.find("<span class=\"source\">〔本程序规定；"), std::string::npos);
  d.lines.clear();
  d.checks.clear();
  d.notes.clear();
  EXPECT_EQ(sheet_text(d).find("依据"), std::string::npos);
}

TEST(SheetForms, ThePersonsFormsCarryTitleBlockLinesAndVerdicts) {
  SheetDocument d = small_sheet();
  const std::string text = sheet_text(d), md = sheet_markdown(d), html = sheet_html(d);
  const std::string line = "n底 = Int((b − 2c + d)/2/d) = Int((200 − 2×25 + 20)/2/20) = 4 根";
  EXPECT_NE(text.find(line), std::string::npos);
  EXPECT_NE(text.find("ρmax：1.2 ≤ 2.5，满足"), std::string::npos);
  EXPECT_NE(text.find("构件编号：KL-1 <东>　　计算日期：2003-07-15　　计算程序：筑衡结构工具箱"),
            std::string::npos);
  for (const char* role : {"设计：张三　　日期：2003-07-16\n", "校对：李四　　日期：\n",
                           "审核：王五　　日期：\n", "审定：　　日期：\n"}) {
    EXPECT_NE(text.find(role), std::string::npos) << role;
    EXPECT_NE(
        html.find(std::string("<td class=\"key\">") + std::string(role).substr(0, 6) + "</td>"),
        std::string::npos)
        << role;
  }
  EXPECT_NE(md.find("| 设计 | 张三 | 日期 | 2003-07-16 | | |"), std::string::npos);
  EXPECT_NE(md.find("注意\\*配筋\\*"), std::string::npos);
  EXPECT_NE(html.find("n<sub>底</sub> = Int((b − 2c + d)/2/d)"), std::string::npos);
  EXPECT_NE(html.find("KL-1 &lt;东&gt;"), std::string::npos);
  EXPECT_NE(html.find("@page { size: A4;"), std::string::npos);
  // A page printed from a browser carries the header and its number.
  EXPECT_NE(html.find("@top-left { content: \"工程名称：一号楼　构件编号：KL-1 \\3c 东>　"
                      "梁纵筋单排最大条数 计算书\";"),
            std::string::npos);
  EXPECT_NE(html.find("content: \"第 \" counter(page) \" 页 共 \" counter(pages) \" 页\""),
            std::string::npos);
  test::expect_strict_html(html);
  EXPECT_EQ(html.find("class=\"warning\""), std::string::npos);

  d.stopped = true;
  d.stop = "“梁宽度”应大于 0 mm，现为 -5。";
  for (const std::string& form : {sheet_text(d), sheet_markdown(d), sheet_html(d)})
    EXPECT_NE(form.find("计算未完成"), std::string::npos) << form;
}

// A member that does not satisfy the code says so in every form: the failed
// verdict red and bold in markup, 【不满足】 in plain text, in its check, the
// conclusion, the title block and the running header; the conclusion weighs
// each check (the 校核 after their heading) and names the one that governs.
TEST(SheetForms, AFailureStandsOutInEveryFormAndTheConclusionNamesWhatGoverns) {
  SheetDocument d = small_sheet();
  d.title = "梁纵筋排列";
  d.checks.push_back({.what = "ρ_sv ≥ ρ_sv,min",
                      .value = 0.131,
                      .limit = 0.157,
                      .ok = false,
                      .source = kRatio,
                      .shown = "0.131 ≥ 0.157",
                      .relation = Comparison::Relation::AtLeast,
                      .review = true});
  const std::string text = sheet_text(d), md = sheet_markdown(d), html = sheet_html(d);
  EXPECT_TRUE(text.starts_with("梁纵筋排列 计算书（窗口：梁纵筋单排最大条数）\n"));
  for (const char* expected :
       {"工程名称：一号楼　　结论：【不满足】\n", "ρsv ≥ ρsv,min：0.131 ≥ 0.157，【不满足】",
        "\n五、结论\n  ρ ≤ ρmax：", "  校核（",
        "  ρsv ≥ ρsv,min：利用率 ρsv,min/ρsv = 0.157/0.131 = "
        "1.198（限值/计算值：计算值越小越不利），"
        "【不满足】",
        "  控制验算：ρsv ≥ ρsv,min，利用率 1.198，【不满足】\n  结论：【不满足】\n"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  EXPECT_NE(text.find("ρ ≤ ρmax：利用率 ρ/ρmax = 1.2/2.5 = 0.48（计算值/限值），满足"),
            std::string::npos);
  EXPECT_NE(md.find("| 结论 | 【不满足】 |"), std::string::npos) << md;
  for (const char* expected :
       {"<h1>梁纵筋排列 计算书</h1>\n<p class=\"window\">窗口：梁纵筋单排最大条数</p>",
        "<td class=\"key\">结论</td><td><span class=\"fail\">不满足</span></td>",
        "0.131 ≥ 0.157，<span class=\"fail\">不满足</span>",
        "@top-right { content: \"结论：不满足\";",
        "color: #b00000; font-weight: bold; font-family:"})
    EXPECT_NE(html.find(expected), std::string::npos) << expected;
  test::expect_strict_html(html);
  const std::string odt = sheet_odt(d);
  const std::string fail = "<text:span text:style-name=\"Fail\">";
  EXPECT_NE(test::odt_part(odt, "content.xml").find(fail + "不满足</text:span>"),
            std::string::npos);
  EXPECT_NE(test::odt_part(odt, "styles.xml").find("<text:tab/>" + fail + "结论：不满足"),
            std::string::npos);
  const auto j = nlohmann::json::parse(sheet_json(d));
  EXPECT_EQ(j["title"], "梁纵筋排列 计算书");
  EXPECT_EQ(j["program"]["version"], "2.0");
  EXPECT_EQ(j["conclusion"]["verdict"], "not_met");
  EXPECT_EQ(j["conclusion"]["governing"], 1);
}

// Whatever a sheet holds, its JSON is what the JSON library's tree dumped:
// every control character, DEL and the C1 controls, quotes and backslashes,
// "<", characters past the basic plane, bytes that are no UTF-8; numbers
// whole and not, tiny, huge and past the range; empty lists.
TEST(SheetForms, TheMachineFormIsTheJsonLibrarysWhateverItHolds) {
  std::string controls;
  for (int c = 1; c < 0x20; ++c) controls += static_cast<char>(c);
  controls += std::string(1, '\0') + "\x7f\u0085\"\\</script>\U0001F600";
  SheetDocument d = small_sheet();
  d.project.name = controls;
  d.project.member = "bad \xff<\xfe bytes \xe4\xb8 cut";
  d.steps = {"text1=" + controls, "command1!"};
  const double numbers[] = {0.1,          -0.0,     1e-7,     1.5e-300, 123456789012345.6,
                            1e15,         -1e15,    2.5e20,   1e300,    0.30000000000000004,
                            std::nan(""), HUGE_VAL, -HUGE_VAL};
  for (const double v : numbers)
    d.lines.push_back({"x", "x", "x", "x", v, "mm", controls, "<", true, {}, "a < b"});
  d.checks.push_back({"a < b", 0.1, std::nan(""), false, controls});
  d.pictures = {{"图", "<svg>\"\n</svg>", 640.5, 320}};
  d.inputs[0].domain.usual_max = 1e-7;
  d.conclusion = conclusion_of(d);
  const std::string tree = test::sheet_json_tree(d);
  EXPECT_EQ(sheet_json(d), tree);
  std::string script;
  for (const char c : tree) script += c == '<' ? std::string("\\u003c") : std::string(1, c);
  EXPECT_NE(sheet_html(d).find(">\n" + script + "</script>"), std::string::npos);
  // Nothing in it, and an empty sheet, the same.
  EXPECT_EQ(sheet_json(SheetDocument{}), test::sheet_json_tree(SheetDocument{}));
}

// A name, a check or a note holding what markup means is written as text in
// every form: a raw "<" in Form_kkl's "s_c < h_c0/2" once cut its check short.
TEST(SheetForms, EveryFormEscapesWhatItWrites) {
  SheetDocument d = small_sheet();
  d.project.name = "一号楼\"</style><b>&";
  d.checks = {{"s_c < h_c0/2", 50, 125, true, "孔边 < 梁高"}};
  const std::string html = sheet_html(d);
  test::expect_strict_html(html);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_NE(html.find("s<sub>c</sub> &lt; h<sub>c0</sub>/2：50 &lt; 125，满足（孔边 &lt; 梁高）"),
            std::string::npos);
  const std::string content = test::odt_part(sheet_odt(d), "content.xml");
  EXPECT_NE(content.find("&lt; 125</text:span>，满足"), std::string::npos);
  EXPECT_NE(content.find(
                "一号楼<text:span text:style-name=\"Latin\">&quot;&lt;/style&gt;&lt;b&gt;&amp;<"),
            std::string::npos);
}

// The member's verdict is never alone on a last page: it stays with the
// check that governs it, in the browser's groups and in the ODT's styles.
TEST(SheetForms, TheVerdictStaysOnThePageOfTheGoverningCheck) {
  const SheetDocument d = small_sheet();
  const std::string html = sheet_html(d);
  const std::size_t governing = html.find("控制验算：");
  ASSERT_NE(governing, std::string::npos);
  const std::size_t verdict = html.find("结论：", governing);
  ASSERT_NE(verdict, std::string::npos);
  EXPECT_EQ(html.substr(governing, verdict - governing).find("<div class=\"keep\""),
            std::string::npos);
  const std::string content = test::odt_part(sheet_odt(d), "content.xml");
  EXPECT_NE(content.find("<text:p text:style-name=\"ItemKept\">控制验算："), std::string::npos)
      << content;
}

// The ODT an office suite opens as the PDF looks: A4 pages with the running
// header and "第 x 页 共 y 页", Chinese in its own face and language, bold
// and sizes set for Chinese too, a line kept with its note.
TEST(SheetForms, TheOdtCarriesItsPagesStylesAndLanguage) {
  const SheetDocument d = small_sheet();
  const std::string odt = sheet_odt(d, {"Liberation Serif", "AR PL UMing CN"});
  ASSERT_FALSE(odt.empty());
  // The package names its kind first, uncompressed, as OpenDocument asks.
  EXPECT_EQ(odt.substr(30, 47), "mimetypeapplication/vnd.oasis.opendocument.text");
  const std::string styles = test::odt_part(odt, "styles.xml");
  for (const char* expected :
       {"fo:page-width=\"21cm\" fo:page-height=\"29.7cm\"", "fo:margin-left=\"2.2cm\"",
        "style:font-name-asian=\"CJK\"", "style:language-asian=\"zh\" style:country-asian=\"CN\"",
        "svg:font-family=\"'AR PL UMing CN'\"", "svg:font-family=\"'Liberation Serif'\"",
        "<style:header><text:p text:style-name=\"Header\">工程名称：一号楼　构件编号：",
        "梁纵筋单排最大条数 计算书<text:tab/>结论：满足</text:p>\n</style:header>",
        "<style:tab-stop style:position=\"17cm\" style:type=\"right\"/>",
        "第 <text:page-number text:select-page=\"current\">1</text:page-number> 页 共 "
        "<text:page-count>1</text:page-count> 页",
        "style:name=\"Heading\"", "style:font-weight-asian=\"bold\" style:font-weight-complex",
        "style:font-size-asian=\"12pt\"", "fo:keep-with-next=\"always\"",
        "<style:style style:name=\"Source\" style:family=\"text\"><style:text-properties "
        "fo:font-size=\"9pt\""})
    EXPECT_NE(styles.find(expected), std::string::npos) << expected;
  const std::string content = test::odt_part(odt, "content.xml");
  // A source stands beside its line in the smaller face, as on the PDF's pages.
  EXPECT_NE(content.find("<text:span text:style-name=\"Source\">〔"), std::string::npos);
  // A line with a note keeps with it; digits and Latin letters take the Latin face.
  EXPECT_NE(content.find("<text:p text:style-name=\"LineNoted\">"), std::string::npos);
  EXPECT_NE(content.find("<text:p text:style-name=\"Note\">底层净距"), std::string::npos);
  EXPECT_NE(content.find("<text:span text:style-name=\"Latin\"> = Int((b − 2c + d)/2/d) = "),
            std::string::npos);
  EXPECT_NE(content.find("table:number-columns-spanned=\"5\""), std::string::npos);
  EXPECT_NE(test::odt_part(odt, "meta.xml").find("<dc:language>zh-CN</dc:language>"),
            std::string::npos);
}

// A window that writes its sheet's heading where it composes what it shows
// once per action: an area that tells whether the calculation stands.
class Composing : public Form {
 public:
  Composing() : Form("Composing", "合成") {
    frame("F", "输入");
    text("s", "间距", "100", {.symbol = "s"});
    text("unused", "轴力", "150", {.disabled = true});
    button("calc", "计算", on(&Composing::calculate), {.calculates = true});
    text("area", "面积", "", {.result = true});
    text("count", "根数", "", {.result = true});
    // The count the person may type, to recompute the area from.
    text("typed", "实配根数", "", {.result = true, .calculates = true, .builds_on = "calc"})
        .on_change = on(
        [](Composing& w) { w.write("area", w.sheet().let("A_n", 3 * w.strict_q("typed"), {})); });
    area("view", "", {.report = true});
  }

 private:
  void calculate() {
    due_ = true;
    const Q s = strict_q("s");
    write("area", sheet().let("A", 2 * s, {}));
    nonzero(s, "s", "间距");
    write("count", sheet().let("n", 1000 / s, {}));
  }
  void end_of_action() override {
    if (!due_) return;
    due_ = false;
    const SheetDocument d = sheet_document();
    write("view", d.stopped ? d.stop : sheet_warning(d) + std::to_string(d.results.size()));
  }
  bool due_ = false;
};

// What a window composes once per action sees the action as the form judged
// it: its stop with the whole sentence, its results, whether they are current.
TEST(SheetOfAnAction, IsCompleteWhereTheWindowComposesWhatItShows) {
  Composing form;
  form.record_sheet(true);
  form.open(test::kDay);
  form.type("s", "50");
  ASSERT_TRUE(form.click("calc"));
  EXPECT_EQ(form.text_of("view"), "2");
  form.type("s", "0");
  EXPECT_FALSE(form.click("calc"));
  EXPECT_EQ(form.text_of("view"), form.last_stop()->sentence);
  EXPECT_NE(form.text_of("view").find("只写入了“面积”，其余结果已清空。"), std::string::npos);
}

// A field standing disabled takes no part in the calculation: the sheet's
// inputs leave it out.
TEST(SheetOfAnAction, ListsTheInputsInUse) {
  Composing form;
  form.record_sheet(true);
  form.open(test::kDay);
  ASSERT_TRUE(form.click("calc"));
  const SheetDocument d = form.sheet_document();
  ASSERT_EQ(d.inputs.size(), 1u);
  EXPECT_EQ(d.inputs[0].name, "s");
}

// A result the person types to recalculate from is an input of that
// calculation, as typed: also when the calculation refuses it.
TEST(SheetOfAnAction, ListsAResultTypedToRecalculateFromAsAnInput) {
  Composing form;
  form.record_sheet(true);
  form.open(test::kDay);
  ASSERT_TRUE(form.click("calc"));
  for (const char* typed : {"7", "x"}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(form.type("typed", typed), std::string(typed) == "7");
    const SheetDocument d = form.sheet_document();
    ASSERT_EQ(d.inputs.size(), 2u);
    EXPECT_EQ(d.inputs[1].name, "typed");
    EXPECT_EQ(d.inputs[1].text, typed);
    for (const SheetResult& r : d.results) EXPECT_NE(r.name, "typed");
  }
}

// A calculation that works on from the press adds to the press's sheet; run
// again, it replaces what it added before, also when it stops before adding
// anything. A text typed as it stood calculates nothing and takes nothing away.
TEST(SheetOfAnAction, ACalculationRunAgainReplacesWhatItAdded) {
  Composing form;
  form.record_sheet(true);
  form.open(test::kDay);
  ASSERT_TRUE(form.click("calc"));
  const auto symbols = [&] {
    std::string all;
    for (const SheetLine& l : form.sheet_document().lines) all += l.symbol + " ";
    return all;
  };
  EXPECT_EQ(symbols(), "A n ");
  ASSERT_TRUE(form.type("typed", "7"));
  EXPECT_EQ(symbols(), "A n A_n ");
  ASSERT_TRUE(form.type("typed", "7"));
  EXPECT_EQ(symbols(), "A n A_n ");
  EXPECT_FALSE(form.type("typed", "x"));
  EXPECT_EQ(symbols(), "A n ");
  ASSERT_TRUE(form.click("calc"));
  EXPECT_EQ(symbols(), "A n ");
}

// A code's table read through a list: the grade picked, or the one the
// opening text names; a grade the code lacks comes from the older code its
// column falls back to, and the line cites that one and says why.
constexpr Edition kOld = {"GBJ 10-89", "《混凝土结构设计规范》"};
constexpr Origin kNewTable = {.kind = Origin::Kind::Code, .edition = &kConcrete, .table = "4.1.4"};
constexpr Origin kOldTable = {.kind = Origin::Kind::Code, .edition = &kOld, .subject = "f_c"};
constexpr Grade kOldRows[] = {{"C10", 5}, {"C20", 10}};
constexpr Grade kNewRows[] = {{"C20", 9.6}, {"C25", 11.9}};
constexpr GradeColumn kOldFc = column(kOldRows, &kOldTable);
constexpr GradeColumn kNewFc = {kNewRows, 2, &kNewTable, &kOldFc, "本规范无 C10"};

class Graded : public Form {
 public:
  Graded() : Form("Graded", "分级") {
    frame("F", "输入");
    list("grade", "砼强度", "C20", {"C10", "C20", "C25"});
    list("steel", "钢筋", "I 级", {"I级(HPB235)", "II级(HRB335)"});
    button("calc", "计算", on(&Graded::calculate), {.calculates = true});
    text("out", "fc", "", {.result = true});
  }
  std::string_view steel() const { return grade_of("steel", {"HPB235", "HRB335"}, 0); }

 private:
  void calculate() { write("out", table_value("f_c", kNewFc, "grade", {.unit = "N/mm²"})); }
};

TEST(SheetOfAnAction, ReadsACodesTableByTheGradeTheListNames) {
  const struct {
    std::vector<std::string> steps;
    std::string out, cited, note;
  } cases[] = {
      {{}, "9.6", "GB 50010-2002 表 4.1.4", "砼强度为“C20”"},
      {{"grade#2"}, "11.9", "GB 50010-2002 表 4.1.4", "砼强度为“C25”"},
      {{"grade#0"}, "5", "GBJ 10-89 f_c", "砼强度为“C10”；本规范无 C10"},
  };
  for (const auto& c : cases) {
    Graded form;
    form.record_sheet(true);
    test::run_steps(form, c.steps, false);
    ASSERT_TRUE(form.click("calc"));
    EXPECT_EQ(form.text_of("out"), c.out);
    const SheetDocument d = form.sheet_document();
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(source_text(d.lines[0].source), c.cited);
    EXPECT_EQ(d.lines[0].note, c.note);
  }
  Graded form;
  form.open(test::kDay);
  EXPECT_EQ(form.steel(), "HPB235");
  ASSERT_TRUE(form.pick("steel", 1));
  EXPECT_EQ(form.steel(), "HRB335");
}

}  // namespace
}  // namespace zh

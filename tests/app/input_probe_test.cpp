// Every numeric input of every window, typed as a hostile or careless person
// types it: no number, past the double range, the smallest doubles,
// full-width digits, blanks, text after the number, each bound and the usual
// range with a step either side, a fraction where things are counted. After
// each, the window's calculations are pressed, and:
//  - no field, message, stop or sheet shows Inf or NaN;
//  - a count that reads as a fraction stops the press on that count;
//  - a press that stops names the input that was typed into;
//  - full-width digits compute what their ASCII forms compute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../support/day.hpp"
#include "core/numeric.hpp"
#include "core/sheet_forms.hpp"
#include "core/step.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

bool reachable(const Control& c) {
  return c.enabled && c.visible;
}

bool press_all(Form& form);

// The clicks that bring a numeric input into reach in a window after its
// first calculation: none, or one check box, option or label (the torsion
// area, the cover fields, the load mode); nothing when no single click does
// (the crack window's unused compression bars).
std::optional<std::vector<std::string>> reach(const WindowEntry& entry, const std::string& input) {
  const std::unique_ptr<Form> sample = entry.make();
  sample->open(test::kDay);
  press_all(*sample);
  if (reachable(sample->control(input))) return std::vector<std::string>{};
  for (const Control& c : sample->controls()) {
    if (c.kind != Kind::Check && c.kind != Kind::Option && c.kind != Kind::Label) continue;
    const std::unique_ptr<Form> form = entry.make();
    form->open(test::kDay);
    if (!reachable(form->control(c.name))) continue;
    form->click(c.name);
    press_all(*form);
    if (reachable(form->control(input))) return std::vector<std::string>{c.name};
  }
  return std::nullopt;
}

// A person's press of every calculation the window shows, in reading order;
// false at the first that stops.
bool press_all(Form& form) {
  for (const Control& c : form.controls())
    if (c.kind == Kind::Button && c.options.calculates && reachable(c) && !form.click(c.name))
      return false;
  return true;
}

// "２００" for "200": the digits, signs, point and blanks a Chinese input method types.
std::string full_width(const std::string& ascii) {
  std::string out;
  for (const char c : ascii) {
    if (c >= '0' && c <= '9')
      out += "\xEF\xBC" + std::string(1, static_cast<char>(0x90 + (c - '0')));
    else if (c == '-')
      out += "－";
    else if (c == '.')
      out += "．";
    else if (c == ' ')
      out += "　";
    else
      out += c;
  }
  return out;
}

std::vector<std::string> probes(const Control& c) {
  std::vector<std::string> out = {"NaN",    "nan",    "inf",     "-inf",  "Infinity", "1e309",
                                  "-1e309", "5e-324", "-5e-324", "1e308", "-1e308",   "1e300",
                                  "",       " ",      "　",      "abc",   "1e-300"};
  const std::string d = c.initial;
  for (const std::string& s : {full_width(d), "　" + full_width(d) + "　", "－" + full_width(d),
                               " " + d + " ", d + "abc", d + "　abc", full_width(d) + "ａｂｃ"})
    out.push_back(s);
  const Domain& dom = c.options.domain;
  for (const std::optional<double>& bound : {dom.min, dom.max}) {
    if (!bound) continue;
    for (const double step : {0.0, 1e-3, -1e-3, 1e-9, -1e-9}) out.push_back(text(*bound + step));
  }
  if (dom.usual_max)
    for (const double k : {1.0, 1.001, 10.0, 1e6}) out.push_back(text(*dom.usual_max * k));
  if (dom.whole) {
    const double least = dom.min.value_or(0);
    for (const double f : {least + 0.5, least + 1.5, 2.5, 0.5, 1e-9}) out.push_back(text(f));
    out.push_back(text(least) + ".0");
  }
  return out;
}

// "Inf" or "NaN" anywhere but in what the person typed, which reports and
// refusals quote.
bool shows_non_finite(std::string s, const std::string& typed) {
  for (const std::string& t : {typed, ascii_forms(typed)}) {
    if (t.empty()) continue;
    for (std::size_t at; (at = s.find(t)) != std::string::npos;) s.erase(at, t.size());
  }
  std::transform(s.begin(), s.end(), s.begin(), [](char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  });
  return s.find("inf") != std::string::npos || s.find("nan") != std::string::npos;
}

struct Probed {
  const WindowEntry& entry;
  std::shared_ptr<const Form> sample;  // holds the input's declaration
  const Control& input;
  std::vector<std::string> before;  // the clicks that reach it
};

// The window after its first calculation, the input reached.
std::unique_ptr<Form> prepared_window(const Probed& p) {
  std::unique_ptr<Form> form = p.entry.make();
  form->record_sheet(true);
  form->open(test::kDay);
  for (const std::string& s : p.before) form->click(s);
  EXPECT_TRUE(press_all(*form)) << p.entry.name << " does not calculate with its defaults: "
                                << form->last_stop().value_or(Stop{}).sentence;
  return form;
}

// A result a calculation typed into (a chosen width, a spacing) recalculates
// by itself; any other input is typed and then the calculations pressed.
bool type_and_press(Form& form, const Control& input, const std::string& typed) {
  const bool ran = form.type(input.name, typed);
  if (input.options.calculates) return ran;
  return ran && press_all(form);
}

// The number the window reads from the text, when it reads one.
std::optional<double> read_as(const Control& c, const std::string& typed) {
  if (c.options.domain.lenient) {
    const double v = lenient(typed);
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
  }
  return strict(typed);
}

void probe_one(const Probed& p, const std::string& typed, int& refusals) {
  const std::string probe = p.entry.name + " " + p.input.name + "=\"" + typed + "\"";
  const std::unique_ptr<Form> form = prepared_window(p);
  const bool ran = type_and_press(*form, p.input, typed);
  const std::optional<Stop>& stop = form->last_stop();

  std::vector<std::string> texts;
  for (const Control& c : form->controls())
    if (c.name != p.input.name) texts.push_back(c.name + ": " + c.text);
  for (const Message& m : form->messages()) texts.push_back("message: " + m.text);
  if (stop) texts.push_back("stop: " + stop->sentence);
  for (const Form::Notice& n : form->notices()) texts.push_back("notice: " + n.sentence);
  texts.push_back("sheet: " + sheet_text(form->sheet_document()));
  for (const std::string& t : texts)
    if (shows_non_finite(t, typed)) ADD_FAILURE() << probe << " shows Inf or NaN: " << t;

  const Domain& d = p.input.options.domain;
  const std::optional<double> value = read_as(p.input, typed);
  if (d.whole && value && *value != std::floor(*value) && d.holds(*value) &&
      (ran || !stop || stop->control != p.input.name))
    ADD_FAILURE() << probe << " a fraction was computed as a count";
  if (!ran && stop) {
    ++refusals;
    const std::string label = form->label_of(p.input.name);
    if (stop->control != p.input.name &&
        stop->sentence.find("“" + label + "”") == std::string::npos)
      ADD_FAILURE() << probe << " blames " << stop->control << ": " << stop->sentence;
  }
}

// The results of a calculation, not the inputs nor the reports that quote them.
std::vector<std::string> results_of(const Form& form) {
  std::vector<std::string> out;
  for (const Control& c : form.controls())
    if (c.options.result && !c.options.report && c.kind != Kind::TextArea)
      out.push_back(c.name + "=" + c.text);
  return out;
}

std::vector<Probed> every_numeric_input() {
  std::vector<Probed> out;
  for (const WindowEntry& entry : windows()) {
    const std::shared_ptr<const Form> sample = entry.make();
    for (const Control& c : sample->controls()) {
      if (!c.options.domain.numeric) continue;
      if (const auto before = reach(entry, c.name)) out.push_back({entry, sample, c, *before});
    }
  }
  return out;
}

TEST(InputProbe, NoInfNoFractionalCountAndRefusalsNameTheInput) {
  const std::vector<Probed> inputs = every_numeric_input();
  EXPECT_GT(inputs.size(), 100u);
  int runs = 0, refusals = 0;
  for (const Probed& p : inputs) {
    for (const std::string& typed : probes(p.input)) {
      probe_one(p, typed, refusals);
      ++runs;
    }
  }
  // The probe reaches the guards, not only the parse.
  EXPECT_GT(refusals, runs / 5);
  RecordProperty("inputs", static_cast<int>(inputs.size()));
  RecordProperty("runs", runs);
  RecordProperty("refusals", refusals);
}

TEST(InputProbe, FullWidthDigitsComputeAsTheirAsciiForms) {
  for (const Probed& p : every_numeric_input()) {
    if (p.input.initial.empty()) continue;
    SCOPED_TRACE(p.entry.name + " " + p.input.name);
    const std::unique_ptr<Form> ascii = prepared_window(p);
    const std::unique_ptr<Form> wide = prepared_window(p);
    ASSERT_TRUE(type_and_press(*ascii, p.input, p.input.initial));
    EXPECT_TRUE(type_and_press(*wide, p.input, full_width(p.input.initial)))
        << wide->last_stop().value_or(Stop{}).sentence;
    EXPECT_EQ(results_of(*wide), results_of(*ascii));
  }
}

// The steps, run to their end, on a fresh window recording its sheet.
std::unique_ptr<Form> after(const std::string& window, const std::vector<std::string>& steps) {
  std::unique_ptr<Form> form = make_form(window);
  form->record_sheet(true);
  form->open(test::kDay);
  for (const std::string& s : steps) EXPECT_TRUE(apply_step(*form, parse_step(s))) << s;
  return form;
}

// It gave Ea 138.93 for a cohesion of １５ (read as 0) and a 480 mm top plate
// for ２ top bars; a typed full-width item is that item.
TEST(InputProbe, FullWidthDigitsAreTheNumbersTheyShow) {
  EXPECT_EQ(after("Form_tyl", {"txt_c=１５", "Command1!"})->text_of("txt_Ea"), "44.85");
  EXPECT_EQ(after("Form_jg", {"txt_nm=２", "Command1!"})->text_of("Text1"), "A3号钢:4(厚)X87(宽)");
  const std::unique_ptr<Form> legs = after("Form_fjgj", {"cmb_ngj=４"});
  EXPECT_EQ(legs->control("cmb_ngj").index, 1);
  EXPECT_EQ(legs->text_of("cmb_ngj"), "4");
}

// Text a forgiving read ignores, and a value past the usual range, are told
// (in the status line, on the command line, in the sheet) while the value
// stays what the window's rule reads and the calculation runs.
TEST(InputProbe, ReadsTellWhatTheyTookAndWhatIsUnusual) {
  const struct Case {
    const char* window;
    std::vector<std::string> steps;
    const char* control;
    const char* sentence;
    const char* result;  // a field and its text, as the rule's value gives it
    const char* text;
  } cases[] = {
      {"Form_kkl",
       {"txt_b=250abc", "cmd_js!"},
       "txt_b",
       "“宽”中的“250abc”按 250 计算，忽略了“abc”。",
       "txt_av",
       "163mm2(间距宜同弦杆箍筋)"},
      {"Form_tyl",
       {"txt_c=abc", "Command1!"},
       "txt_c",
       "“土的粘聚力c”中的“abc”按 0 计算，忽略了“abc”。",
       "txt_Ea",
       "138.93"},
      {"Form_yj",
       {"Txt_b=1e300", "Command1!"},
       "Txt_b",
       "“梁宽度”的输入“1e300”超出常见范围（≤ 10000 mm），请核对；计算照常进行。",
       "Text3",
       "1D7.69647119073468E+149"},
      {"Form_nd",
       {"txt_ms=-2e6", "txt_ml=1", "Command1!"},
       "txt_ms",
       "“荷载短期效应组合弯矩值”的输入“-2e6”超出常见范围（绝对值 ≤ 1000000 kN·m），请核对；"
       "计算照常进行。",
       "Text3",
       "1/200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    const std::unique_ptr<Form> form = after(c.window, c.steps);
    EXPECT_EQ(form->advice(c.control), c.sentence);
    ASSERT_EQ(form->notices().size(), 1u);
    EXPECT_EQ(form->notices()[0].control, c.control);
    EXPECT_EQ(form->notices()[0].sentence, c.sentence);
    EXPECT_EQ(form->text_of(c.result), c.text);
  }
  // The sheet says what the forgiving read took; the strengthening window's
  // report view is its sheet.
  const std::unique_ptr<Form> kkl = after("Form_kkl", {"txt_b=250abc", "cmd_js!"});
  const std::vector<SheetNote> notes = kkl->sheet_document().notes;
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.front().text, "“宽”中的“250abc”按 250 计算，忽略了“abc”。");
  EXPECT_NE(after("Form_jg", {"txt_nd=3根", "Command1!"})
                ->text_of("RichTextBox1")
                .find("“梁底钢筋条数”中的“3根”按 3 计算，忽略了“根”。"),
            std::string::npos);
  // A plain number says nothing.
  const std::unique_ptr<Form> plain = after("Form_kkl", {"txt_b=250", "cmd_js!"});
  EXPECT_TRUE(plain->notices().empty());
  EXPECT_FALSE(plain->advice("txt_b"));
}

}  // namespace
}  // namespace zh

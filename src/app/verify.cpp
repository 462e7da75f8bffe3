/*
 * Recomputes a saved calculation sheet and reports item by item whether the record still matches.
 * verify_sheet reads the file into a Read, has remade run the recorded window and steps again, and
 * passes the old JSON and the new SheetDocument to the compare functions. These share one Report,
 * which writes each finding as it is made and counts the items and the differences. Only those
 * counts decide the closing sentence and the exit code, so anything that must affect the outcome
 * has to go through same or differs, not note.
 */
#include "app/verify.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/headless.hpp"
#include "app/table.hpp"
#include "core/code_digests.hpp"
#include "core/product.hpp"
#include "core/sheet_forms.hpp"
#include "core/step.hpp"
#include "core/today.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

using Json = nlohmann::json;

// The sheet as its file holds it: the JSON itself, or the JSON a page of its
// own carries in its script.
struct Read {
  Json sheet;
  // Stays empty for a plain JSON file, which is how compare_lines knows there is no page text to
  // check.
  std::string html;  // the page, where the file is one
};

// Establishes what remade relies on: the sheet is an object of format 1, and its case has a string
// window and an array of steps. Other members may still be missing, so later code reads them with
// defaults.
Read read_sheet(const std::string& path) {
  const std::string named = "计算书“" + path + "”";
  const std::string bytes = read_named_file(path, "计算书", kLargestSheet);
  // The search is for the whole opening tag with its id, so another script on the page is not
  // taken for the sheet. The JSON is what lies between this tag and the next closing one.
  const std::string open =
      std::string("<script type=\"application/json\" id=\"") + kSheetScript + "\">";
  Read r;
  std::string json = bytes;
  if (const std::size_t at = bytes.find(open); at != std::string::npos) {
    const std::size_t from = at + open.size();
    const std::size_t end = bytes.find("</script>", from);
    if (end == std::string::npos) throw UsageError(named + "的 JSON 部分不完整，无法核对");
    json = bytes.substr(from, end - from);
    r.html = bytes;
  } else if (bytes.find("<html") != std::string::npos) {
    throw UsageError(named +
                     "是 HTML，但其中没有计算书的 JSON：只有本程序写出的 HTML 计算书可以核对");
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, so it can be refused
  // with a sentence that names the file.
  r.sheet = Json::parse(json, nullptr, false);
  if (r.sheet.is_discarded() || !r.sheet.is_object())
    throw UsageError(named + "不是有效的 JSON 计算书，无法核对");
  // A missing format yields null, which is no integer, so the test ends before operator[] runs; on
  // a non-const object that operator would insert the missing key.
  if (!r.sheet.value("format", Json()).is_number_integer() || r.sheet["format"].get<int>() != 1)
    throw UsageError(named + "的格式不是本程序的计算书格式（format 1），无法核对");
  // value returns a copy, which this reference keeps alive to the end of the function; the same
  // holds for the other references bound to value calls below.
  const Json& c = r.sheet.value("case", Json());
  if (!c.is_object() || !c.value("window", Json()).is_string() ||
      !c.value("steps", Json()).is_array())
    throw UsageError(named + "没有记下算例（窗口和步骤），无法重算；请用本程序重新写出计算书");
  return r;
}

// A missing key and a value that is no string both read as empty text, so an absent member equals
// a recomputed text that is empty. j must be an object, since value throws on any other kind of
// JSON.
std::string string_of(const Json& j, const char* key) {
  const Json& v = j.value(key, Json());
  return v.is_string() ? v.get<std::string>() : std::string();
}

// The window made again from the sheet's case, as the command line makes
// one: opened on the sheet's day, the steps applied in order.
SheetDocument remade(const Json& sheet, const std::string& path) {
  const Json& c = sheet["case"];
  const std::string window = c["window"].get<std::string>();
  std::unique_ptr<Form> form = make_form(window);
  if (!form) throw UsageError("计算书“" + path + "”的" + unknown_window(window));
  std::vector<Step> steps;
  // All steps are parsed and checked against the form before the first is applied, so an entry
  // that is no string ends the work before anything is computed.
  for (const Json& s : c["steps"]) {
    if (!s.is_string()) throw UsageError("计算书“" + path + "”的步骤有误，无法重算");
    steps.push_back(parse_step(s.get<std::string>()));
    check_step(*form, steps.back());
  }
  // The day is read with the separator the case recorded; a case without one falls back to "/".
  const std::string separator = string_of(c, "date_separator");
  const std::optional<Today> today =
      parse_day(string_of(c, "today"), separator.empty() ? "/" : separator);
  if (!today) throw UsageError("计算书“" + path + "”的计算日期有误，无法重算");
  Project project;
  const Json& p = sheet.value("project", Json::object());
  project.name = string_of(p, "name");
  project.member = string_of(p, "member");
  // Each role has two keys in the project: its option for the name and the option followed by
  // "_date" for the date. The role's member pointers choose which fields of project receive them.
  for (const Role& r : kRoles) {
    project.*r.name = string_of(p, r.option);
    project.*r.date = string_of(p, (std::string(r.option) + "_date").c_str());
  }
  // Recording has to be switched on here, while form still owns the object and before any step
  // runs; the next line moves it into the run.
  form->record_sheet(true);
  HeadlessRun run = open_headless(std::move(form), *today);
  run.apply(steps, true);
  return run.form->sheet_document(project);
}

// Two values a sheet records are one where they differ by no more than the
// last bits of a double: a value edited, or computed otherwise, differs more.
bool same_value(double a, double b) {
  // The tolerance is relative to the larger magnitude: near 1000 it is 1e-9, so 1000 and
  // 1000.0000000005 are one value, while 1 and 1.000000001 are two. The exact test lets two zeros
  // match; against zero, any other finite value differs, however small. NaN matches nothing,
  // itself included.
  return a == b || std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// Anything but a number is shown as its JSON text, so a missing value appears as null in the
// report.
std::string number(const Json& v) {
  return v.is_number() ? exact_number(v.get<double>()) : v.dump();
}

// What the report says of each item, and how many differ.
class Report {
 public:
  explicit Report(std::ostream& out) : out_(out) {}

  // same and differs are the only places that count; value and text each end in exactly one of
  // them, so one call adds one item.
  void same(const std::string& what, const std::string& as) {
    ++items_;
    out_ << "  " << what << "：" << as << "，一致\n";
  }
  void differs(const std::string& what, const std::string& how) {
    ++items_;
    ++differing_;
    out_ << "  " << what << "：不一致，" << how << "\n";
  }
  // A value: the same, or the sheet's and the new one with their difference.
  void value(const std::string& what, const Json& was, double now, const std::string& unit) {
    // The unit brings its own leading blank, so a value without a unit leaves no stray space.
    const std::string u = unit.empty() ? "" : " " + unit;
    if (was.is_number() && same_value(was.get<double>(), now))
      return same(what, line_value_text(now, 6) + u);
    // Differing values go through exact_number, not the line_value_text used for a match, because
    // a difference just above the tolerance could vanish in a shortened form.
    std::string how = "计算书为 " + number(was) + u + "，重算为 " + exact_number(now) + u;
    // The difference is the sheet's value less the new one: 12.5 recorded and 12 recomputed gives
    // 0.5. It is left out where the sheet holds no number to subtract from.
    if (was.is_number())
      how += "，相差 " + person_number(line_value_text(was.get<double>() - now, 6)) + u;
    differs(what, how);
  }
  void text(const std::string& what, const std::string& was, const std::string& now) {
    if (was == now) return same(what, "“" + now + "”");
    differs(what, "计算书为“" + was + "”，重算为“" + now + "”");
  }
  // Writes a line without counting it, so it cannot change the result of verify_sheet.
  void note(const std::string& line) { out_ << "  " << line << "\n"; }

  int items() const { return items_; }
  int differing() const { return differing_; }

 private:
  std::ostream& out_;
  int items_ = 0, differing_ = 0;
};

// Inputs are paired by position, not by caption, and the loop runs to the longer list. With three
// recorded and two recomputed, the third is reported as gone. Where both exist, only the text is
// compared, under the recomputed caption.
void compare_inputs(Report& r, const Json& was, const SheetDocument& d) {
  const Json& inputs = was.value("inputs", Json::array());
  for (std::size_t i = 0; i < std::max(inputs.size(), d.inputs.size()); ++i) {
    if (i >= d.inputs.size()) {
      r.differs("输入 " + string_of(inputs[i], "caption"), "重算时没有这一输入");
      continue;
    }
    const SheetInput& in = d.inputs[i];
    const std::string what = "输入 " + in.caption;
    if (i >= inputs.size()) {
      r.differs(what, "计算书中没有这一输入");
      continue;
    }
    r.text(what, string_of(inputs[i], "text"), in.text);
  }
}

// A line by its symbol: its value, and its writings (an edited formula or
// substitution is no line the value came from).
void compare_lines(Report& r, const Json& was, const SheetDocument& d, const std::string& html) {
  const Json& lines = was.value("lines", Json::array());
  for (const SheetLine& l : d.lines) {
    const std::string what = styled(l.symbol, Markup::Unicode);
    // Lines are matched by symbol, so a change in their order alone is no difference.
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const Json& j) { return string_of(j, "symbol") == l.symbol; });
    if (at == lines.end()) {
      r.differs(what, "计算书中没有这一行，重算为 " + exact_number(l.result));
      continue;
    }
    std::string changed;
    // Collects the keys of the writings that differ, joined by "、", so that one line of the sheet
    // gives one item however many of its writings changed.
    for (const auto& [key, now] : {std::pair{"formula", &l.formula},
                                   {"values", &l.values},
                                   {"shown", &l.shown},
                                   {"unit", &l.unit}})
      if (string_of(*at, key) != *now) changed += std::string(changed.empty() ? "" : "、") + key;
    // The page a person reads shows the line as it is made again.
    if (!html.empty() && html.find(line_text(l, Markup::Html)) == std::string::npos)
      changed += std::string(changed.empty() ? "" : "、") + "HTML 正文";
    const Json& result = at->value("result", Json());
    // Where the number still agrees, the changed writings are the finding. Otherwise control goes
    // on to value, which reports the number, or confirms it when nothing changed.
    if (!changed.empty() && result.is_number() && same_value(result.get<double>(), l.result)) {
      r.differs(what, changed + "与重算不同");
      continue;
    }
    r.value(what, result, l.result, l.unit);
  }
  // The loop above starts from the recomputed lines, so a second pass is needed to find recorded
  // symbols that the new run no longer produces.
  for (const Json& j : lines) {
    const std::string symbol = string_of(j, "symbol");
    if (std::none_of(d.lines.begin(), d.lines.end(),
                     [&](const SheetLine& l) { return l.symbol == symbol; }))
      r.differs(styled(symbol, Markup::Unicode),
                "重算没有这一行（计算书为 " + number(j.value("result", Json())) + "）");
  }
}

// Checks are paired by position and must also carry the same "what". Each position gives one item,
// and passing takes three agreements: value, limit and verdict.
void compare_checks(Report& r, const Json& was, const SheetDocument& d) {
  const Json& checks = was.value("checks", Json::array());
  for (std::size_t i = 0; i < std::max(checks.size(), d.checks.size()); ++i) {
    if (i >= d.checks.size()) {
      r.differs("验算 " + styled(string_of(checks[i], "what"), Markup::Unicode),
                "重算时没有这一验算");
      continue;
    }
    const SheetCheck& c = d.checks[i];
    const std::string what = "验算 " + styled(c.what, Markup::Unicode);
    if (i >= checks.size() || string_of(checks[i], "what") != c.what) {
      r.differs(what, "计算书中没有这一验算");
      continue;
    }
    const Json& k = checks[i];
    const Json& value = k.value("value", Json());
    const Json& limit = k.value("limit", Json());
    // The default is the opposite of the recomputed verdict, so a record with no "ok" cannot count
    // as agreeing.
    const bool ok = k.value("ok", !c.ok);
    if (value.is_number() && limit.is_number() && same_value(value.get<double>(), c.value) &&
        same_value(limit.get<double>(), c.limit) && ok == c.ok) {
      r.same(what, line_value_text(c.value, 6) + " 与 " + line_value_text(c.limit, 6) + "，" +
                       (c.ok ? "满足" : "不满足"));
      continue;
    }
    r.differs(what, "计算书为 " + number(value) + " 与 " + number(limit) + "，" +
                        (ok ? "满足" : "不满足") + "；重算为 " + exact_number(c.value) + " 与 " +
                        exact_number(c.limit) + "，" + (c.ok ? "满足" : "不满足"));
  }
}

// Results are matched by name while the report shows their caption, so a renamed caption alone is
// no difference. What is compared is the text, without a tolerance, then recorded names that are
// no longer produced are listed.
void compare_results(Report& r, const Json& was, const SheetDocument& d) {
  const Json& results = was.value("results", Json::array());
  for (const SheetResult& res : d.results) {
    const auto at = std::find_if(results.begin(), results.end(),
                                 [&](const Json& j) { return string_of(j, "name") == res.name; });
    const std::string what = "结果 " + res.caption;
    if (at == results.end())
      r.differs(what, "计算书中没有这一结果，重算为“" + res.text + "”");
    else
      r.text(what, string_of(*at, "text"), res.text);
  }
  for (const Json& j : results) {
    const std::string name = string_of(j, "name");
    if (std::none_of(d.results.begin(), d.results.end(),
                     [&](const SheetResult& res) { return res.name == name; }))
      r.differs("结果 " + string_of(j, "caption"), "重算没有这一结果");
  }
}

// Which tables and which program the sheet was made with, against the
// present ones: a difference explains one of the values, it is none itself.
void compare_making(Report& r, const Json& was) {
  const Json& program = was.value("program", Json::object());
  const std::string version = string_of(program, "version");
  r.note("程序：计算书由 " + string_of(program, "name") + " " + version + " 写出，现为 " +
         product::kName + " " + product::kVersion +
         (version == product::kVersion ? "（同一版本）" : "（版本不同）"));
  for (const Json& t : was.value("code_tables", Json::array())) {
    const std::string code = string_of(t, "code");
    const CodeDigest* now = code_digest(code);
    // The null test has to come first, since the digest is read through the pointer.
    const std::string said = now == nullptr ? "本程序现已没有"
                             : now->digest == string_of(t, "digest")
                                 ? "与现在的相同"
                                 : "与现在的不同（规范表已改动）";
    r.note("规范表 " + code + "：" + said);
  }
}

}  // namespace

// Reading and recomputing both finish before the first output, so an exception from either leaves
// out untouched. The compare functions then run in the order the report is to be read.
int verify_sheet(const std::string& path, std::ostream& out) {
  const Read read = read_sheet(path);
  const Json& was = read.sheet;
  const SheetDocument now = remade(was, path);
  out << "核对计算书“" << path << "”：" << string_of(was, "title") << "，窗口 " << now.window
      << "，" << now.steps.size() << " 步，计算日期 " << now.today << "\n";
  Report r(out);
  compare_making(r, was);
  // Adds an item only when the stop flag or its text differs; a matching outcome is not listed.
  if (was.value("stopped", false) != now.stopped || string_of(was, "stop") != now.stop)
    r.text("计算是否中止", string_of(was, "stop"), now.stop);
  compare_inputs(r, was, now);
  compare_lines(r, was, now, read.html);
  compare_checks(r, was, now);
  compare_results(r, was, now);
  const Json& conclusion = was.value("conclusion", Json::object());
  // The verdict is compared as text and always counts as one item, so the total is never zero.
  r.text("结论", string_of(conclusion, "verdict_text"), verdict_text(now.conclusion.verdict));
  if (r.differing() == 0)
    out << "全部 " << r.items() << " 项与重算一致。\n";
  else
    out << "有 " << r.differing() << " 项与重算不一致（共 " << r.items() << " 项，见上）。\n";
  return r.differing() == 0 ? 0 : 1;
}

}  // namespace zh

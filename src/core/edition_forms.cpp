// The difference sheet (两版对比) written out: JSON for a machine, and plain
// text, Markdown and one self-contained HTML page for a person.
#include <nlohmann/json.hpp>

#include "core/edition_compare.hpp"
#include "core/json_number.hpp"
#include "core/product.hpp"
#include "core/sheet_parts.hpp"

namespace zh {
namespace {

using Json = nlohmann::ordered_json;
using sheet_parts::escaped;

// The edition names head the Markdown and HTML columns and mark a source that only one edition
// has; kNone fills a side without a value.
constexpr const char* kOld = "原规范";
constexpr const char* kNew = "现行规范";
constexpr const char* kNone = "—";

std::string verdict(const SheetCheck& c) {
  return c.ok ? "满足" : "不满足";
}

std::string check_side(const std::optional<SheetCheck>& c) {
  return c ? c->shown + "，" + verdict(*c) : kNone;
}

// The quantity as each edition names it: "σ_ss → σ_sq" where they differ.
std::string label_of(const ComparedValue& v, Markup m) {
  const std::string a = styled(v.old_label, m), b = styled(v.new_label, m);
  // An empty label means that side is missing, so the other stands alone. The raw labels are
  // compared, not the styled ones.
  if (v.old_label.empty()) return b;
  if (v.new_label.empty() || v.old_label == v.new_label) return a;
  return a + " → " + b;
}

std::string check_label(const ComparedCheck& c, Markup m) {
  const std::string a = c.old_check ? styled(c.old_check->what, m) : "";
  const std::string b = c.new_check ? styled(c.new_check->what, m) : "";
  if (a.empty()) return b;
  if (b.empty() || a == b) return a;
  return a + " → " + b;
}

// Where a changed value comes from in each edition: its two sources (one
// where the other edition has no such value), and the changed lines it is
// computed from.
std::string why(const Origin& a, const Origin& b, bool in_old, bool in_new,
                const std::vector<std::string>& because, Markup m) {
  // A value without a source of its own is cited as 〔算术〕, arithmetic.
  const auto cited = [](const std::string& source) {
    return "〔" + (source.empty() ? std::string("算术") : source) + "〕";
  };
  const std::string old_source = source_text(a), new_source = source_text(b);
  std::string out;
  // A value of one edition alone is cited with that edition's name. Where both have it, clauses A
  // and B give 〔A〕 → 〔B〕, clause A in both gives 〔A〕 once, and no source on either side gives
  // nothing, which leaves the causes below to explain the change.
  if (!in_new)
    out = std::string(kOld) + cited(old_source);
  else if (!in_old)
    out = std::string(kNew) + cited(new_source);
  else if (!old_source.empty() || !new_source.empty())
    out = cited(old_source) + (new_source == old_source ? "" : " → " + cited(new_source));
  // The causes follow the sources after a semicolon, as in 〔A〕；由 x、y 的变化, and stand alone where no
  // source was written.
  if (!because.empty()) {
    std::string from;
    for (const std::string& s : because) from += (from.empty() ? "" : "、") + styled(s, m);
    out += (out.empty() ? "" : "；") + std::string("由 ") + from + " 的变化";
  }
  return m == Markup::Unicode ? out : escaped(out);
}

// Results and inputs are the window's: their sources are the lines'.
std::string value_why(const ComparedValue& v, Markup m) {
  // line_pair sets no name, so a name marks a result or an input. Those get no reason here, and
  // neither does an unchanged line.
  if (!v.changed || !v.name.empty()) return {};
  return why(v.old_source, v.new_source, v.old_text.has_value(), v.new_text.has_value(), v.because,
             m);
}

std::string check_why(const ComparedCheck& c, Markup m) {
  // The empty Origin fills the place of a missing check and is not printed, as why() then cites
  // just the edition that has the check. Unlike value_why, this gives the sources of checks that
  // did not change as well.
  const Origin none;
  return why(c.old_check ? c.old_check->source : none, c.new_check ? c.new_check->source : none,
             c.old_check.has_value(), c.new_check.has_value(), {}, m);
}

std::string side_text(const std::optional<std::string>& t) {
  return t ? *t : kNone;
}

std::string basis_of(const EditionSide& s) {
  const std::string basis = basis_text(s.sheet);
  return s.edition + "：依据 " + (basis.empty() ? std::string(kNone) : basis);
}

// Each side's sentence where its sheet is not that of a good, current
// calculation.
std::vector<std::string> warnings(const EditionComparison& c) {
  std::vector<std::string> out;
  // One side can give two sentences: the warning of its sheet, and the steps run_in could not
  // apply, joined into one. With neither, the side adds nothing.
  for (const EditionSide* s : {&c.old_side, &c.new_side}) {
    if (const std::string w = sheet_warning(s->sheet); !w.empty())
      out.push_back(s->edition + "：" + w);
    if (!s->ignored.empty()) {
      std::string steps;
      for (const std::string& i : s->ignored) steps += (steps.empty() ? "" : "、") + i;
      out.push_back(s->edition + "：未执行 " + steps + "（该版本没有此输入）");
    }
  }
  return out;
}

// Decides whether the text, Markdown and HTML forms open with a section of flipped checks. A check
// that one edition lacks does not count as flipped.
bool any_flipped(const EditionComparison& c) {
  return std::any_of(c.checks.begin(), c.checks.end(),
                     [](const ComparedCheck& k) { return k.flipped(); });
}

// ---- plain text and Markdown ------------------------------------------------------

std::string text_value(const ComparedValue& v) {
  std::string out =
      label_of(v, Markup::Unicode) + "：" + side_text(v.old_text) + " → " + side_text(v.new_text);
  // The change is empty where a side has no number, and the reason where nothing is to be cited,
  // so each brings its own leading space.
  if (const std::string change = change_text(v); !change.empty()) out += "　" + change;
  if (const std::string w = value_why(v, Markup::Unicode); !w.empty()) out += "　" + w;
  return out;
}

std::string text_check(const ComparedCheck& c) {
  return check_label(c, Markup::Unicode) + "：" + check_side(c.old_check) + " → " +
         check_side(c.new_check) + "　" + check_why(c, Markup::Unicode);
}

// comparison_text indexes this without a range check. It writes at most five headings: flipped
// checks, checks, results, lines and inputs. More than six sections would need more numerals here.
const char* const kNumbers[] = {"一", "二", "三", "四", "五", "六"};

}  // namespace

std::string comparison_text(const EditionComparison& c) {
  // Lines end in \r\n in this form, while the other three use \n.
  std::string out = c.caption + " 两版对比\r\n";
  out += basis_of(c.old_side) + "\r\n" + basis_of(c.new_side) + "\r\n";
  out += "工程名称：" + c.project.name + "　构件编号：" + c.project.member + "　计算日期：" +
         c.today + "　计算程序：" + product::kName + " " + product::kVersion + "\r\n";
  for (const std::string& w : warnings(c)) out += "注意：" + w + "\r\n";
  int section = 0;
  // The number advances with each heading written, so it stays consecutive when a section is left
  // out: without flipped checks, the full list of checks becomes 一.
  const auto heading = [&](const char* title) {
    out += std::string("\r\n") + kNumbers[section++] + "、" + title + "\r\n";
  };
  if (any_flipped(c)) {
    heading("结论改变的验算");
    // These checks appear again in the full list below, which stays complete.
    for (const ComparedCheck& k : c.checks)
      if (k.flipped()) out += "  " + text_check(k) + "\r\n";
  }
  const auto list = [&](const char* title, const std::vector<ComparedValue>& values) {
    // Returning before heading() keeps an empty list from using up a number.
    if (values.empty()) return;
    heading(title);
    for (const ComparedValue& v : values) out += "  " + text_value(v) + "\r\n";
  };
  if (!c.checks.empty()) {
    heading("验算（原规范 → 现行规范）");
    for (const ComparedCheck& k : c.checks) out += "  " + text_check(k) + "\r\n";
  }
  list("计算结果（原规范 → 现行规范）", c.results);
  list("计算过程（原规范 → 现行规范）", c.lines);
  list("输入条件（原规范 → 现行规范）", c.inputs);
  return out;
}

namespace {

std::string md(std::string s) {
  std::string out;
  for (const char ch : s) {
    // A bare | would end the table cell, and * or _ could start emphasis, so σ_s becomes σ\_s.
    // Testing single bytes is enough, as these ASCII values do not occur inside a longer UTF-8
    // character. Text must pass through once, since a second pass would escape the backslashes
    // again.
    if (ch == '|' || ch == '*' || ch == '_' || ch == '\\') out += '\\';
    out += ch;
  }
  return out;
}

}  // namespace

std::string comparison_markdown(const EditionComparison& c) {
  std::string out = "# " + md(c.caption) + " 两版对比\n\n";
  out += "- " + md(basis_of(c.old_side)) + "\n- " + md(basis_of(c.new_side)) + "\n";
  out += "- 工程名称：" + md(c.project.name) + "　构件编号：" + md(c.project.member) +
         "　计算日期：" + c.today + "\n";
  for (const std::string& w : warnings(c)) out += "\n> **注意：" + md(w) + "**\n";
  const auto check_rows = [&](bool flipped_only) {
    // The leading line break leaves a blank line between heading and table. Header, rule and rows
    // must keep the same four columns, because a rule that differs in count from its header does
    // not make a table.
    out += "\n| 验算 | " + std::string(kOld) + " | " + kNew + " | 依据 |\n|---|---|---|---|\n";
    for (const ComparedCheck& k : c.checks) {
      if (flipped_only && !k.flipped()) continue;
      out += "| " + md(check_label(k, Markup::Unicode)) + " | " + md(check_side(k.old_check)) +
             " | " + md(check_side(k.new_check)) + " | " + md(check_why(k, Markup::Unicode)) +
             " |\n";
    }
  };
  if (any_flipped(c)) {
    out += "\n## 结论改变的验算\n";
    check_rows(true);
  }
  if (!c.checks.empty()) {
    out += "\n## 验算\n";
    check_rows(false);
  }
  const auto table = [&](const char* title, const char* what,
                         const std::vector<ComparedValue>& values) {
    if (values.empty()) return;
    // The same holds for the five columns here, the change being the extra one.
    out += std::string("\n## ") + title + "\n\n| " + what + " | " + kOld + " | " + kNew +
           " | 变化 | 依据 |\n|---|---|---|---|---|\n";
    for (const ComparedValue& v : values)
      out += "| " + md(label_of(v, Markup::Unicode)) + " | " + md(side_text(v.old_text)) + " | " +
             md(side_text(v.new_text)) + " | " + md(change_text(v)) + " | " +
             md(value_why(v, Markup::Unicode)) + " |\n";
  };
  table("计算结果", "结果", c.results);
  table("计算过程", "量", c.lines);
  table("输入条件", "输入", c.inputs);
  return out;
}

// ---- HTML -------------------------------------------------------------------------

namespace {

// Goes into the page's style element as it stands, so the page needs no file beside it. The
// classes num, changed, fail, flipped and warning must match those written by the HTML functions
// below.
constexpr const char* kStyle = R"(body { font-size: 10.5pt; line-height: 1.5; color: #000; }
h1 { font-size: 15pt; text-align: center; }
h2 { font-size: 12pt; margin-top: 1.2em; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #888; padding: 2px 6px; vertical-align: top; }
th { background: #eee; }
td.num { text-align: right; white-space: nowrap; }
tr.changed td { background: #fffbe6; }
.fail { color: #b00000; font-weight: bold; }
.flipped { border: 2px solid #b00000; padding: 4px 8px; }
p.warning { color: #b00000; font-weight: bold; }
@page { size: A4; margin: 20mm; }
)";

std::string html_check_side(const std::optional<SheetCheck>& c) {
  if (!c) return kNone;
  // The text is escaped before the span goes round it; the other way about, the tag itself would
  // show as text.
  const std::string v = escaped(check_side(c));
  return c->ok ? v : "<span class=\"fail\">" + v + "</span>";
}

std::string html_checks(const EditionComparison& c, bool flipped_only) {
  std::string out = std::string("<table><tr><th>验算</th><th>") + kOld + "</th><th>" + kNew +
                    "</th><th>依据</th></tr>\n";
  for (const ComparedCheck& k : c.checks) {
    if (flipped_only && !k.flipped()) continue;
    // In the full table the class picks out the flipped checks; in the flipped-only table each row
    // carries it. The sides come from html_check_side with their text already escaped.
    out += std::string("<tr") + (k.flipped() ? " class=\"changed\"" : "") + "><td>" +
           check_label(k, Markup::Html) + "</td><td>" + html_check_side(k.old_check) + "</td><td>" +
           html_check_side(k.new_check) + "</td><td>" + check_why(k, Markup::Html) + "</td></tr>\n";
  }
  return out + "</table>\n";
}

std::string html_values(const char* title, const char* what,
                        const std::vector<ComparedValue>& values) {
  if (values.empty()) return {};
  std::string out = std::string("<h2>") + title + "</h2>\n<table><tr><th>" + what + "</th><th>" +
                    kOld + "</th><th>" + kNew + "</th><th>变化</th><th>依据</th></tr>\n";
  // The two values and the change are plain text and are escaped here, while the label is asked
  // for as HTML and goes in as it is.
  for (const ComparedValue& v : values)
    out += std::string("<tr") + (v.changed ? " class=\"changed\"" : "") + "><td>" +
           label_of(v, Markup::Html) + "</td><td class=\"num\">" + escaped(side_text(v.old_text)) +
           "</td><td class=\"num\">" + escaped(side_text(v.new_text)) + "</td><td class=\"num\">" +
           escaped(change_text(v)) + "</td><td>" + value_why(v, Markup::Html) + "</td></tr>\n";
  return out + "</table>\n";
}

}  // namespace

std::string comparison_html(const EditionComparison& c) {
  std::string out = "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>" +
                    escaped(c.caption) + " 两版对比</title>\n<style>" + kStyle +
                    "</style></head><body>\n<h1>" + escaped(c.caption) + " 两版对比</h1>\n";
  out += "<p>" + escaped(basis_of(c.old_side)) + "<br>" + escaped(basis_of(c.new_side)) + "<br>";
  out += "工程名称：" + escaped(c.project.name) + "　构件编号：" + escaped(c.project.member) +
         "　计算日期：" + escaped(c.today) + "　计算程序：" + product::kName + " " +
         product::kVersion + "</p>\n";
  for (const std::string& w : warnings(c))
    out += "<p class=\"warning\">注意：" + escaped(w) + "</p>\n";
  // The box repeats the flipped checks ahead of the full table, through the same function with its
  // filter on.
  if (any_flipped(c))
    out += "<div class=\"flipped\"><h2>结论改变的验算</h2>\n" + html_checks(c, true) + "</div>\n";
  if (!c.checks.empty()) out += "<h2>验算</h2>\n" + html_checks(c, false);
  out += html_values("计算结果", "结果", c.results);
  out += html_values("计算过程", "量", c.lines);
  out += html_values("输入条件", "输入", c.inputs);
  return out + "</body></html>\n";
}

// ---- JSON -------------------------------------------------------------------------

namespace {

Json number_or_null(const std::optional<double>& v) {
  return v ? json_number(*v) : Json(nullptr);
}

Json check_json(const std::optional<SheetCheck>& c) {
  // A check the edition lacks is null, which a reader can tell from one that failed, whose "ok" is
  // false.
  if (!c) return nullptr;
  return {{"what", c->what},
          {"values", c->values},
          {"value", json_number(c->value)},
          {"limit", json_number(c->limit)},
          {"ok", c->ok},
          {"source", source_text(c->source)}};
}

Json value_json(const ComparedValue& v, bool line) {
  Json j = Json::object();
  if (!v.name.empty()) j["name"] = v.name;
  // The key tells the kinds apart: a line is known by its symbol, a result or an input by its
  // caption. The JSON library makes an object of a braced list of pairs that each begin with a
  // string.
  j[line ? "symbol" : "caption"] = {{"old", v.old_label}, {"new", v.new_label}};
  j["old"] = {{"text", v.old_text ? Json(*v.old_text) : Json(nullptr)},
              {"value", number_or_null(v.old_value)}};
  j["new"] = {{"text", v.new_text ? Json(*v.new_text) : Json(nullptr)},
              {"value", number_or_null(v.new_value)}};
  // Sources are written for lines alone, as line_pair fills them in and paired_by_name does not.
  if (line) {
    j["old"]["source"] = source_text(v.old_source);
    j["new"]["source"] = source_text(v.new_source);
  }
  j["changed"] = v.changed;
  // These keys are left out, not null, where a side has no number, and "percent" also where the
  // old value is 0. From 200 to 150 the change is -50 and the percentage -25; dividing by the
  // magnitude keeps the sign right for a negative old value.
  if (v.old_value && v.new_value) {
    j["change"] = json_number(*v.new_value - *v.old_value);
    if (*v.old_value != 0)
      j["percent"] = json_number(100 * (*v.new_value - *v.old_value) / std::abs(*v.old_value));
  }
  if (!v.because.empty()) j["because"] = v.because;
  return j;
}

Json side_json(const EditionSide& s) {
  Json editions = Json::array();
  for (const Edition* e : cited_editions(s.sheet)) editions.push_back(std::string(e->code));
  return {{"edition", s.edition},
          {"editions", editions},
          {"current", s.sheet.current},
          {"stopped", s.sheet.stopped},
          {"warning", sheet_warning(s.sheet)},
          {"ignored", s.ignored}};
}

}  // namespace

std::string comparison_json(const EditionComparison& c) {
  Json j = Json::object();
  j["format"] = 1;
  j["window"] = c.window;
  j["caption"] = c.caption;
  j["today"] = c.today;
  j["program"] = std::string(product::kName) + " " + product::kVersion;
  j["project"] = {{"name", c.project.name}, {"member", c.project.member}};
  j["old"] = side_json(c.old_side);
  j["new"] = side_json(c.new_side);
  // The reference holds until the next key is added to `j`: ordered_json keeps its members in a
  // vector, which may move them as it grows.
  Json& checks = j["checks"] = Json::array();
  for (const ComparedCheck& k : c.checks)
    checks.push_back({{"flipped", k.flipped()},
                      {"old", check_json(k.old_check)},
                      {"new", check_json(k.new_check)}});
  // The order here is the order in the output. The pointers spare a copy of each list, and the
  // flag tells value_json whether to write a symbol with sources or a caption.
  for (const auto& [key, values, line] : {std::tuple{"results", &c.results, false},
                                          {"lines", &c.lines, true},
                                          {"inputs", &c.inputs, false}}) {
    Json& list = j[key] = Json::array();
    for (const ComparedValue& v : *values) list.push_back(value_json(v, line));
  }
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string write_comparison(const EditionComparison& c, SheetForm form) {
  switch (form) {
    case SheetForm::Json:
      return comparison_json(c);
    case SheetForm::Text:
      return comparison_text(c);
    case SheetForm::Markdown:
      return comparison_markdown(c);
    case SheetForm::Html:
      return comparison_html(c);
  }
  // Reached by a value outside the four cases. Leaving out a default label lets a compiler warn
  // when a new SheetForm has no case here.
  return {};
}

}  // namespace zh

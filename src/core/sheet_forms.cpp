#include "core/sheet_forms.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>

#include "core/json_number.hpp"
#include "core/numeric.hpp"

namespace zh {
namespace {

using Json = nlohmann::ordered_json;

// ---- the writing of a quantity ----------------------------------------------

// The bytes of the UTF-8 character that starts at s[i].
std::size_t char_length(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return std::min(n, s.size() - i);
}

// What a subscript may hold: letters, digits and words ("n_底", "A_sv", "h_0"),
// up to the next operator, bracket, blank or punctuation.
bool subscript_char(std::string_view ch) {
  if (ch.size() == 1) return std::isalnum(static_cast<unsigned char>(ch[0])) != 0;
  static constexpr std::array<std::string_view, 12> kStops = {"−",  "×",  "·",  "√",  "≤", "≥",
                                                              "（", "）", "，", "：", "²", "³"};
  return std::find(kStops.begin(), kStops.end(), ch) == kStops.end();
}

std::string escaped(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (const char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Digits and a minus raised or lowered in plain Unicode; nothing when some
// character has no such form.
std::optional<std::string> unicode_script(std::string_view s, bool raised) {
  static constexpr std::array<std::string_view, 10> kUp = {"⁰", "¹", "²", "³", "⁴",
                                                           "⁵", "⁶", "⁷", "⁸", "⁹"};
  static constexpr std::array<std::string_view, 10> kDown = {"₀", "₁", "₂", "₃", "₄",
                                                             "₅", "₆", "₇", "₈", "₉"};
  std::string out;
  for (std::size_t i = 0; i < s.size(); i += char_length(s, i)) {
    const std::string_view ch = s.substr(i, char_length(s, i));
    if (ch.size() == 1 && std::isdigit(static_cast<unsigned char>(ch[0])))
      out += (raised ? kUp : kDown)[ch[0] - '0'];
    else if (raised && (ch == "-" || ch == "−"))
      out += "⁻";
    else
      return std::nullopt;
  }
  return out.empty() ? std::nullopt : std::optional(out);
}

// The end of what a "^" raises: a bracketed group, or a number or a name.
std::size_t exponent_end(std::string_view s, std::size_t from) {
  if (from < s.size() && s[from] == '(') {
    int depth = 0;
    for (std::size_t i = from; i < s.size(); ++i) {
      if (s[i] == '(') ++depth;
      if (s[i] == ')' && --depth == 0) return i + 1;
    }
    return s.size();
  }
  std::size_t i = from;
  if (i < s.size() && s[i] == '-') ++i;
  while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
  return i;
}

std::string raised(std::string_view group, Markup markup) {
  const bool bracketed = group.size() >= 2 && group.front() == '(' && group.back() == ')';
  const std::string_view inner = bracketed ? group.substr(1, group.size() - 2) : group;
  if (markup == Markup::Html) return "<sup>" + styled(inner, markup) + "</sup>";
  if (const auto up = unicode_script(inner, true)) return *up;
  return "^" + styled(group, markup);
}

std::string lowered(std::string_view run, Markup markup) {
  if (markup == Markup::Html) return "<sub>" + escaped(run) + "</sub>";
  if (const auto down = unicode_script(run, false)) return *down;
  return std::string(run);
}

// Units as a person writes them: "mm2" is mm², "kN/m3" is kN/m³.
std::string unit_text(std::string_view unit) {
  std::string out;
  for (std::size_t i = 0; i < unit.size(); ++i) {
    const bool after_m = i > 0 && unit[i - 1] == 'm';
    const bool last_digit =
        i + 1 == unit.size() || !std::isdigit(static_cast<unsigned char>(unit[i + 1]));
    if (after_m && last_digit && unit[i] == '2')
      out += "²";
    else if (after_m && last_digit && unit[i] == '3')
      out += "³";
    else
      out += unit[i];
  }
  return out;
}

std::string with_unit(std::string value, std::string_view unit) {
  if (unit.empty()) return value;
  return value + " " + unit_text(unit);
}

// A line's value for a person: a whole number as it is, any other to four
// significant digits.
std::string value_text(double v) {
  if (v == whole(v) && v > -1e15 && v < 1e15) return text(v);
  return sheet_number(v);
}

// "n ≤ n_可布" with its numbers: "3 ≤ 5".
std::string check_numbers(const SheetCheck& c) {
  for (const std::string_view relation : {" ≤ ", " ≥ ", " < ", " > ", " = "}) {
    if (c.what.find(relation) != std::string::npos)
      return value_text(c.value) + std::string(relation) + value_text(c.limit);
  }
  return value_text(c.value) + "，限值 " + value_text(c.limit);
}

std::string verdict(const SheetCheck& c) {
  return c.ok ? "满足" : "不满足";
}

std::string input_text(const SheetInput& in, Markup markup) {
  std::string s = markup == Markup::Html ? escaped(in.caption) : in.caption;
  // A caption that ends with the symbol already ("填土重度γ") names it once.
  std::string plain = in.symbol;
  std::erase(plain, '_');
  if (!in.symbol.empty() && !in.caption.ends_with(plain)) s += " " + styled(in.symbol, markup);
  const std::string typed = markup == Markup::Html ? escaped(in.text) : in.text;
  return s + "：" + with_unit(typed, in.unit);
}

std::string result_text(const SheetResult& r, Markup markup) {
  const auto e = [&](const std::string& s) { return markup == Markup::Html ? escaped(s) : s; };
  // The field's unit follows a number ("I级 434 mm²"), not a word ("合理").
  const bool number = !r.text.empty() && std::isdigit(static_cast<unsigned char>(r.text.back()));
  return e(r.caption) + "：" + (number ? with_unit(e(r.text), r.unit) : e(r.text)) +
         (r.earlier ? "（此前一次计算的结果，本次计算未达到）" : "");
}

constexpr std::array<const char*, 10> kNumerals = {"一", "二", "三", "四", "五",
                                                   "六", "七", "八", "九", "十"};

// The lines and what goes with them, each item one entry of its section:
// the condition that chose a branch, the line, its note.
struct LineItem {
  std::string condition, line, note;
};

std::vector<LineItem> line_items(const SheetDocument& d, Markup markup) {
  std::vector<LineItem> items;
  for (const SheetLine& l : d.lines) {
    std::string note = l.note;
    if (l.single) note += std::string(note.empty() ? "" : "；") + "此值以单精度保存";
    items.push_back({styled(l.condition, markup), line_text(l, markup), styled(note, markup)});
  }
  return items;
}

std::vector<std::string> check_items(const SheetDocument& d, Markup markup) {
  std::vector<std::string> items;
  for (const SheetCheck& c : d.checks) {
    std::string s = styled(c.what, markup) + "：" + check_numbers(c) + "，" + verdict(c);
    if (!c.note.empty()) s += "（" + styled(c.note, markup) + "）";
    items.push_back(std::move(s));
  }
  return items;
}

std::string title_of(const SheetDocument& d) {
  return d.caption + " 计算书";
}

}  // namespace

std::optional<SheetForm> sheet_form_of(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::nullopt;
  std::string ext(path.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "json") return SheetForm::Json;
  if (ext == "txt") return SheetForm::Text;
  if (ext == "md") return SheetForm::Markdown;
  if (ext == "html" || ext == "htm") return SheetForm::Html;
  return std::nullopt;
}

std::string styled(std::string_view s, Markup markup) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '_' && i + 1 < s.size()) {
      std::size_t end = i + 1;
      // "A_s,底" keeps its comma inside; "min(a_1, b)" ends the subscript there.
      while (end < s.size() && (subscript_char(s.substr(end, char_length(s, end))) ||
                                (s[end] == ',' && end + 1 < s.size() && s[end + 1] != ' ')))
        end += char_length(s, end);
      if (end > i + 1) {
        out += lowered(s.substr(i + 1, end - i - 1), markup);
        i = end;
        continue;
      }
    }
    if (s[i] == '^') {
      const std::size_t end = exponent_end(s, i + 1);
      if (end > i + 1) {
        out += raised(s.substr(i + 1, end - i - 1), markup);
        i = end;
        continue;
      }
    }
    const std::size_t n = char_length(s, i);
    out += markup == Markup::Html ? escaped(s.substr(i, n)) : std::string(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string gbk_safe(std::string_view text) {
  static constexpr std::array<std::string_view, 10> kUp = {"⁰", "¹", "²", "³", "⁴",
                                                           "⁵", "⁶", "⁷", "⁸", "⁹"};
  static constexpr std::array<std::string_view, 10> kDown = {"₀", "₁", "₂", "₃", "₄",
                                                             "₅", "₆", "₇", "₈", "₉"};
  std::string out;
  bool raised = false;  // within a run of superscripts, which takes one "^"
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = char_length(text, i);
    const std::string_view ch = text.substr(i, n);
    i += n;
    const auto up = std::find(kUp.begin(), kUp.end(), ch);
    if (up != kUp.end() || ch == "⁻") {
      if (!raised) out += '^';
      raised = true;
      out += ch == "⁻" ? '-' : static_cast<char>('0' + (up - kUp.begin()));
      continue;
    }
    raised = false;
    const auto down = std::find(kDown.begin(), kDown.end(), ch);
    if (down != kDown.end())
      out += static_cast<char>('0' + (down - kDown.begin()));
    else if (ch == "−")
      out += '-';
    else
      out += ch;
  }
  return out;
}

std::string line_text(const SheetLine& line, Markup markup) {
  const std::string value = value_text(line.result);
  std::string out = styled(line.symbol, markup);
  // A value given as it is (a table's) is written once, as a person reads it.
  const bool given = line.formula == text(line.result);
  if (line.formula != line.symbol && line.formula != value && !given)
    out += " = " + styled(line.formula, markup);
  if (line.shown != line.formula && line.shown != value && !given)
    out += " = " + styled(line.shown, markup);
  return out + " = " + with_unit(value, line.unit);
}

std::string sheet_warning(const SheetDocument& d) {
  if (!d.calculated) return "尚未计算：本计算书没有计算内容，请先在窗口中计算。";
  if (d.stopped) return "计算未完成，以下不是完整的计算结果：" + d.stop;
  if (d.unfinished)
    return "计算按窗口的规则提前结束（见提示），以下只有本次计算写出的结果，窗口中其余结果属于此前"
           "的输入。";
  if (!d.current)
    return "窗口中的输入在本次计算之后已经改动：本计算书按下列输入计算，与窗口现有的输入不符。";
  return {};
}

// ---- the machine form ---------------------------------------------------------

std::string sheet_json(const SheetDocument& d) {
  Json j;
  j["format"] = 1;
  j["window"] = d.window;
  j["caption"] = d.caption;
  j["codes"] = d.codes;
  j["today"] = d.today;
  j["project"] = {{"name", d.project.name},
                  {"member", d.project.member},
                  {"designer", d.project.designer},
                  {"checker", d.project.checker}};
  j["calculated"] = d.calculated;
  j["current"] = d.current;
  j["stopped"] = d.stopped;
  j["unfinished"] = d.unfinished;
  j["stop"] = d.stop;
  j["inputs"] = Json::array();
  for (const SheetInput& in : d.inputs) {
    Json i = {{"name", in.name},
              {"caption", in.caption},
              {"symbol", in.symbol},
              {"text", in.text},
              {"unit", in.unit}};
    if (in.domain.numeric) i["domain"] = domain_json(in.domain);
    j["inputs"].push_back(std::move(i));
  }
  j["lines"] = Json::array();
  for (const SheetLine& l : d.lines)
    j["lines"].push_back({{"symbol", l.symbol},
                          {"formula", l.formula},
                          {"values", l.values},
                          {"shown", l.shown},
                          {"result", json_number(l.result)},
                          {"unit", l.unit},
                          {"note", l.note},
                          {"condition", l.condition},
                          {"single", l.single}});
  j["checks"] = Json::array();
  for (const SheetCheck& c : d.checks)
    j["checks"].push_back({{"what", c.what},
                           {"value", json_number(c.value)},
                           {"limit", json_number(c.limit)},
                           {"ok", c.ok},
                           {"note", c.note}});
  j["notes"] = d.notes;
  j["results"] = Json::array();
  for (const SheetResult& r : d.results) {
    j["results"].push_back(
        {{"name", r.name}, {"caption", r.caption}, {"text", r.text}, {"unit", r.unit}});
    if (r.earlier) j["results"].back()["earlier"] = true;
  }
  j["messages"] = d.messages;
  j["pictures"] = Json::array();
  for (const SheetPicture& p : d.pictures)
    j["pictures"].push_back({{"caption", p.caption}, {"svg", p.svg}});
  return j.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// ---- the forms a person reads -----------------------------------------------

namespace {

struct Sections {
  std::vector<std::string> inputs, checks, results, notes;
  std::vector<LineItem> lines;
};

Sections sections_of(const SheetDocument& d, Markup markup) {
  const auto e = [&](const std::string& s) { return markup == Markup::Html ? escaped(s) : s; };
  Sections s;
  for (const SheetInput& in : d.inputs) s.inputs.push_back(input_text(in, markup));
  s.lines = line_items(d, markup);
  s.checks = check_items(d, markup);
  for (const SheetResult& r : d.results) s.results.push_back(result_text(r, markup));
  for (const std::string& n : d.notes) s.notes.push_back(styled(n, markup));
  for (const std::string& m : d.messages) s.notes.push_back(e(m));
  return s;
}

// Walks the sections present, numbered 一、二、… as they come.
void each_section(const Sections& s,
                  const std::function<void(const std::string& heading, int which)>& heading) {
  int n = 0;
  const auto next = [&](const char* title, bool present, int which) {
    if (!present) return;
    heading(std::string(kNumerals[n++]) + "、" + title, which);
  };
  next("输入条件", !s.inputs.empty(), 0);
  next("计算过程", !s.lines.empty(), 1);
  next("验算", !s.checks.empty(), 2);
  next("计算结果", !s.results.empty(), 3);
  next("提示", !s.notes.empty(), 4);
}

const std::vector<std::string>& items_of(const Sections& s, int which) {
  switch (which) {
    case 0:
      return s.inputs;
    case 2:
      return s.checks;
    case 3:
      return s.results;
    default:
      return s.notes;
  }
}

}  // namespace

std::string sheet_text(const SheetDocument& d) {
  const Sections s = sections_of(d, Markup::Unicode);
  std::string out = title_of(d) + "\n";
  if (!d.codes.empty()) out += "依据：" + d.codes + "\n";
  out += "工程名称：" + d.project.name + "\n";
  out += "构件编号：" + d.project.member + "\n";
  out += "计算：" + d.project.designer + "　　校对：" + d.project.checker + "　　日期：" + d.today +
         "\n";
  if (const std::string w = sheet_warning(d); !w.empty()) out += "\n！！" + w + "\n";
  each_section(s, [&](const std::string& heading, int which) {
    out += "\n" + heading + "\n";
    if (which == 1) {
      for (const LineItem& l : s.lines) {
        if (!l.condition.empty()) out += "  " + l.condition + "\n";
        out += "  " + l.line + "\n";
        if (!l.note.empty()) out += "      " + l.note + "\n";
      }
      return;
    }
    for (const std::string& item : items_of(s, which)) out += "  " + item + "\n";
  });
  return out;
}

namespace {

// Markdown would read these as markup; a sheet's words mean them as they are.
std::string md(std::string_view s) {
  std::string out;
  for (const char c : s) {
    if (std::string_view("\\`*_[]<>|#").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string sheet_markdown(const SheetDocument& d) {
  const Sections s = sections_of(d, Markup::Unicode);
  std::string out = "# " + md(title_of(d)) + "\n\n";
  if (!d.codes.empty()) out += "依据：" + md(d.codes) + "\n\n";
  out += "| 工程名称 | " + md(d.project.name) + " | 构件编号 | " + md(d.project.member) + " |\n";
  out += "|---|---|---|---|\n";
  out += "| 计算 | " + md(d.project.designer) + " | 校对 | " + md(d.project.checker) + " |\n";
  out += "| 日期 | " + d.today + " | | |\n";
  if (const std::string w = sheet_warning(d); !w.empty()) out += "\n> **注意：" + md(w) + "**\n";
  each_section(s, [&](const std::string& heading, int which) {
    out += "\n## " + heading + "\n\n";
    if (which == 1) {
      for (const LineItem& l : s.lines) {
        out += "- ";
        if (!l.condition.empty()) out += "*" + md(l.condition) + "*  \n  ";
        out += md(l.line);
        if (!l.note.empty()) out += "  \n  " + md(l.note);
        out += "\n";
      }
      return;
    }
    for (const std::string& item : items_of(s, which)) out += "- " + md(item) + "\n";
  });
  return out;
}

namespace {

constexpr const char* kStyle = R"(@page { size: A4; margin: 20mm 18mm 20mm 22mm; }
body { font-family: "SimSun", "宋体", "AR PL UMing CN", "Noto Serif CJK SC", serif; font-size: 10.5pt;
       line-height: 1.55; color: #000; max-width: 170mm; margin: 0 auto; }
h1 { font-size: 16pt; text-align: center; margin: 0 0 2pt 0; }
p.codes { text-align: center; font-size: 9pt; margin: 0 0 6pt 0; }
table.title { width: 100%; border-collapse: collapse; margin: 6pt 0 10pt 0; }
table.title td { border: 1px solid #000; padding: 2pt 6pt; }
table.title td.key { width: 14%; white-space: nowrap; }
p.warning { border: 2px solid #b00000; color: #b00000; font-weight: bold; padding: 4pt 8pt; }
h2 { font-size: 12pt; margin: 12pt 0 4pt 0; border-bottom: 1px solid #000; }
p.item { margin: 1pt 0 1pt 12pt; }
p.line { margin: 3pt 0 0 12pt; page-break-inside: avoid; }
p.condition { margin: 4pt 0 0 12pt; font-style: italic; }
p.note { margin: 0 0 0 36pt; font-size: 9pt; color: #333; }
span.fail { color: #b00000; font-weight: bold; }
p.picture { margin: 8pt 0 0 12pt; line-height: 100%; page-break-inside: avoid; page-break-after: avoid; }
p.caption { margin: 2pt 0 8pt 12pt; font-size: 9pt; }
)";

std::string html_items(const Sections& s, int which) {
  std::string out;
  if (which == 1) {
    for (const LineItem& l : s.lines) {
      if (!l.condition.empty()) out += "<p class=\"condition\">" + l.condition + "</p>\n";
      out += "<p class=\"line\">" + l.line + "</p>\n";
      if (!l.note.empty()) out += "<p class=\"note\">" + l.note + "</p>\n";
    }
    return out;
  }
  for (const std::string& item : items_of(s, which)) {
    // A failed check stands out on paper as on the screen.
    const bool failed = which == 2 && item.ends_with("不满足");
    out += "<p class=\"item\">" + (failed ? "<span class=\"fail\">" + item + "</span>" : item) +
           "</p>\n";
  }
  return out;
}

std::string html_pictures(const SheetDocument& d, HtmlPictures pictures) {
  std::string out;
  for (std::size_t i = 0; i < d.pictures.size(); ++i) {
    const SheetPicture& p = d.pictures[i];
    // A paragraph each, picture and caption: the text documents of the
    // window's PDF and ODT know no figure.
    out += "<p class=\"picture\">";
    if (pictures == HtmlPictures::Inline)
      out += p.svg;
    else
      out += "<img src=\"zh-picture:" + std::to_string(i) + "\" width=\"" + text(whole(p.width)) +
             "\" height=\"" + text(whole(p.height)) + "\">";
    out += "</p>\n<p class=\"caption\">" + escaped(p.caption) + "</p>\n";
  }
  return out;
}

}  // namespace

std::string sheet_html(const SheetDocument& d, HtmlPictures pictures) {
  const Sections s = sections_of(d, Markup::Html);
  std::string out = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<title>" + escaped(title_of(d)) + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n";
  out += "<body>\n<h1>" + escaped(title_of(d)) + "</h1>\n";
  if (!d.codes.empty()) out += "<p class=\"codes\">依据：" + escaped(d.codes) + "</p>\n";
  const auto cell = [](const char* key, const std::string& value) {
    return "<td class=\"key\" width=\"14%\">" + std::string(key) + "</td><td width=\"36%\">" +
           escaped(value) + "</td>";
  };
  // The title block's widths as attributes too: the window's PDF and ODT
  // read those, not the style.
  out +=
      "<table class=\"title\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
  out += "<tr>" + cell("工程名称", d.project.name) + cell("构件编号", d.project.member) + "</tr>\n";
  out += "<tr>" + cell("计算", d.project.designer) + cell("校对", d.project.checker) + "</tr>\n";
  out += "<tr>" + cell("日期", d.today) + "<td class=\"key\"></td><td></td></tr>\n</table>\n";
  if (const std::string w = sheet_warning(d); !w.empty())
    out += "<p class=\"warning\">注意：" + escaped(w) + "</p>\n";
  each_section(s, [&](const std::string& heading, int which) {
    out += "<h2>" + heading + "</h2>\n" + html_items(s, which);
    // The pictures go with the results they show.
    if (which == 3) out += html_pictures(d, pictures);
  });
  if (s.results.empty()) out += html_pictures(d, pictures);
  return out + "</body>\n</html>\n";
}

std::string write_sheet(const SheetDocument& d, SheetForm form) {
  switch (form) {
    case SheetForm::Json:
      return sheet_json(d);
    case SheetForm::Text:
      return sheet_text(d);
    case SheetForm::Markdown:
      return sheet_markdown(d);
    case SheetForm::Html:
      return sheet_html(d);
  }
  return {};
}

}  // namespace zh

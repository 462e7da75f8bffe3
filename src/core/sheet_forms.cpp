#include "core/sheet_forms.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <type_traits>

#include "core/case_file.hpp"
#include "core/code_digests.hpp"
#include "core/json_number.hpp"
#include "core/json_out.hpp"
#include "core/numeric.hpp"
#include "core/product.hpp"
#include "core/sheet_parts.hpp"

namespace zh {

std::size_t sheet_parts::char_length(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return std::min(n, s.size() - i);
}

void sheet_parts::append_escaped(std::string& out, std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    // The bytes that stand as they are, at once.
    std::size_t plain = i;
    while (plain < s.size() && s[plain] != '&' && s[plain] != '<' && s[plain] != '>' &&
           s[plain] != '"')
      ++plain;
    out.append(s, i, plain - i);
    if (plain == s.size()) return;
    switch (s[plain]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += "&quot;";
    }
    i = plain + 1;
  }
}

std::string sheet_parts::escaped(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  append_escaped(out, s);
  return out;
}

using namespace sheet_parts;

namespace {

// ---- the writing of a quantity ----------------------------------------------

// What a subscript may hold: letters, digits and words ("n_底", "A_sv", "h_0"),
// up to the next operator, bracket, blank or punctuation.
bool subscript_char(std::string_view ch) {
  if (ch.size() == 1) return std::isalnum(static_cast<unsigned char>(ch[0])) != 0;
  // The stops are of two and three bytes: told apart by their last two.
  if (ch.size() > 3) return true;
  const unsigned tail =
      static_cast<unsigned char>(ch[ch.size() - 2]) << 8 | static_cast<unsigned char>(ch.back());
  switch (tail) {
    case 0x8892:  // − U+2212
    case 0xC397:  // × U+00D7
    case 0xC2B7:  // · U+00B7
    case 0x889A:  // √ U+221A
    case 0x89A4:  // ≤ U+2264
    case 0x89A5:  // ≥ U+2265
    case 0xBC88:  // （ U+FF08
    case 0xBC89:  // ） U+FF09
    case 0xBC8C:  // ， U+FF0C
    case 0xBC9A:  // ： U+FF1A
    case 0xC2B2:  // ² U+00B2
    case 0xC2B3:  // ³ U+00B3
      break;
    default:
      return true;
  }
  static constexpr std::array<std::string_view, 12> kStops = {"−",  "×",  "·",  "√",  "≤", "≥",
                                                              "（", "）", "，", "：", "²", "³"};
  return std::find(kStops.begin(), kStops.end(), ch) == kStops.end();
}

std::string tex_text(std::string_view s);

// Words as TeX's \text{} holds them: its own characters escaped.
std::string tex_words(std::string_view s) {
  std::string out;
  for (const char c : s) {
    if (std::string_view("{}%$#&_").find(c) != std::string_view::npos) out += '\\';
    if (c == '\\' || c == '^' || c == '~') {
      out += ' ';
      continue;
    }
    out += c;
  }
  return out;
}

// Text as a form holds it: escaped in the forms of markup.
std::string in_markup(std::string_view s, Markup markup) {
  if (markup == Markup::Tex) return tex_text(s);
  return markup == Markup::Unicode ? std::string(s) : escaped(s);
}

// Digits and a minus raised or lowered in plain Unicode; nothing when some
// character has no such form.
std::optional<std::string> unicode_script(std::string_view s, bool raised) {
  // All or nothing: "-12" raised gives "⁻¹²", but "2n" gives nothing at all, so a caller never
  // gets half a run in small digits. A minus has a form here only when raised.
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
  // An empty run counts as having no such form, so the caller's fallback decides what is written.
  return out.empty() ? std::nullopt : std::optional(out);
}

// The end of what a "^" raises: a bracketed group, or a number or a name.
std::size_t exponent_end(std::string_view s, std::size_t from) {
  // Returns the index just past the exponent. Depth counting lets brackets nest: for "(a+(b))·c"
  // it ends after the second ")", leaving "·c" outside.
  if (from < s.size() && s[from] == '(') {
    int depth = 0;
    for (std::size_t i = from; i < s.size(); ++i) {
      if (s[i] == '(') ++depth;
      if (s[i] == ')' && --depth == 0) return i + 1;
    }
    // A bracket that is never closed takes the rest of the text.
    return s.size();
  }
  // When neither a minus, a letter, a digit nor a point follows, the result equals `from`, which
  // styled reads as "no exponent" and keeps the caret as a plain character.
  std::size_t i = from;
  if (i < s.size() && s[i] == '-') ++i;
  while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
  return i;
}

// Raised and lowered text where no character holds it: "x^(n − 1)".
std::string script_markup(const std::string& inner, bool up, Markup markup) {
  if (markup == Markup::Html) return up ? "<sup>" + inner + "</sup>" : "<sub>" + inner + "</sub>";
  return std::string("<text:span text:style-name=\"") + (up ? "Sup" : "Sub") + "\">" + inner +
         "</text:span>";
}

std::string raised(std::string_view group, Markup markup) {
  const bool bracketed = group.size() >= 2 && group.front() == '(' && group.back() == ')';
  const std::string_view inner = bracketed ? group.substr(1, group.size() - 2) : group;
  if (markup == Markup::Tex) return "^{" + styled(inner, markup) + "}";
  if (const auto up = unicode_script(inner, true)) return *up;
  if (markup != Markup::Unicode) return script_markup(styled(inner, markup), true, markup);
  return "^" + styled(group, markup);
}

bool ascii_only(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string lowered(std::string_view run, Markup markup) {
  if (markup == Markup::Tex) {
    const bool digits = std::all_of(
        run.begin(), run.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (digits) return "_{" + std::string(run) + "}";
    if (ascii_only(run)) return "_{\\mathrm{" + tex_text(run) + "}}";
    return "_{\\text{" + tex_words(run) + "}}";
  }
  if (const auto down = unicode_script(run, false)) return *down;
  if (markup != Markup::Unicode) return script_markup(escaped(run), false, markup);
  return std::string(run);
}

// The same into `out`: a subscript of letters or words at once, where no
// character of it has a lowered form.
void append_lowered(std::string& out, std::string_view run, Markup markup) {
  const bool digit = !run.empty() && std::isdigit(static_cast<unsigned char>(run[0]));
  if (markup == Markup::Html && !digit) {
    out += "<sub>";
    append_escaped(out, run);
    out += "</sub>";
    return;
  }
  if (markup == Markup::Unicode && !digit) {
    out += run;
    return;
  }
  out += lowered(run, markup);
}

// Units as a person writes them: "mm2" is mm², "kN/m3" is kN/m³.
std::string unit_text(std::string_view unit) {
  // Only a 2 or 3 directly after an "m" and not followed by another digit is raised, so "mm2"
  // changes while "m20" and "mm4" stay as written.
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

std::string with_unit(std::string value, std::string_view unit, Markup markup) {
  if (unit.empty()) return value;
  if (markup == Markup::Tex) return value + "\\ \\text{" + tex_words(unit_text(unit)) + "}";
  return value + " " + in_markup(unit_text(unit), markup);
}

// A line's value for a person: a whole number as it is, any other to four
// significant digits.
std::string value_text(double v) {
  return person_number(line_value_text(v));
}

// "n ≤ n_可布" with its numbers: "3 ≤ 5".
std::string check_numbers(const SheetCheck& c, Markup markup) {
  if (!c.shown.empty()) return styled(c.shown, markup);
  for (const std::string_view relation : {" ≤ ", " ≥ ", " < ", " > ", " = "}) {
    if (c.what.find(relation) != std::string::npos)
      return value_text(c.value) + in_markup(relation, markup) + value_text(c.limit);
  }
  return value_text(c.value) + "，限值 " + value_text(c.limit);
}

std::string input_text(const SheetInput& in, Markup markup) {
  std::string s = in_markup(in.caption, markup);
  // A caption that ends with the symbol already ("填土重度γ") names it once.
  std::string plain = in.symbol;
  std::erase(plain, '_');
  if (!in.symbol.empty() && !in.caption.ends_with(plain)) s += " " + styled(in.symbol, markup);
  return s + "：" + with_unit(in_markup(in.text, markup), in.unit, markup);
}

// A field that shows a number to more significant digits than this shows
// fifteen: the sheet gives it to four.
constexpr std::size_t kLongestResult = 7;

// A field's text as a sheet writes it: a number it starts with gets the
// digit before its point ("0.038"), and one the field shows to fifteen
// digits is given to four ("1.273 %"); the rest as the field shows it.
std::string result_number(const std::string& field) {
  // A literal 0 a window writes before a number's sign ("0-.177") is no digit.
  if (field.size() > 2 && field.starts_with("0-") &&
      (std::isdigit(static_cast<unsigned char>(field[2])) || field[2] == '.'))
    return result_number(field.substr(1));
  std::size_t end = field.starts_with('-') ? 1 : 0;
  const std::size_t from = end;
  while (end < field.size() &&
         (std::isdigit(static_cast<unsigned char>(field[end])) || field[end] == '.'))
    ++end;
  const std::string number = field.substr(0, end);
  const std::optional<double> v = end > from ? strict(number) : std::nullopt;
  if (!v) return field;
  std::size_t significant = 0;
  for (std::size_t i = from, leading = 1; i < end; ++i) {
    if (field[i] == '.') continue;
    leading = leading && field[i] == '0';
    if (!leading) ++significant;
  }
  const bool long_digits = significant > kLongestResult && number.find('.') != std::string::npos;
  return (long_digits ? sheet_number(*v) : sheet_text(*v)) + field.substr(end);
}

std::string result_text(const SheetResult& r, Markup markup) {
  const std::string text = result_number(r.text);
  // The field's unit follows a number ("I级 434 mm²"), not a word ("合理").
  const bool number = !text.empty() && std::isdigit(static_cast<unsigned char>(text.back()));
  const std::string shown = in_markup(text, markup);
  return in_markup(r.caption, markup) + "：" + (number ? with_unit(shown, r.unit, markup) : shown) +
         (r.earlier ? "（此前一次计算的结果，本次计算未达到）" : "");
}

constexpr std::array<const char*, 10> kNumerals = {"一", "二", "三", "四", "五",
                                                   "六", "七", "八", "九", "十"};

// The condition that chose a branch, with the numbers it compared:
// "p_1 > p_2（12.59 > 12.25）".
std::string condition_text(const std::string& formula, const std::string& shown) {
  if (formula.empty() || shown.empty()) return formula;
  return formula + "（" + shown + "）";
}

std::vector<LineItem> line_items(const SheetDocument& d, Markup markup) {
  std::vector<LineItem> items;
  for (const SheetLine& l : d.lines) {
    std::string note = l.note;
    if (l.single) note += std::string(note.empty() ? "" : "；") + "此值以单精度保存";
    items.push_back({styled(condition_text(l.condition, l.condition_shown), markup),
                     line_text(l, markup) + beside(l.source, markup), styled(note, markup)});
  }
  return items;
}

std::vector<std::string> check_items(const SheetDocument& d, Markup markup) {
  std::vector<std::string> items;
  for (const SheetCheck& c : d.checks) {
    // The code's checks the window's rules leave out say so.
    std::string s = std::string(c.review ? "校核　" : "") + check_text(c, markup) + "，" +
                    verdict_mark(c.ok, markup);
    if (!c.note.empty()) s += "（" + styled(c.note, markup) + "）";
    items.push_back(s + beside(c.source, markup));
  }
  return items;
}

std::string note_text(const SheetNote& n, Markup markup) {
  std::string s = n.condition.empty()
                      ? std::string()
                      : styled(condition_text(n.condition, n.condition_shown), markup) + "：";
  return std::string(n.review ? "校核：" : "") + s + styled(n.text, markup) +
         beside(n.source, markup);
}

}  // namespace

// A source as it stands beside a line: "〔GB 50010-2002 式 8.1.2-1〕", in a
// smaller face on a page; nothing beside arithmetic.
std::string sheet_parts::beside(const Origin& source, Markup markup) {
  const std::string text = source_text(source);
  if (text.empty()) return text;
  if (markup == Markup::Html)
    return " <span class=\"source\">〔" + styled(text, markup) + "〕</span>";
  if (markup == Markup::Odf)
    return "　<text:span text:style-name=\"Source\">〔" + styled(text, markup) + "〕</text:span>";
  return "　〔" + styled(text, markup) + "〕";
}

std::string sheet_parts::verdict_mark(const std::string& verdict, bool failed, Markup markup) {
  if (!failed) return in_markup(verdict, markup);
  switch (markup) {
    case Markup::Unicode:
    case Markup::Tex:
      return "【" + verdict + "】";
    case Markup::Html:
      return "<span class=\"fail\">" + escaped(verdict) + "</span>";
    case Markup::Odf:
      return "<text:span text:style-name=\"Fail\">" + escaped(verdict) + "</text:span>";
  }
  return verdict;
}

std::string sheet_parts::verdict_mark(bool ok, Markup markup) {
  return verdict_mark(ok ? "满足" : "不满足", !ok, markup);
}

std::string sheet_title(const SheetDocument& d) {
  return (d.title.empty() ? d.caption : d.title) + " 计算书";
}

std::string sheet_parts::window_caption(const SheetDocument& d) {
  return !d.title.empty() && d.title != d.caption ? "窗口：" + d.caption : std::string();
}

std::string sheet_parts::title_of(const SheetDocument& d) {
  const std::string w = window_caption(d);
  return sheet_title(d) + (w.empty() ? "" : "（" + w + "）");
}

std::string sheet_parts::overall_verdict(const SheetDocument& d) {
  return verdict_text(conclusion_of(d).verdict);
}

std::string header_verdict(const SheetDocument& d) {
  return "结论：" + overall_verdict(d);
}

bool not_met(const SheetDocument& d) {
  return conclusion_of(d).verdict == Conclusion::Verdict::not_met;
}

std::vector<std::vector<TitleCell>> sheet_parts::title_rows(const SheetDocument& d) {
  std::vector<TitleCell> project = {{"工程名称", d.project.name, 5},
                                    {"结论", overall_verdict(d), 1, not_met(d)}};
  return {std::move(project),
          {{"构件编号", d.project.member},
           {"计算日期", d.today},
           {"计算程序", std::string(product::kName) + " " + product::kVersion, 3}}};
}

std::vector<std::vector<TitleCell>> sheet_parts::title_table(const SheetDocument& d) {
  std::vector<std::vector<TitleCell>> rows = title_rows(d);
  std::vector<TitleCell> names, dates;
  for (const Role& r : kRoles) {
    names.push_back({r.caption, d.project.*r.name});
    dates.push_back({"日期", d.project.*r.date});
  }
  rows.push_back(std::move(names));
  rows.push_back(std::move(dates));
  return rows;
}

std::string sheet_parts::picture_caption(const SheetDocument& d, std::size_t i) {
  return "图 " + std::to_string(i + 1) + "　" + d.pictures[i].caption;
}

namespace {

// A name of the running header past this many characters is cut short.
constexpr std::size_t kHeaderName = 16;

std::string cut_short(const std::string& name) {
  std::size_t i = 0, n = 0;
  while (i < name.size() && n < kHeaderName) i += char_length(name, i), ++n;
  return i < name.size() ? name.substr(0, i) + "…" : name;
}

}  // namespace

std::string running_header(const SheetDocument& d) {
  std::string out;
  if (!d.project.name.empty()) out += "工程名称：" + cut_short(d.project.name) + "　";
  if (!d.project.member.empty()) out += "构件编号：" + cut_short(d.project.member) + "　";
  return out + sheet_title(d);
}

std::string page_numbers(int page, int pages) {
  return kPageBefore + std::to_string(page) + kPageAmong + std::to_string(pages) + kPageAfter;
}

// Only the last extension counts, in either case of letters: "a.json.txt" is text and "a.HTM" is
// HTML. No extension, or one that is not listed, gives nothing.
std::optional<SheetForm> sheet_form_of(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder's name: "v1.2/sheet" has no extension.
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

namespace {

// A character of a formula in TeX: the operators and relations as TeX's
// commands, digits raised or lowered as powers and subscripts, TeX's own
// characters escaped; what is none of these, as it is.
std::string tex_char(std::string_view ch) {
  static constexpr std::pair<std::string_view, std::string_view> kTex[] = {
      {"×", "\\times "}, {"−", "-"},      {"·", "\\cdot "},       {"≤", "\\le "},
      {"≥", "\\ge "},    {"≠", "\\ne "},  {"…", "\\ldots "},      {"%", "\\%"},
      {"#", "\\#"},      {"&", "\\&"},    {"$", "\\$"},           {"{", "\\{"},
      {"}", "\\}"},      {"~", "\\sim "}, {"\\", "\\backslash "}, {"²", "^{2}"},
      {"³", "^{3}"},     {"₀", "_{0}"},   {"₁", "_{1}"},          {"₂", "_{2}"}};
  for (const auto& [from, to] : kTex)
    if (ch == from) return std::string(to);
  return std::string(ch);
}

// Whether a character is a word's (Chinese, or punctuation of Chinese text),
// which TeX writes in \text{}.
bool word_char(std::string_view ch) {
  return !ch.empty() && static_cast<unsigned char>(ch[0]) >= 0xE3;
}

// Plain text in TeX: runs of words in \text{}, the rest character by character.
std::string tex_text(std::string_view s) {
  std::string out, words;
  const auto end_words = [&] {
    if (!words.empty()) out += "\\text{" + tex_words(words) + "}";
    words.clear();
  };
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = char_length(s, i);
    const std::string_view ch = s.substr(i, n);
    i += n;
    if (word_char(ch) && tex_char(ch) == ch) {
      words += ch;
      continue;
    }
    end_words();
    out += tex_char(ch);
  }
  end_words();
  return out;
}

// The end of the group "(…)" that starts at `from`.
std::size_t group_end(std::string_view s, std::size_t from) {
  int depth = 0;
  for (std::size_t i = from; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    if (s[i] == ')' && --depth == 0) return i + 1;
  }
  return s.size();
}

// What TeX needs besides the subscripts and powers: a root over its group,
// a name of several letters (Int, min, max) upright.
std::optional<std::pair<std::string, std::size_t>> tex_step(std::string_view s, std::size_t i) {
  if (s.substr(i).starts_with("√")) {
    const std::size_t from = i + std::string_view("√").size();
    if (from < s.size() && s[from] == '(') {
      const std::size_t end = group_end(s, from);
      const std::size_t inner_end = end > from + 1 && s[end - 1] == ')' ? end - 1 : end;
      return std::pair{
          "\\sqrt{" + styled(s.substr(from + 1, inner_end - from - 1), Markup::Tex) + "}", end};
    }
    return std::pair{std::string("\\sqrt "), from};
  }
  std::size_t end = i;
  while (end < s.size() && std::isalpha(static_cast<unsigned char>(s[end]))) ++end;
  const bool glued =
      i > 0 && (std::isalpha(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_');
  if (end - i >= 2 && !glued && (end == s.size() || s[end] != '_'))
    return std::pair{"\\mathrm{" + std::string(s.substr(i, end - i)) + "}", end};
  return std::nullopt;
}

}  // namespace

void append_styled(std::string& out, std::string_view s, Markup markup) {
  for (std::size_t i = 0; i < s.size();) {
    if (markup == Markup::Tex) {
      if (const auto step = tex_step(s, i)) {
        out += step->first;
        i = step->second;
        continue;
      }
    }
    if (s[i] == '_' && i + 1 < s.size()) {
      std::size_t end = i + 1;
      // "A_s,底" keeps its comma inside; "min(a_1, b)" ends the subscript there.
      while (end < s.size() && (subscript_char(s.substr(end, char_length(s, end))) ||
                                (s[end] == ',' && end + 1 < s.size() && s[end + 1] != ' ')))
        end += char_length(s, end);
      if (end > i + 1) {
        append_lowered(out, s.substr(i + 1, end - i - 1), markup);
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
    if (markup == Markup::Tex && word_char(s.substr(i, n)) &&
        tex_char(s.substr(i, n)) == s.substr(i, n)) {
      // A run of words at once, in one \text{}.
      std::size_t end = i;
      while (end < s.size() && word_char(s.substr(end, char_length(s, end))) &&
             tex_char(s.substr(end, char_length(s, end))) == s.substr(end, char_length(s, end)))
        end += char_length(s, end);
      out += tex_text(s.substr(i, end - i));
      i = end;
      continue;
    }
    // What follows up to the next subscript or power, at once.
    std::size_t end = i + n;
    while (markup != Markup::Tex && end < s.size() && s[end] != '_' && s[end] != '^')
      end += char_length(s, end);
    if (markup == Markup::Tex)
      out += in_markup(s.substr(i, n), markup);
    else if (markup == Markup::Unicode)
      out.append(s.substr(i, end - i));
    else
      append_escaped(out, s.substr(i, end - i));
    i = end;
  }
}

std::string styled(std::string_view s, Markup markup) {
  std::string out;
  append_styled(out, s, markup);
  return out;
}

// Undoes the small digits and the typographic minus in ASCII: "10⁻³ mm²" becomes "10^-3 mm^2" and
// "h₀" becomes "h0". Every other character passes through unchanged.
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
      // The minus is not in kUp, so `up` is then the end of the table and its offset of 10 would
      // give ":" instead of a digit; hence the minus is tested first.
      out += ch == "⁻" ? '-' : static_cast<char>('0' + (up - kUp.begin()));
      continue;
    }
    // Any other character closes the run, so "a²+b²" gets a caret for each square while "10¹²"
    // gets one for both digits.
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

std::string source_text(const Origin& source) {
  using Source = Origin::Kind;
  if (source.kind == Source::Program) {
    std::string s = "本程序规定";
    if (!source.code_rule.empty())
      s += "；" + (source.edition ? std::string(source.edition->code) + " " : std::string("规范")) +
           "要求：" + std::string(source.code_rule);
    return s;
  }
  if (source.kind != Source::Code || !source.edition) return {};
  std::string s(source.edition->code);
  if (!source.equation.empty())
    s += " 式 " + std::string(source.equation);
  else if (!source.table.empty())
    s += " 表 " + std::string(source.table);
  else if (!source.clause.empty())
    s += " 第 " + std::string(source.clause) + " 条";
  else if (!source.subject.empty())
    s += " " + std::string(source.subject);
  return s;
}

std::vector<const Edition*> cited_editions(const SheetDocument& d) {
  std::vector<const Edition*> out;
  const auto cite = [&](const Origin& s) {
    if (!s.edition) return;
    // Two constants of one edition are the same edition.
    for (const Edition* e : out)
      if (e->code == s.edition->code) return;
    out.push_back(s.edition);
  };
  for (const SheetLine& l : d.lines) cite(l.source);
  for (const SheetCheck& c : d.checks) cite(c.source);
  for (const SheetNote& n : d.notes) cite(n.source);
  return out;
}

std::string basis_text(const SheetDocument& d) {
  std::string out;
  for (const Edition* e : cited_editions(d))
    out += (out.empty() ? "" : "，") + std::string(e->code) + std::string(e->title);
  return out;
}

std::string check_text(const SheetCheck& c, Markup markup) {
  if (markup == Markup::Tex) return styled(c.what, markup) + "\\quad " + check_numbers(c, markup);
  return styled(c.what, markup) + "：" + check_numbers(c, markup);
}

std::string line_text(const SheetLine& line, Markup markup) {
  const std::string value = value_text(line.result);
  std::string out;
  append_styled(out, line.symbol, markup);
  // A value given as it is (a table's) is written once, as a person reads it.
  const bool given = line.formula == text(line.result);
  if (line.formula != line.symbol && line.formula != value && !given) {
    out += " = ";
    append_styled(out, line.formula, markup);
  }
  if (line.shown != line.formula && line.shown != value && !given) {
    out += " = ";
    append_styled(out, line.shown, markup);
  }
  out += " = ";
  out += with_unit(value, line.unit, markup);
  return out;
}

// The first state that applies is the only one told, so the order is a ranking: a sheet that
// stopped and whose inputs have changed since reports the stop. An empty result means there is
// nothing to warn of, and the writers test for that.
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

std::vector<const CodeDigest*> cited_code_tables(const SheetDocument& d) {
  std::vector<const CodeDigest*> out;
  const auto use = [&](std::string_view code) {
    const CodeDigest* t = code_digest(code);
    if (t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  };
  for (const Edition* e : cited_editions(d)) use(e->code);
  bool program = false;
  const auto note = [&](const Origin& o) { program = program || o.kind == Origin::Kind::Program; };
  for (const SheetLine& l : d.lines) note(l.source);
  for (const SheetCheck& c : d.checks) note(c.source);
  for (const SheetNote& n : d.notes) note(n.source);
  if (program) use(kProgramRules);
  return out;
}

// ---- the machine form ---------------------------------------------------------

namespace {

// "source": "code" with the edition, clause and equation or table; "program"
// with what the code asks instead; or "arithmetic". Absent keys are empty.
void with_source(JsonOut& j, const Origin& s) {
  using Source = Origin::Kind;
  const auto put = [&](const char* key, std::string_view value) {
    if (!value.empty()) j.member(key, value);
  };
  switch (s.kind) {
    case Source::None:
      j.key("source").null();
      return;
    case Source::Arithmetic:
      j.member("source", "arithmetic");
      return;
    case Source::Program:
      j.member("source", "program");
      if (s.edition) put("code", s.edition->code);
      put("code_rule", s.code_rule);
      return;
    case Source::Code:
      j.member("source", "code");
      if (s.edition) put("code", s.edition->code);
      put("clause", s.clause);
      put("equation", s.equation);
      put("table", s.table);
      put("subject", s.subject);
      return;
  }
}

constexpr const char* kRelations[] = {"<", "<=", ">", ">=", "==", "!="};

void strings(JsonOut& j, const char* key, const std::vector<std::string>& items) {
  j.key(key).array();
  for (const std::string& s : items) j.value(s);
  j.end();
}

// Every check weighed, the one that governs and the verdict: "met",
// "not_met" or "unfinished", with its words ("满足", "不满足", "未完成").
void conclusion_json(JsonOut& j, const Conclusion& c) {
  static constexpr const char* kVerdicts[] = {"met", "not_met", "unfinished"};
  j.key("conclusion").object();
  j.member("verdict", kVerdicts[static_cast<int>(c.verdict)]);
  j.member("verdict_text", verdict_text(c.verdict));
  if (c.governing < 0)
    j.key("governing").null();
  else
    j.member("governing", c.governing);
  j.key("items").array();
  for (const ConclusionItem& i : c.items) {
    j.object().member("what", i.what).member("check", i.check);
    j.key("value").number(i.value).key("limit").number(i.limit).member("unit", i.unit);
    if (i.utilisation)
      j.key("utilisation").number(*i.utilisation);
    else
      j.key("utilisation").null();
    j.member("utilisation_is", i.inverse ? "limit/value" : "value/limit");
    j.member("ok", i.ok).member("review", i.review).member("note", i.note);
    with_source(j, i.source);
    j.end();
  }
  j.end().end();
}

void project_json(JsonOut& j, const Project& p) {
  j.key("project").object();
  j.member("name", p.name).member("member", p.member);
  for (const Role& r : kRoles) j.member(r.option, p.*r.name);
  for (const Role& r : kRoles) j.key(std::string(r.option) + "_date").value(p.*r.date);
  j.end();
}

void inputs_json(JsonOut& j, const std::vector<SheetInput>& inputs) {
  j.key("inputs").array();
  for (const SheetInput& in : inputs) {
    j.object().member("name", in.name).member("caption", in.caption);
    j.member("symbol", in.symbol).member("text", in.text).member("unit", in.unit);
    if (in.domain.numeric) {
      j.key("domain").object();
      domain_members(in.domain, [&j](const char* key, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, JsonNumber>)
          j.key(key).number(value.value);
        else
          j.member(key, value);
      });
      j.end();
    }
    j.end();
  }
  j.end();
}

void lines_json(JsonOut& j, const std::vector<SheetLine>& lines) {
  j.key("lines").array();
  for (const SheetLine& l : lines) {
    j.object().member("symbol", l.symbol).member("formula", l.formula);
    j.member("values", l.values).member("shown", l.shown).key("result").number(l.result);
    j.member("unit", l.unit).member("note", l.note).member("condition", l.condition);
    j.member("single", l.single);
    with_source(j, l.source);
    j.end();
  }
  j.end();
}

void checks_json(JsonOut& j, const std::vector<SheetCheck>& checks) {
  j.key("checks").array();
  for (const SheetCheck& c : checks) {
    j.object().member("what", c.what).member("relation", kRelations[static_cast<int>(c.relation)]);
    j.member("values", c.values).key("value").number(c.value).key("limit").number(c.limit);
    j.member("ok", c.ok).member("note", c.note).member("unit", c.unit).member("review", c.review);
    with_source(j, c.source);
    j.end();
  }
  j.end();
}

void notes_json(JsonOut& j, const std::vector<SheetNote>& notes) {
  j.key("notes").array();
  for (const SheetNote& n : notes) {
    j.object().member("text", n.text).member("condition", n.condition);
    j.member("review", n.review);
    with_source(j, n.source);
    j.end();
  }
  j.end();
}

void results_json(JsonOut& j, const std::vector<SheetResult>& results) {
  j.key("results").array();
  for (const SheetResult& r : results) {
    j.object().member("name", r.name).member("caption", r.caption);
    j.member("text", r.text).member("unit", r.unit);
    if (r.earlier) j.member("earlier", true);
    j.end();
  }
  j.end();
}

void pictures_json(JsonOut& j, const std::vector<SheetPicture>& pictures) {
  j.key("pictures").array();
  for (const SheetPicture& p : pictures) {
    j.object().member("caption", p.caption).key("width").number(p.width);
    j.key("height").number(p.height).member("svg", p.svg).end();
  }
  j.end();
}

// About what a form of the sheet takes, to make room for it once: so much,
// and so much a line or check, and its pictures' SVG so many times over.
std::size_t expected_size(const SheetDocument& d, std::size_t base, std::size_t per_item,
                          std::size_t per_svg) {
  std::size_t size = base + per_item * (d.lines.size() + d.checks.size());
  for (const SheetPicture& p : d.pictures) size += per_svg * p.svg.size();
  return size;
}

// The machine form into `out`, as a file holds it or a page's script.
void write_sheet_json(std::string& out, const SheetDocument& d, JsonLayout layout) {
  const std::vector<const Edition*> cited = cited_editions(d);
  {
    JsonOut j(out, layout);
    j.object().member("format", 1).member("window", d.window).member("caption", d.caption);
    j.member("title", sheet_title(d));
    j.key("program").object().member("name", product::kName);
    j.member("version", product::kVersion).end();
    // What a verification makes again, and with which tables it was made.
    j.key("case").object().member("format", kCaseFormat).member("window", d.window);
    j.member("today", d.today).member("date_separator", d.date_separator);
    strings(j, "steps", d.steps);
    j.end();
    j.key("code_tables").array();
    for (const CodeDigest* t : cited_code_tables(d))
      j.object()
          .member("code", t->code)
          .member("module", t->module)
          .member("digest", t->digest)
          .end();
    j.end();
    j.member("codes", basis_text(d));
    j.key("editions").array();
    for (const Edition* e : cited)
      j.object().member("code", e->code).member("title", e->title).end();
    j.end();
    j.member("today", d.today);
    project_json(j, d.project);
    j.member("calculated", d.calculated).member("current", d.current);
    j.member("stopped", d.stopped).member("unfinished", d.unfinished).member("stop", d.stop);
    inputs_json(j, d.inputs);
    lines_json(j, d.lines);
    checks_json(j, d.checks);
    notes_json(j, d.notes);
    results_json(j, d.results);
    strings(j, "messages", d.messages);
    conclusion_json(j, conclusion_of(d));
    pictures_json(j, d.pictures);
    j.end();
  }
  out += '\n';
}

}  // namespace

std::string sheet_json(const SheetDocument& d) {
  std::string out;
  out.reserve(expected_size(d, 16384, 512, 2));
  write_sheet_json(out, d, kSheetJson);
  return out;
}

// ---- the forms a person reads -----------------------------------------------

namespace sheet_parts {

Sections sections_of(const SheetDocument& d, Markup markup, const SheetMarks* marks) {
  Sections s;
  if (marks) {
    const auto flags = [](const std::set<std::size_t>& marked, std::size_t n) {
      std::vector<bool> out(n);
      for (const std::size_t i : marked)
        if (i < n) out[i] = true;
      return out;
    };
    s.changed[kInputs] = flags(marks->inputs, d.inputs.size());
    s.changed[kLines] = flags(marks->lines, d.lines.size());
    s.changed[kChecks] = flags(marks->checks, d.checks.size());
    s.changed[kResults] = flags(marks->results, d.results.size());
  }
  for (const SheetInput& in : d.inputs) s.inputs.push_back(input_text(in, markup));
  s.lines = line_items(d, markup);
  s.checks = check_items(d, markup);
  for (const SheetResult& r : d.results) s.results.push_back(result_text(r, markup));
  s.conclusion = conclusion_items(d, markup);
  for (const SheetNote& n : d.notes) s.notes.push_back(note_text(n, markup));
  for (const std::string& m : d.messages) s.notes.push_back(in_markup(m, markup));
  return s;
}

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
  next("计算结果", !s.results.empty(), kResults);
  next("结论", !s.conclusion.empty(), kConclusion);
  next("提示", !s.notes.empty(), kNotes);
}

bool pictures_before(const Sections& s, int which) {
  return which == kConclusion && s.results.empty();
}

bool pictures_last(const Sections& s) {
  return s.results.empty() && s.conclusion.empty();
}

const std::vector<std::string>& items_of(const Sections& s, int which) {
  switch (which) {
    case 0:
      return s.inputs;
    case 2:
      return s.checks;
    case 3:
      return s.results;
    case kConclusion:
      return s.conclusion;
    default:
      return s.notes;
  }
}

bool changed_item(const Sections& s, int which, std::size_t i) {
  return i < s.changed[which].size() && s.changed[which][i];
}

bool joins_previous(const std::vector<std::string>& items, int which, std::size_t i) {
  return items[i - 1].ends_with("：") || (which == kConclusion && i + 1 == items.size());
}

}  // namespace sheet_parts

std::string sheet_text(const SheetDocument& d) {
  const Sections s = sections_of(d, Markup::Unicode);
  std::string out = title_of(d) + "\n";
  if (const std::string b = basis_text(d); !b.empty()) out += "依据：" + b + "\n";
  for (const std::vector<TitleCell>& row : title_rows(d)) {
    for (std::size_t i = 0; i < row.size(); ++i)
      out += (i == 0 ? "" : "　　") + row[i].key + "：" +
             verdict_mark(row[i].value, row[i].fail, Markup::Unicode);
    out += "\n";
  }
  for (const Role& r : kRoles)
    out +=
        std::string(r.caption) + "：" + d.project.*r.name + "　　日期：" + d.project.*r.date + "\n";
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
  // Applied last, to text already styled in plain Unicode; escaping earlier would put backslashes
  // between a mark and its run.
  std::string out;
  for (const char c : s) {
    if (std::string_view("\\`*_[]<>|#").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

namespace {

// A file name as a Markdown link's destination: the characters that would
// end it or read as markup percent-encoded, the rest (Chinese included) as it is.
std::string link_to(std::string_view name) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F ||
        std::string_view("%()<>[]\\").find(c) != std::string_view::npos) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// Each picture and its caption, as the HTML has them.
std::string markdown_pictures(const SheetDocument& d, const std::vector<std::string>& files) {
  std::string out;
  for (std::size_t i = 0; i < d.pictures.size(); ++i) {
    const std::string caption = md(d.pictures[i].caption);
    if (i < files.size()) out += "\n![" + caption + "](" + link_to(files[i]) + ")\n";
    out += "\n*" + caption + "*\n";
  }
  return out;
}

// A line a book marks as changed carries a bar before it, as a change bar
// stands in the margin of a printed page.
constexpr const char* kChangeBar = "▌";

}  // namespace

std::string sheet_markdown(const SheetDocument& d, const std::vector<std::string>& picture_files) {
  return sheet_markdown_body(d, {}, picture_files);
}

std::string sheet_markdown_body(const SheetDocument& d, const SheetPlace& place,
                                const std::vector<std::string>& picture_files) {
  const Sections s = sections_of(d, Markup::Unicode, place.marks);
  const std::string title(static_cast<std::size_t>(place.heading), '#');
  std::string out = title + " " + md(title_of(d)) + "\n\n";
  if (const std::string b = basis_text(d); !b.empty()) out += "依据：" + md(b) + "\n\n";
  std::vector<std::vector<TitleCell>> rows = title_rows(d);
  for (const Role& r : kRoles)
    rows.push_back({{r.caption, d.project.*r.name}, {"日期", d.project.*r.date}});
  for (std::size_t r = 0; r < rows.size(); ++r) {
    out += "|";
    for (std::size_t i = 0; i < 3; ++i)
      out += i < rows[r].size()
                 ? " " + md(rows[r][i].key) + " | " +
                       md(verdict_mark(rows[r][i].value, rows[r][i].fail, Markup::Unicode)) + " |"
                 : " | |";
    out += r == 0 ? "\n|---|---|---|---|---|---|\n" : "\n";
  }
  if (const std::string w = sheet_warning(d); !w.empty()) out += "\n> **注意：" + md(w) + "**\n";
  each_section(s, [&](const std::string& heading, int which) {
    if (pictures_before(s, which)) out += markdown_pictures(d, picture_files);
    out += "\n" + title + "# " + heading + "\n\n";
    const auto bar = [&](std::size_t i) {
      return changed_item(s, which, i) ? std::string(kChangeBar) : std::string();
    };
    if (which == 1) {
      for (std::size_t i = 0; i < s.lines.size(); ++i) {
        const LineItem& l = s.lines[i];
        out += "- " + bar(i);
        if (!l.condition.empty()) out += "*" + md(l.condition) + "*  \n  ";
        out += md(l.line);
        if (!l.note.empty()) out += "  \n  " + md(l.note);
        out += "\n";
      }
      return;
    }
    const std::vector<std::string>& items = items_of(s, which);
    for (std::size_t i = 0; i < items.size(); ++i) out += "- " + bar(i) + md(items[i]) + "\n";
    // The pictures go with the results they show.
    if (which == 3) out += markdown_pictures(d, picture_files);
  });
  if (pictures_last(s)) out += markdown_pictures(d, picture_files);
  return out;
}

namespace {

// The look on the screen and on paper. Lengths are in px where the window's
// text documents read them (they know no pt for a margin).
constexpr const char* kStyle = R"(body { font-size: 10.5pt; line-height: 1.55; color: #000; }
h1 { font-size: 16pt; font-weight: bold; text-align: center; margin: 0 0 3px 0; }
p.codes { text-align: center; font-size: 9pt; margin: 0 0 8px 0; }
table.title { width: 100%; border-collapse: collapse; table-layout: fixed; margin: 8px 0 12px 0; }
table.title td { border: 1px solid #000; padding: 2px 5px; font-size: 9.5pt; vertical-align: top; overflow-wrap: anywhere; }
p.warning { border: 2px solid #b00000; color: #b00000; font-weight: bold; padding: 4px 8px; }
h2 { font-size: 12pt; font-weight: bold; margin: 16px 0 4px 0; border-bottom: 1px solid #000; }
p.item { margin: 1px 0 1px 16px; }
p.line { margin: 4px 0 0 16px; }
p.condition { margin: 6px 0 0 16px; font-style: italic; }
p.note { margin: 0 0 0 48px; font-size: 9pt; color: #333; }
span.fail { color: #b00000; font-weight: bold; print-color-adjust: exact; -webkit-print-color-adjust: exact; }
p.window { text-align: center; font-size: 10.5pt; margin: 0 0 2px 0; }
span.source { font-size: 9pt; color: #333; }
p.picture { margin: 10px 0 0 16px; line-height: 100%; }
p.caption { margin: 2px 0 10px 16px; font-size: 9pt; }
div.keep { break-inside: avoid; page-break-inside: avoid; }
span.n { white-space: nowrap; }
)";

// A CSS string holding `s`: quoted, with what would end it or the style escaped.
std::string css_string(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\' || c == '<' || c == '\n' || c == '\r') {
      constexpr const char* kHex = "0123456789abcdef";
      const auto b = static_cast<unsigned char>(c);
      out += {'\\', kHex[b >> 4], kHex[b & 15], ' '};
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A browser draws a face without a bold (the Song faces here) no bolder: a
// failure is set in one that has one where Windows' 宋体 is missing.
constexpr const char* kBoldSong =
    R"("SimSun", "宋体", "Noto Serif CJK SC", "Noto Sans CJK SC", serif)";

// What a page printed from a browser carries besides the sheet: A4 with the
// margins of a calculation book, the running header and "第 x 页 共 y 页";
// Latin letters and digits in a face where l, 1 and I differ, Chinese in a
// Song face.
std::string print_style(const SheetDocument& d) {
  return R"(body { font-family: "Times New Roman", "Liberation Serif", "DejaVu Serif", "SimSun", "宋体",
       "AR PL UMing CN", "Noto Serif CJK SC", serif; max-width: 170mm; margin: 0 auto; }
@media print { body { max-width: none; } }
span.fail { font-family: )" +
         std::string(kBoldSong) + R"(; }
@page { size: A4; margin: 22mm 18mm 20mm 22mm;
  @top-left { content: )" +
         css_string(running_header(d)) +
         R"(; font-size: 9pt; vertical-align: bottom; border-bottom: 0.5pt solid #000;
    white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
  @top-right { content: )" +
         css_string(header_verdict(d)) + R"(; font-size: 9pt; vertical-align: bottom;
    border-bottom: 0.5pt solid #000; white-space: nowrap;)" +
         (not_met(d)
              ? " color: #b00000; font-weight: bold; font-family: " + std::string(kBoldSong) + ";"
              : "") +
         R"( }
  @bottom-center { content: ")" +
         kPageBefore + R"(" counter(page) ")" + kPageAmong + R"(" counter(pages) ")" + kPageAfter +
         R"("; font-size: 9pt; } }
)";
}

// The groups that stay on one page: in a browser by their style, in the
// window's text documents by the name their first paragraph carries.
class Keeping {
 public:
  explicit Keeping(std::string prefix = {}) : prefix_(std::move(prefix)) {}
  void open(std::string& out) {
    out.append("<div class=\"keep\" id=\"keep-").append(prefix_);
    out.append(std::to_string(++count_)).append("\">");
  }
  static constexpr const char* close = "</div>\n";
  // The name of a changed paragraph, which the window's pages draw a bar by.
  void changed(std::string& out) {
    out.append("chg-").append(prefix_).append(std::to_string(++changes_));
  }

 private:
  std::string prefix_;
  int changes_ = 0;
  int count_ = 0;
};

// A paragraph of its kind: a changed one is also of the class "changed",
// which draws its bar in a browser, and named for the window's pages.
void paragraph(std::string& out, const char* kind, const std::string& text, bool changed,
               Keeping& keep) {
  out.append("<p class=\"").append(kind);
  if (changed) {
    out.append(" changed\" id=\"");
    keep.changed(out);
  }
  out.append("\">").append(text).append("</p>\n");
}

void html_line(std::string& out, const LineItem& l, bool changed, Keeping& keep) {
  if (!l.condition.empty()) paragraph(out, "condition", l.condition, changed, keep);
  paragraph(out, "line", l.line, changed, keep);
  if (!l.note.empty()) paragraph(out, "note", l.note, changed, keep);
}

// A section's heading with its items: a line never apart from its condition
// and note, the heading never apart from the first of them; the inputs and
// the results each stay together as a whole.
void html_section(std::string& out, const Sections& s, const std::string& heading, int which,
                  Keeping& keep) {
  keep.open(out);
  out.append("<h2>").append(heading).append("</h2>\n");
  if (which == kLines) {
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
      if (i > 0) keep.open(out);
      html_line(out, s.lines[i], changed_item(s, which, i), keep);
      out += Keeping::close;
    }
    return;
  }
  const std::vector<std::string>& items = items_of(s, which);
  const bool whole = which == kInputs || which == kResults;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0 && !whole && !joins_previous(items, which, i)) {
      out += Keeping::close;
      keep.open(out);
    }
    paragraph(out, "item", items[i], changed_item(s, which, i), keep);
  }
  out += Keeping::close;
}

void html_pictures(std::string& out, const SheetDocument& d, HtmlPictures pictures,
                   std::size_t first, Keeping& keep) {
  for (std::size_t i = 0; i < d.pictures.size(); ++i) {
    const SheetPicture& p = d.pictures[i];
    // A paragraph each, picture and caption, on one page: the text documents
    // of the window's PDF and ODT know no figure.
    keep.open(out);
    out += "<p class=\"picture\">";
    if (pictures == HtmlPictures::Inline)
      out += p.svg;
    else
      out += "<img src=\"zh-picture:" + std::to_string(first + i) + "\" width=\"" +
             text(whole(p.width)) + "\" height=\"" + text(whole(p.height)) + "\">";
    out += "</p>\n<p class=\"caption\">";
    append_escaped(out, picture_caption(d, i));
    out.append("</p>\n").append(Keeping::close);
  }
}

// The title block, its look as attributes too: the window's text documents
// read those, not the style (and give its columns their widths themselves).
std::string html_title_block(const SheetDocument& d) {
  std::string out =
      "<table class=\"title\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
      "<colgroup>";
  for (int i = 0; i < kTitleColumns; ++i)
    out += "<col style=\"width: " + std::to_string(i % 2 ? kTitleValuePercent : kTitleKeyPercent) +
           "%\">";
  out += "</colgroup>\n";
  for (const std::vector<TitleCell>& row : title_table(d)) {
    out += "<tr>";
    for (const TitleCell& c : row) {
      out += "<td class=\"key\">" + escaped(c.key) + "</td>";
      out += c.span > 1 ? "<td colspan=\"" + std::to_string(c.span) + "\">" : "<td>";
      out += verdict_mark(c.value, c.fail, Markup::Html) + "</td>";
    }
    out += "</tr>\n";
  }
  return out + "</table>\n";
}

}  // namespace

std::string html_escaped(std::string_view text) {
  return escaped(text);
}

std::string sheet_html_style() {
  return kStyle;
}

namespace {

void write_html_body(std::string& out, const SheetDocument& d, HtmlPictures pictures,
                     const SheetPlace& place) {
  const Sections s = sections_of(d, Markup::Html, place.marks);
  out += "<h1";
  if (!place.prefix.empty()) out.append(" id=\"").append(place.prefix).append("title\"");
  if (place.new_page) out += " style=\"page-break-before: always\"";
  out += ">";
  append_escaped(out, sheet_title(d));
  out += "</h1>\n";
  // Under the calculator's name, the window's caption where they differ.
  if (const std::string w = window_caption(d); !w.empty())
    out += "<p class=\"window\">" + escaped(w) + "</p>\n";
  if (const std::string b = basis_text(d); !b.empty())
    out += "<p class=\"codes\">依据：" + escaped(b) + "</p>\n";
  out += html_title_block(d);
  if (const std::string w = sheet_warning(d); !w.empty())
    out += "<p class=\"warning\">注意：" + escaped(w) + "</p>\n";
  Keeping keep(place.prefix);
  each_section(s, [&](const std::string& heading, int which) {
    if (pictures_before(s, which)) html_pictures(out, d, pictures, place.first_picture, keep);
    html_section(out, s, heading, which, keep);
    // The pictures go with the results they show.
    if (which == kResults) html_pictures(out, d, pictures, place.first_picture, keep);
  });
  if (pictures_last(s)) html_pictures(out, d, pictures, place.first_picture, keep);
}

}  // namespace

std::string sheet_html_body(const SheetDocument& d, HtmlPictures pictures,
                            const SheetPlace& place) {
  std::string out;
  write_html_body(out, d, pictures, place);
  return out;
}

std::string sheet_html(const SheetDocument& d, HtmlPictures pictures) {
  // Room for the page at once: its pictures twice (in the page and in its
  // machine form).
  std::string out;
  out.reserve(expected_size(d, 65536, 1024, 3));
  out += "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<title>" + escaped(title_of(d)) + "</title>\n<style>\n" + kStyle;
  // A page of its own prints from a browser; the window's documents are
  // paged and set in their faces by the window.
  if (pictures == HtmlPictures::Inline) out += print_style(d);
  out += "</style>\n</head>\n<body>\n";
  write_html_body(out, d, pictures, {});
  // A page of its own carries its machine form, for a verification to make
  // it again; a "<" in it would end the script.
  if (pictures == HtmlPictures::Inline) {
    out += "<script type=\"application/json\" id=\"";
    out += kSheetScript;
    out += "\">\n";
    write_sheet_json(out, d, kSheetScriptJson);
    out += "</script>\n";
  }
  out += "</body>\n</html>\n";
  return out;
}

std::vector<SheetFile> sheet_files(const SheetDocument& d, SheetForm form,
                                   const std::string& path) {
  if (form != SheetForm::Markdown) return {{path, write_sheet(d, form)}};
  // Beside the sheet, named after it: its folder, and its name without the extension.
  const std::size_t slash = path.find_last_of('/');
  const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < name_at) dot = path.size();
  const std::string folder = path.substr(0, name_at), stem = path.substr(name_at, dot - name_at);
  std::vector<SheetFile> files;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < d.pictures.size(); ++i) {
    names.push_back(stem + "-" + std::to_string(i + 1) + ".svg");
    files.push_back({folder + names.back(), d.pictures[i].svg});
  }
  files.push_back({path, sheet_markdown(d, names)});
  return files;
}

SaveResult save_sheet(const SheetDocument& d, SheetForm form, const std::string& path) {
  for (const SheetFile& f : sheet_files(d, form, path)) {
    const SaveResult saved = save_file(f.path, f.bytes, f.path == path ? "计算书" : "计算书的图");
    if (!saved.ok) return saved;
  }
  return {true, {}};
}

// No default label, so a compiler that checks switches over enumerations can point out a form
// added later without a writer. The empty text is reached only by a value outside those listed.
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

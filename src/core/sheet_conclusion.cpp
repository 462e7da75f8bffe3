// The conclusion as the person's forms write it: every check with the use
// of its limit and its verdict, the check that governs, the member's verdict.
#include <cmath>

#include "core/numeric.hpp"
#include "core/sheet_parts.hpp"

namespace zh::sheet_parts {
namespace {

using Relation = Comparison::Relation;

std::string plain(std::string_view s, Markup markup) {
  return markup == Markup::Unicode ? std::string(s) : escaped(s);
}

// A check's two sides in symbols, split at its relation: "f" and "f_lim".
struct Sides {
  std::string value, limit;
};
Sides sides_of(const std::string& what) {
  for (const std::string_view r : {" ≤ ", " ≥ ", " < ", " > ", " = ", " ≠ "}) {
    const std::size_t at = what.find(r);
    if (at != std::string::npos) return {what.substr(0, at), what.substr(at + r.size())};
  }
  return {what, ""};
}

// A side that is more than a name or a number stands in parentheses in a
// ratio: "L_u/(h − 150)".
std::string operand(const std::string& side) {
  return side.find_first_of(" /·^") == std::string::npos ? side : "(" + side + ")";
}

// The use of a limit as the conclusion prints it: to three decimals.
double utilisation_shown(double u) {
  return std::isfinite(u * 1000) ? std::round(u * 1000) / 1000 : u;
}

// The value and the limit with the digits it takes for them, divided as
// printed, to give the printed use of the limit, and compared as printed, to
// give the verdict.
struct Numbers {
  std::string value, limit;
};
Numbers numbers_of(const ConclusionItem& i) {
  const auto at = [&](int d) {
    return Numbers{line_value_text(i.value, d), line_value_text(i.limit, d)};
  };
  const auto written = [](Numbers n) {
    return Numbers{person_number(std::move(n.value)), person_number(std::move(n.limit))};
  };
  for (int d = kShownDigits; d < kExactDigits; ++d) {
    const Numbers n = at(d);
    const double v = strict(n.value).value_or(NAN), l = strict(n.limit).value_or(NAN);
    if (Comparison::holds(v, i.relation, l) != i.ok) continue;
    if (!i.utilisation) return written(n);
    const double ratio = i.inverse ? l / v : v / l, shown = utilisation_shown(*i.utilisation);
    if (utilisation_shown(ratio * (1 + 1e-12)) == shown &&
        utilisation_shown(ratio * (1 - 1e-12)) == shown)
      return written(n);
  }
  return written(at(kExactDigits));
}

// "f ≤ f_lim：利用率 f/f_lim = 24.64/18 = 1.369（计算值/限值），【不满足】".
std::string item_text(const ConclusionItem& i, Markup markup) {
  const Sides s = sides_of(i.what);
  const Numbers n = numbers_of(i);
  std::string out = styled(i.what, markup) + "：";
  if (i.utilisation) {
    const std::string& top = i.inverse ? s.limit : s.value;
    const std::string& bottom = i.inverse ? s.value : s.limit;
    out += "利用率 " + styled(operand(top) + "/" + operand(bottom), markup) + " = " +
           (i.inverse ? n.limit + "/" + n.value : n.value + "/" + n.limit) + " = " +
           sheet_text(utilisation_shown(*i.utilisation)) +
           (i.inverse ? "（限值/计算值：计算值越小越不利）" : "（计算值/限值）");
  } else {
    out += "计算值 " + n.value + "，限值 " + n.limit + "（不计利用率）";
  }
  out += "，" + verdict_mark(i.ok, markup);
  if (!i.note.empty()) out += "（" + styled(i.note, markup) + "）";
  return out + beside(i.source, markup);
}

// Why a calculation has no verdict of the code's.
std::string unfinished_why(const SheetDocument& d) {
  if (!d.calculated) return "尚未计算";
  if (d.stopped) return "计算中止";
  return "计算按窗口的规则提前结束";
}

}  // namespace

std::vector<std::string> conclusion_items(const SheetDocument& d, Markup markup) {
  const Conclusion c = conclusion_of(d);
  std::vector<std::string> out;
  if (!d.calculated) return out;
  for (const bool review : {false, true}) {
    bool first = true;
    for (const ConclusionItem& i : c.items) {
      if (i.review != review) continue;
      if (review && first) out.push_back(plain("校核（窗口未作、按规范补做的验算）：", markup));
      first = false;
      out.push_back(item_text(i, markup));
    }
  }
  if (c.governing >= 0) {
    const ConclusionItem& g = c.items[c.governing];
    std::string s = plain("控制验算：", markup) + styled(g.what, markup);
    if (g.utilisation) s += "，利用率 " + sheet_text(utilisation_shown(*g.utilisation));
    out.push_back(s + "，" + verdict_mark(g.ok, markup));
  }
  std::string verdict =
      plain("结论：", markup) +
      verdict_mark(verdict_text(c.verdict), c.verdict == Conclusion::Verdict::not_met, markup);
  if (c.verdict == Conclusion::Verdict::unfinished)
    verdict += plain("（" + unfinished_why(d) + "）", markup);
  else if (c.items.empty())
    verdict += plain("（本计算没有验算项）", markup);
  out.push_back(verdict);
  return out;
}

}  // namespace zh::sheet_parts

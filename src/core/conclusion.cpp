// What a sheet concludes from its checks: each weighed by how much of its
// limit it uses, the check that governs, one verdict for the member.
#include <cmath>

#include "core/sheet.hpp"

namespace zh {

using Relation = Comparison::Relation;

// value ÷ limit where the value may not exceed the limit; limit ÷ value
// where it may not fall below it. A ratio of quantities of opposite sign,
// over nothing or past the range of numbers says nothing of how near the
// limit is, and neither does a lower limit of nothing: a check that a value
// is not negative (K_a ≥ 0, s > 0) passes or fails, it is never "used".
ConclusionItem weighed(const SheetCheck& c, std::size_t index) {
  ConclusionItem item{.what = c.what,
                      .value = c.value,
                      .limit = c.limit,
                      .unit = c.unit,
                      .relation = c.relation,
                      .ok = c.ok,
                      .source = c.source,
                      .review = c.review,
                      .note = c.note,
                      .check = index};
  const bool upper = c.relation == Relation::AtMost || c.relation == Relation::Less;
  const bool lower = c.relation == Relation::AtLeast || c.relation == Relation::Greater;
  item.inverse = lower;
  const double num = upper ? c.value : c.limit, den = upper ? c.limit : c.value;
  if ((upper || (lower && c.limit != 0)) && den > 0 && num >= 0 && std::isfinite(num / den))
    item.utilisation = num / den;
  return item;
}

namespace {

// Of two checks, whether `a` governs rather than `b`: a failure before a
// pass, then the larger use of its limit, then the one recorded first.
bool governs(const ConclusionItem& a, const ConclusionItem& b) {
  if (a.ok != b.ok) return !a.ok;
  if (a.utilisation.has_value() != b.utilisation.has_value()) return a.utilisation.has_value();
  return a.utilisation && *a.utilisation > *b.utilisation;
}

}  // namespace

const char* verdict_text(Conclusion::Verdict v) {
  switch (v) {
    case Conclusion::Verdict::met:
      return "满足";
    case Conclusion::Verdict::not_met:
      return "不满足";
    case Conclusion::Verdict::unfinished:
      return "未完成";
  }
  return "";
}

Conclusion conclusion_of(const SheetDocument& d) {
  Conclusion out;
  for (std::size_t i = 0; i < d.checks.size(); ++i) out.items.push_back(weighed(d.checks[i], i));
  for (std::size_t i = 0; i < out.items.size(); ++i)
    if (out.governing < 0 || governs(out.items[i], out.items[out.governing]))
      out.governing = static_cast<int>(i);
  const bool failed = out.governing >= 0 && !out.items[out.governing].ok;
  if (!d.calculated || d.stopped || d.unfinished)
    out.verdict = Conclusion::Verdict::unfinished;
  else
    out.verdict = failed ? Conclusion::Verdict::not_met : Conclusion::Verdict::met;
  return out;
}

}  // namespace zh

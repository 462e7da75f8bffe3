#include "wall/drawings/form_ysgj_plan.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/numeric.hpp"

namespace zh {
namespace {

using drawing::Point;
using drawing::Rect;

// Legs drawn of one set; a larger count is drawn as this many and told by
// the legend.
constexpr double kMostLegs = 16;

using Dimension = WallPlan::Dimension;

Dimension below(double x0, double x1, double y, const std::string& label, int tier) {
  return {{x0, y}, {x1, y}, label, -tier};
}
Dimension above(double x0, double x1, double y, const std::string& label, int tier) {
  return {{x0, y}, {x1, y}, label, tier};
}
Dimension left_of(double x, double top, double bottom, const std::string& label, int tier) {
  return {{x, bottom}, {x, top}, label, tier};
}
// Read from below, as the left-hand ones are.
Dimension right_of(double x, double top, double bottom, const std::string& label, int tier) {
  return {{x, bottom}, {x, top}, label, -tier};
}

// A length as its field shows it.
std::string shown(double mm) {
  return zh::text(mm);
}

std::string named(const char* symbol, const std::string& value) {
  return std::string(symbol) + "=" + value;
}

// n positions from `from` to `to`, the ends included; one stands in the middle.
std::vector<double> spread(double n, double from, double to) {
  std::vector<double> at;
  const int count = static_cast<int>(std::min(n, kMostLegs));
  if (count == 1) at.push_back((from + to) / 2);
  for (int k = 0; count > 1 && k < count; ++k) at.push_back(from + (to - from) * k / (count - 1));
  return at;
}

// n legs along x at heights spread over [y0, y1], from x0 to x1.
void along_x(WallPlan& plan, double n, double x0, double x1, double y0, double y1) {
  if (x1 <= x0) return;
  for (const double y : spread(n, y0, y1)) plan.legs.push_back({{x0, y}, {x1, y}});
}

// n legs along y at places spread over [x0, x1], from y0 to y1.
void along_y(WallPlan& plan, double n, double y0, double y1, double x0, double x1) {
  if (y1 <= y0) return;
  for (const double x : spread(n, x0, x1)) plan.legs.push_back({{x, y0}, {x, y1}});
}

// Added legs of the second segment over [x0, x1] of a web [y0, y1] thick,
// closed by a leg across at each end.
void added_along_x(WallPlan& plan, double n, double x0, double x1, double y0, double y1) {
  if (!(n > 0) || x1 <= x0) return;
  along_x(plan, n, x0, x1, y0, y1);
  along_y(plan, 2, y0, y1, x0, x1);
}

void added_along_y(WallPlan& plan, double n, double y0, double y1, double x0, double x1) {
  if (!(n > 0) || y1 <= y0) return;
  along_y(plan, n, y0, y1, x0, x1);
  along_x(plan, 2, x0, x1, y0, y1);
}

// The wall drawn on beyond the confined length, before it is cut short.
double run_on(const WallEndSketch& v) {
  return std::max(0.35 * v.lc, 1.2 * v.bw);
}

// A count to 15 significant digits.
std::string count(double n) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, n, std::chars_format::general, 15);
  return std::string(buffer, end.ptr);
}

// The stirrup's centre line stands a cover of 25 mm and half a bar in.
double cover(const WallEndSketch& v) {
  return 25 + v.dv / 2;
}

// The shorter of two stacked dimensions stands nearer the member.
std::pair<int, int> tiers(double a, double b) {
  return a <= b ? std::pair{1, 2} : std::pair{2, 1};
}

// Plain end: the wall along x from its end at x = 0, bw thick.
WallPlan rectangular(const WallEndSketch& v) {
  WallPlan plan;
  const double L = v.lc + run_on(v), t = v.bw, c = cover(v);
  plan.outline = Rect{0, 0, L, t}.corners();
  plan.cuts.push_back({{L, 0}, {L, t}});
  plan.first.push_back(Rect{0, 0, v.l1, t});
  plan.second.push_back(Rect{v.l1, 0, v.lc - v.l1, t});
  if (v.nw >= 0) {
    along_x(plan, v.nw, c, v.l1 - c, c, t - c);
    along_y(plan, 2, c, t - c, c, v.l1 - c);
    plan.first_legend = "第一段：L方向" + count(v.nw) + "肢，bw段2肢";
  }
  if (v.nwa >= 0) {
    along_x(plan, v.nwa, v.l1 + c, v.lc - c, c, t - c);
    along_y(plan, 2, c, t - c, v.l1 + c, v.lc - c);
    plan.second_legend = "第二段：另加" + count(v.nwa) + "肢，bw段2肢";
  }
  plan.core = Rect::spanning({c, c}, {v.l1 - c, t - c}).corners();
  plan.dimensions = {left_of(0, 0, t, named("bw", shown(v.bw)), 1),
                     below(0, v.l1, t, named("l1", shown(v.l1)), 1),
                     below(0, v.lc, t, named("lc", shown(v.lc)), 2)};
  return plan;
}

// T end: the flange across the wall end (x from 0 to bf, centred on the web),
// the web along x, bw thick about y = 0.
WallPlan tee(const WallEndSketch& v) {
  WallPlan plan;
  const double L = v.lc + run_on(v), w = v.bw / 2, f = v.bf, c = cover(v);
  const double h1 = v.l1f / 2, hc = v.lcf / 2;
  const double F = std::max(h1, hc) + std::max(0.3 * std::max(h1, hc), v.bw);
  plan.outline =
      drawing::Points{{0, -F}, {f, -F}, {f, -w}, {L, -w}, {L, w}, {f, w}, {f, F}, {0, F}};
  plan.cuts = {{{0, -F}, {f, -F}}, {{0, F}, {f, F}}, {{L, -w}, {L, w}}};
  plan.first = {Rect{0, -h1, f, 2 * h1}, Rect{f, -w, v.l1 - f, 2 * w}};
  if (hc > h1) plan.second = {Rect{0, -hc, f, hc - h1}, Rect{0, h1, f, hc - h1}};
  plan.second.push_back(Rect{v.l1, -w, v.lc - v.l1, 2 * w});
  if (v.nf >= 0) {
    along_y(plan, v.nf, -(h1 - c), h1 - c, c, f - c);
    along_x(plan, 2, c, f - c, -(h1 - c), h1 - c);   // across the flange ends
    along_x(plan, 2, c, v.l1 - c, -(w - c), w - c);  // along the web
    along_y(plan, 1, -(w - c), w - c, v.l1 - c, v.l1 - c);
    plan.first_legend = "第一段：翼缘bf段" + count(v.nf) + "肢，bw段1肢";
  }
  if (v.nfa >= 0 && v.nwa >= 0) {
    added_along_y(plan, v.nfa, -(hc - c), -(h1 + c), c, f - c);
    added_along_y(plan, v.nfa, h1 + c, hc - c, c, f - c);
    added_along_x(plan, v.nwa, v.l1 + c, v.lc - c, -(w - c), w - c);
    plan.second_legend = "第二段：翼缘区另加" + count(v.nfa) + "肢，bw段另加" + count(v.nwa) + "肢";
  }
  plan.core = drawing::Points{{c, -(h1 - c)},       {f - c, -(h1 - c)}, {f - c, -(w - c)},
                              {v.l1 - c, -(w - c)}, {v.l1 - c, w - c},  {f - c, w - c},
                              {f - c, h1 - c},      {c, h1 - c}};
  const auto [t1f, tcf] = tiers(v.l1f, v.lcf);
  plan.dimensions = {above(0, f, -F, named("bf", shown(v.bf)), 1),
                     left_of(0, -h1, h1, named("l1f", shown(v.l1f)), t1f),
                     left_of(0, -hc, hc, named("lcf", shown(v.lcf)), tcf),
                     below(0, v.l1, F, named("l1", shown(v.l1)), 1),
                     below(0, v.lc, F, named("lc", shown(v.lc)), 2),
                     right_of(L, -w, w, named("bw", shown(v.bw)), 1)};
  plan.extensions = {{{v.l1, w}, {v.l1, F}}, {{v.lc, w}, {v.lc, F}}};
  return plan;
}

// L corner: the outer corner at the origin, the web along x with its outer
// face on y = 0, the flange up (towards -y) with its outer face on x = 0.
WallPlan corner(const WallEndSketch& v) {
  WallPlan plan;
  const double L = v.lc + run_on(v), t = v.bw, f = v.bf, c = cover(v);
  const double H = std::max(v.l1f, v.lcf) + std::max(0.3 * std::max(v.l1f, v.lcf), t);
  plan.outline = drawing::Points{{0, 0}, {L, 0}, {L, -t}, {f, -t}, {f, -H}, {0, -H}};
  plan.cuts = {{{L, -t}, {L, 0}}, {{0, -H}, {f, -H}}};
  plan.first = {Rect{0, -t, v.l1, t}, Rect{0, -v.l1f, f, v.l1f - t}};
  plan.second.push_back(Rect{v.l1, -t, v.lc - v.l1, t});
  if (v.lcf > v.l1f) plan.second.push_back(Rect{0, -v.lcf, f, v.lcf - v.l1f});
  if (v.nw >= 0 && v.nf >= 0) {
    along_x(plan, v.nw, c, v.l1 - c, -(t - c), -c);
    along_y(plan, v.nf, -(v.l1f - c), -c, c, f - c);
    along_x(plan, 1, c, f - c, -(v.l1f - c), -(v.l1f - c));  // across the flange end
    along_y(plan, 1, -(t - c), -c, v.l1 - c, v.l1 - c);      // across the web end
    plan.first_legend = "第一段：翼缘bf段" + count(v.nf) + "肢，bw段" + count(v.nw) + "肢";
  }
  if (v.nfa >= 0 && v.nwa >= 0) {
    added_along_x(plan, v.nwa, v.l1 + c, v.lc - c, -(t - c), -c);
    added_along_y(plan, v.nfa, -(v.lcf - c), -(v.l1f + c), c, f - c);
    plan.second_legend = "第二段：翼缘另加" + count(v.nfa) + "肢，bw段另加" + count(v.nwa) + "肢";
  }
  plan.core = drawing::Points{{c, -c},           {v.l1 - c, -c},        {v.l1 - c, -(t - c)},
                              {f - c, -(t - c)}, {f - c, -(v.l1f - c)}, {c, -(v.l1f - c)}};
  const auto [t1f, tcf] = tiers(v.l1f, v.lcf);
  plan.dimensions = {above(0, f, -H, named("bf", shown(v.bf)), 1),
                     left_of(0, -v.l1f, 0, named("l1f", shown(v.l1f)), t1f),
                     left_of(0, -v.lcf, 0, named("lcf", shown(v.lcf)), tcf),
                     below(0, v.l1, 0, named("l1", shown(v.l1)), 1),
                     below(0, v.lc, 0, named("lc", shown(v.lc)), 2),
                     right_of(L, -t, 0, named("bw", shown(v.bw)), 1)};
  return plan;
}

// End column: bc square at the wall end, the web along x, bw thick about y = 0.
WallPlan end_column(const WallEndSketch& v) {
  WallPlan plan;
  const double L = v.lc + run_on(v), w = v.bw / 2, b = v.bc, h = v.bc / 2;
  plan.outline =
      drawing::Points{{0, -h}, {b, -h}, {b, -w}, {L, -w}, {L, w}, {b, w}, {b, h}, {0, h}};
  plan.cuts = {{{L, -w}, {L, w}}};
  plan.first = {Rect{0, -h, b, 2 * h}, Rect{b, -w, v.l1 - b, 2 * w}};
  plan.second.push_back(Rect{v.l1, -w, v.lc - v.l1, 2 * w});
  plan.first_legend = "第一段：端柱按柱构造要求";
  plan.note = "端柱";
  plan.note_at = {b / 2, 0};
  plan.dimensions = {above(0, b, -h, named("bc", shown(v.bc)), 1),
                     below(0, v.l1, h, named("l1", shown(v.l1)), 1),
                     below(0, v.lc, h, named("lc", shown(v.lc)), 2),
                     right_of(L, -w, w, named("bw", shown(v.bw)), 1)};
  return plan;
}

bool positive(double x) {
  return std::isfinite(x) && x > 0;
}

}  // namespace

bool drawable(const WallEndSketch& v) {
  if (!positive(v.bw) || !positive(v.l1) || !positive(v.lc) || !std::isfinite(v.dv)) return false;
  switch (v.type) {
    case WallEnd::Rectangular:
      return true;
    case WallEnd::Tee:
    case WallEnd::Corner:
      return positive(v.bf) && positive(v.l1f) && positive(v.lcf);
    case WallEnd::EndColumn:
      return positive(v.bc);
  }
  return false;
}

WallPlan wall_plan(const WallEndSketch& v) {
  WallPlan plan;
  switch (v.type) {
    case WallEnd::Rectangular:
      plan = rectangular(v);
      break;
    case WallEnd::Tee:
      plan = tee(v);
      break;
    case WallEnd::Corner:
      plan = corner(v);
      break;
    case WallEnd::EndColumn:
      plan = end_column(v);
      break;
  }
  plan.bars = v.bars;
  plan.cover = cover(v);
  // "6D20" names its bars; a count alone is a number of bars.
  if (!v.bars_text.empty()) {
    const std::string& text = v.bars_text;
    const std::string bars = "纵筋：" + text + (text.find('D') != std::string::npos ? "" : "根");
    plan.first_legend =
        plan.first_legend.empty() ? "第一段" + bars : plan.first_legend + "，" + bars;
  }
  return plan;
}

}  // namespace zh

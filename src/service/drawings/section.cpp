#include "service/drawings/section.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "drawing/marks.hpp"

namespace zh {
namespace {

using namespace drawing;

constexpr double kMostBars = 200;  // a row of more is not drawn bar by bar
constexpr double kThinnest = 0.8;  // a bar drawn thinner than this is not to scale
constexpr double kTier = 17;       // between tiers of dimensions

bool finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool drawable(const Flanged& s, const std::vector<BarRow>& rows) {
  if (!finite({s.b, s.h, s.top_b, s.top_h, s.bottom_b, s.bottom_h}) || s.b <= 0 || s.h <= 0)
    return false;
  if ((s.top() ? s.top_h : 0) + (s.bottom() ? s.bottom_h : 0) >= s.h) return false;
  return std::all_of(rows.begin(), rows.end(), [&](const BarRow& r) {
    return r.n < 1 || (finite({r.y, r.d}) && r.d > 0 && r.n <= kMostBars && r.y >= 0 && r.y <= s.h);
  });
}

// The outline from the top left corner round clockwise; the web and each
// flange centred on the widest part.
Points outline(const Flanged& s) {
  const double w = s.width(), mid = w / 2;
  const double tb = s.top() ? s.top_b : s.b, th = s.top() ? s.top_h : 0;
  const double bb = s.bottom() ? s.bottom_b : s.b, bh = s.bottom() ? s.bottom_h : 0;
  Points o{{mid - tb / 2, 0}, {mid + tb / 2, 0}};
  if (th > 0) o.insert(o.end(), {{mid + tb / 2, th}, {mid + s.b / 2, th}});
  if (bh > 0) o.insert(o.end(), {{mid + s.b / 2, s.h - bh}, {mid + bb / 2, s.h - bh}});
  o.insert(o.end(), {{mid + bb / 2, s.h}, {mid - bb / 2, s.h}});
  if (bh > 0) o.insert(o.end(), {{mid - bb / 2, s.h - bh}, {mid - s.b / 2, s.h - bh}});
  if (th > 0) o.insert(o.end(), {{mid - s.b / 2, th}, {mid - tb / 2, th}});
  return o;
}

// How far a flange's thickness, written on its dimension from the outer
// face, reaches in from that face: over the middle where it fits, from the
// face where it does not.
double reach(const Picture& p, const Fit& at, double thickness) {
  const double l = at.length(thickness), w = width_of(p, number(thickness));
  return w + 2 > l ? w + 1 : (l + w) / 2;
}

}  // namespace

double Flanged::width() const {
  return std::max({b, top() ? top_b : 0.0, bottom() ? bottom_b : 0.0});
}

// The depth on the left, the flanges' thicknesses inside it; the widths
// above and below, the web's where no flange stands in its way, or across
// its middle on an I section.
bool flanged_section(Picture& p, const Rect& room, const Flanged& s,
                     const std::vector<BarRow>& rows, double side) {
  if (!drawable(s, rows)) return false;
  double labels = 0;
  for (const BarRow& r : rows) labels = std::max(labels, width_of(p, r.label));
  const bool flanges = s.top() || s.bottom();
  const double line = line_of(p);
  const double left = (flanges ? 14 + kTier : 14) + line;
  const Rect inside = room.adjusted(left, 14 + line, -(labels + 12), -(14 + line));
  const double w = s.width(), x0 = (w - s.b) / 2;
  const Fit at(Rect{0, 0, w, s.h}, inside);
  for (const BarRow& r : rows)
    if (r.n >= 1 && at.length(r.d) < kThinnest) return false;

  hatched(p, at(outline(s)), 7);
  for (const BarRow& r : rows) {
    if (r.n < 1) continue;
    for (const double x : bars_across(static_cast<int>(r.n), s.b, side))
      bar(p, at(x0 + x, r.y), at.length(r.d) / 2);
    if (!r.label.empty()) label(p, at(w, r.y) + Point{8, 0}, r.label, kRightOf);
  }

  dimension(p, at(0, s.h), at(0, 0), number(s.h), flanges ? 14 + kTier : 14);
  // A flange too thin for its thickness stands it from its outer face in;
  // where the two of an I section would meet so, beyond their outer faces.
  const bool meet = s.top() && s.bottom() &&
                    reach(p, at, s.top_h) + reach(p, at, s.bottom_h) + 4 > at.length(s.h);
  if (s.top()) {
    const double x = (w - s.top_b) / 2;
    dimension(p, at(x, 0), at(x + s.top_b, 0), number(s.top_b), 14);
    dimension(p, at(0, s.top_h), at(0, 0), number(s.top_h), 14,
              meet ? Value::AfterEnd : Value::FromEnd);
  }
  if (s.bottom()) {
    const double x = (w - s.bottom_b) / 2;
    dimension(p, at(x, s.h), at(x + s.bottom_b, s.h), number(s.bottom_b), -14);
    dimension(p, at(0, s.h), at(0, s.h - s.bottom_h), number(s.bottom_h), 14,
              meet ? Value::BeforeStart : Value::FromStart);
  }
  if (!s.bottom())
    dimension(p, at(x0, s.h), at(x0 + s.b, s.h), number(s.b), -14);
  else if (!s.top())
    dimension(p, at(x0, 0), at(x0 + s.b, 0), number(s.b), 14);
  else if (Text* across = dimension(p, at(x0, s.h / 2), at(x0 + s.b, s.h / 2), number(s.b), 0.01))
    across->patch = true;  // on the hatching of the web
  return true;
}

void limit_bar(Picture& p, const Rect& area, double value, const std::vector<std::string>& lines,
               const std::vector<Limit>& limits, const std::string& verdict, bool exceeds) {
  const double line = line_of(p);
  double least = limits.empty() ? value : limits.front().value, most = least;
  for (const Limit& l : limits) least = std::min(least, l.value), most = std::max(most, l.value);
  const double shown = std::isfinite(value) ? std::max(value, 0.0) : 0;
  const double top_value = std::max(shown, most) * 1.15;
  const auto count = static_cast<double>(lines.size());
  const Rect column{area.left + 4, area.top + count * line + 8 + line / 2, 14,
                    std::max(0.0, area.height - (count + 2) * line - 16)};
  const auto y = [&](double v) {
    return column.bottom() - (top_value > 0 ? column.height * v / top_value : 0);
  };
  for (std::size_t k = 0; k < lines.size(); ++k)
    label(p, {area.left, area.top + static_cast<double>(k) * line}, lines[k], kBelowRight);

  const double within = std::min(shown, least);
  p.add(Box{.rect = Rect::spanning({column.left, y(within)}, {column.right(), column.bottom()}),
            .stroke = std::nullopt,
            .fill = Colour{120, 120, 120},
            .part = Part::Steel});
  if (shown > least)
    p.add(Box{.rect = Rect::spanning({column.left, y(shown)}, {column.right(), y(least)}),
              .stroke = std::nullopt,
              .fill = kSteel,
              .part = Part::Steel});
  p.add(Box{.rect = column, .stroke = thin(0.8), .part = Part::Dimension});
  // Each limit: a heavy mark across the bar, its label beside it unless it
  // would stand on the one below.
  double free_above = column.bottom() + line;
  for (const Limit& l : limits) {
    const double at = y(l.value);
    p.add(Line{{column.left - 4, at}, {column.right() + 4, at}, thin(2), Part::Dimension});
    if (at > free_above - line) continue;
    label(p, {column.right() + 8, at}, l.label, kRightOf);
    free_above = at;
  }
  label(p, {area.left, column.bottom() + 6}, verdict, kBelowRight, exceeds ? kSteel : kInk);
}

}  // namespace zh

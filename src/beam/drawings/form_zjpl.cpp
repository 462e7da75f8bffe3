#include "beam/drawings/form_zjpl.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/marks.hpp"

namespace zh {
namespace {

using namespace drawing;

constexpr double kMostBars = 200;  // a layer of more is not drawn bar by bar
constexpr double kThinnest = 0.8;  // a bar drawn thinner than this is not to scale
constexpr double kGap = 16;        // between the top and the bottom part of the section
constexpr double kTier = 17;       // between tiers of dimensions

// Where n bars of diameter d stand across a width b with cover c: the outer
// ones at the covers, the rest evenly between them; a single one in the middle.
std::vector<double> across(double n, double b, double c, double d) {
  std::vector<double> x;
  const int count = static_cast<int>(n);
  if (count == 1) x.push_back(b / 2);
  for (int k = 0; count > 1 && k < count; ++k)
    x.push_back(c + d / 2 + (b - 2 * c - d) * k / (count - 1));
  return x;
}

bool drawable(const Form_zjpl::Sketch& v) {
  return std::isfinite(v.b) && std::isfinite(v.c) && std::isfinite(v.d) && v.d > 0 &&
         v.b > 2 * v.c && v.top <= kMostBars && v.bottom <= kMostBars;
}

std::string layer(const char* face, double n, double d) {
  return std::string(face) + " " + (n >= 1 ? number(n) + "D" + number(d) : std::string("0根"));
}

}  // namespace

// The window knows no height: the section is its top and its bottom part,
// each deep enough for its layer, with the rest left out between break lines.
// The layers stand at the side cover from the top and the bottom faces.
Picture picture_of(const Form_zjpl::Sketch& v, Size size) {
  if (!v.drawn) return noted(size, "计算完成后在此绘出梁截面");
  if (!drawable(v)) return noted(size, kNotToScale);
  Picture p = blank(size);
  const Rect whole = inside_margin(size);
  const double b = v.b, c = v.c, d = v.d;
  const double part = c + 2.5 * d + 0.15 * b;
  const Rect room =
      whole.adjusted(14, 14 + 2 * kTier + kGap / 2, -84, -(18 + line_of(p) + kGap / 2));
  const Fit fit(Rect{0, 0, b, 2 * part}, room);
  if (fit.length(d) < kThinnest) return noted(size, kNotToScale);
  // The top part stands above the middle of the room, the bottom one below it.
  const auto top = [&](double x, double y) { return fit(x, y) - Point{0, kGap / 2}; };
  const auto bottom = [&](double x, double y) { return fit(x, part + y) + Point{0, kGap / 2}; };

  hatched(p, joined({top(0, 0), top(b, 0)}, break_path(top(b, part), top(0, part))), 7);
  hatched(p, joined({bottom(b, part), bottom(0, part)}, break_path(bottom(0, 0), bottom(b, 0))), 7);
  for (const double x : {c, b - c}) {
    guide(p, top(x, 0), top(x, part));
    guide(p, bottom(x, 0), bottom(x, part));
  }
  const double r = fit.length(d) / 2;
  const std::vector<double> upper = across(v.top, b, c, d), lower = across(v.bottom, b, c, d);
  for (const double x : upper) bar(p, top(x, c + d / 2), r);
  for (const double x : lower) bar(p, bottom(x, part - c - d / 2), r);

  // Above: the width, and the cover and the least clear spacing of the top
  // layer (1.5 d); below, those of the bottom layer (d). A spacing too
  // narrow for its value beside the cover's is told beside its layer.
  dimension(p, top(0, 0), top(b, 0), number(b), 14 + kTier);
  const double line = line_of(p);
  const auto face = [&](const std::vector<double>& x, double y_mm, auto at, const char* name,
                        double n, double clear, double offset) {
    const std::string cover = number(c), spacing = "≥" + number(clear);
    // The cover's value starts at the face when it is wider than the cover,
    // clear of the width's extension line there.
    dimension(p, at(0, y_mm), at(c, y_mm), cover, offset, Value::FromStart);
    bool shown = x.size() < 2;  // a single bar has no spacing to show
    if (!shown) {
      const Point from = at(x[0] + d / 2, y_mm), to = at(x[1] - d / 2, y_mm);
      const double edge = at(0, y_mm).x, w = width_of(p, cover);
      const double cover_ends = edge + std::max((at(c, y_mm).x - edge + w) / 2, 1 + w);
      const double spacing_starts = (from.x + to.x) / 2 - width_of(p, spacing) / 2;
      shown = cover_ends + 1 < from.x && spacing_starts >= cover_ends + 4;
      if (shown) dimension(p, from, to, spacing, offset);
    }
    const Point beside = at(b, offset > 0 ? c + d / 2 : part - c - d / 2) + Point{8, 0};
    label(p, beside, layer(name, n, d), kRightOf);
    if (!shown) label(p, beside + Point{0, line}, "净距" + spacing, kRightOf);
  };
  face(upper, 0, top, "面筋", v.top, 1.5 * d, 14);
  face(lower, part, bottom, "底筋", v.bottom, d, -14);
  return p;
}

}  // namespace zh

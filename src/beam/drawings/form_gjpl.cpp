#include "beam/drawings/form_gjpl.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "drawing/marks.hpp"

namespace zh {
namespace {

using namespace drawing;
using Face = Form_gjpl::Sketch::Face;

constexpr double kMostBars = 300;  // a face of more is not drawn bar by bar
constexpr double kThinnest = 0.8;  // a bar drawn thinner than this is not to scale
constexpr double kTier = 17;       // between tiers of dimensions

// The bars of layer `k` of a face (0 at the face): the full layers hold
// per_layer each, the farthest what they leave, spread over the width as well.
std::vector<double> layer(const Face& f, int k, double b, double c, double d) {
  const double held = k + 1 < f.layers ? f.per_layer : f.n - (f.layers - 1) * f.per_layer;
  return bars_across(static_cast<int>(held), b, c + d / 2);
}

bool drawable(const Form_gjpl::Sketch& v) {
  for (const double x :
       {v.b, v.h, v.c, v.d, v.top.n, v.bottom.n, v.top.per_layer, v.bottom.per_layer})
    if (!std::isfinite(x)) return false;
  return v.d > 0 && v.b > 2 * v.c && v.h > 0 && v.top.n <= kMostBars && v.bottom.n <= kMostBars;
}

// What a face holds, in two lines: its bars as their field shows them, and
// the area and the ratio they give.
void face_label(Picture& p, Point at, const char* face, const Face& f) {
  const std::string name = face;
  if (f.layers == 0) {
    label(p, at, name + "：三排也放不下", kBelowRight, kSteel);
    return;
  }
  label(p, at, name + " " + f.bars, kBelowRight);
  label(p, at + Point{0, line_of(p)}, "As=" + number(f.As) + "mm²  ρ=" + number(f.rho) + "%",
        kBelowRight);
}

}  // namespace

// The layers stand a clear d apart, and 25 mm at least, as the code asks of
// bars in layers; the top layer at the side cover from the top face.
Picture picture_of(const Form_gjpl::Sketch& v, Size size) {
  if (!v.drawn) return noted(size, "计算完成后在此绘出梁截面配筋");
  if (!drawable(v)) return noted(size, kNotToScale);
  Picture p = blank(size);
  const Rect whole = inside_margin(size);
  const double b = v.b, h = v.h, c = v.c, d = v.d;
  const double line = line_of(p);
  const Rect room = whole.adjusted(34, 8, -150, -(14 + kTier + line));
  const Fit at(Rect{0, 0, b, h}, room);
  if (at.length(d) < kThinnest) return noted(size, kNotToScale);

  hatched(p, at(Rect{0, 0, b, h}), 7);
  for (const double x : {c, b - c}) guide(p, at(x, 0), at(x, h));
  const double pitch = d + std::max(25.0, d), r = at.length(d) / 2;
  for (const auto& [f, first, step] :
       {std::tuple{&v.top, c + d / 2, pitch}, std::tuple{&v.bottom, h - c - d / 2, -pitch}})
    for (int k = 0; k < f->layers; ++k)
      for (const double x : layer(*f, k, b, c, d)) bar(p, at(x, first + k * step), r);

  dimension(p, at(0, h), at(0, 0), number(h), 14);
  dimension(p, at(0, h), at(c, h), number(c), -14, Value::FromStart);
  dimension(p, at(0, h), at(b, h), number(b), -(14 + kTier));
  // Each face's label beside it; on a shallow section the bottom one below the top one.
  const Rect section = at(Rect{0, 0, b, h});
  const double right = section.right() + 10;
  face_label(p, {right, section.top}, "面筋", v.top);
  face_label(p, {right, std::max(section.bottom() - 2 * line, section.top + 2 * line + 6)}, "底筋",
             v.bottom);
  return p;
}

}  // namespace zh

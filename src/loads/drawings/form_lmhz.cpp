#include "loads/drawings/form_lmhz.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "drawing/marks.hpp"
#include "drawing/text.hpp"

namespace zh {
namespace {

using namespace drawing;
using Sketch = form_lmhz::Sketch;

enum class Fill { Soil, Ceramsite, Finish, Mortar, Concrete, Plaster };

struct Layer {
  const char* name;
  double mm;          // 0 for the finish, which the window gives no thickness
  std::string value;  // the thickness as its field shows it
  Fill fill;
};

constexpr double kFinish = 3;     // the finish drawn this thick, whatever its scale
constexpr double kServices = 26;  // room below the ceiling for the hanging services

// Top to bottom; a layer of 0 mm is left out, the slab is always there.
std::vector<Layer> layers(const Sketch& v) {
  std::vector<Layer> all;
  const auto add = [&](const char* name, double mm, std::string value, Fill fill) {
    if (mm > 0 || fill == Fill::Finish) all.push_back({name, mm, std::move(value), fill});
  };
  add("覆土", v.hs, number(v.hs), Fill::Soil);
  add("陶粒", v.hc, number(v.hc), Fill::Ceramsite);
  add("", 0, {}, Fill::Finish);
  add("水泥砂浆面层", v.tm, number(v.tm), Fill::Mortar);
  add("楼板", v.t, number(v.t), Fill::Concrete);
  add("纸筋灰底层", v.tp, number(v.tp), Fill::Plaster);
  return all;
}

bool drawable(const Sketch& v) {
  const double total = v.hs + v.hc + v.tm + v.t + v.tp;
  return std::isfinite(total) && v.t > 0 && v.hs >= 0 && v.hc >= 0 && v.tm >= 0 && v.tp >= 0;
}

// Dots spread over a layer, `spacing` apart, kept inside it.
void dots(Picture& p, const Rect& r, Colour fill, Colour dot, double spacing, double radius) {
  p.add(Box{.rect = r, .stroke = std::nullopt, .fill = fill, .part = Part::Pattern});
  int row = 0;
  for (double y = r.top + spacing / 2; y < r.bottom() - radius / 2; y += spacing, ++row)
    for (double x = r.left + (row % 2 ? spacing : spacing / 2); x < r.right(); x += spacing)
      p.add(Circle{{x, y}, radius, std::nullopt, dot, Part::Pattern});
}

// Small rings of the ceramsite's pellets.
void pellets(Picture& p, const Rect& r) {
  p.add(
      Box{.rect = r, .stroke = std::nullopt, .fill = Colour{245, 236, 222}, .part = Part::Pattern});
  const double step = 7, radius = std::min(2.0, r.height / 2 - 0.5);
  int row = 0;
  for (double y = r.top + step / 2; radius > 0.5 && y < r.bottom() - radius; y += step, ++row)
    for (double x = r.left + (row % 2 ? step : step / 2); x < r.right(); x += step)
      p.add(Circle{{x, y}, radius, thin(0.6, Colour{150, 110, 80}), std::nullopt, Part::Pattern});
}

void fill(Picture& p, const Rect& r, Fill kind) {
  switch (kind) {
    case Fill::Soil:
      soil(p, r.corners(), 6);
      break;
    case Fill::Ceramsite:
      pellets(p, r);
      break;
    case Fill::Finish:
      p.add(Box{.rect = r, .stroke = std::nullopt, .fill = Colour{120, 120, 120}});
      return;
    case Fill::Mortar:
      dots(p, r, Colour{230, 230, 230}, Colour{110, 110, 110}, 4, 0.5);
      break;
    case Fill::Concrete:
      hatched(p, r, 7);
      return;
    case Fill::Plaster:
      dots(p, r, Colour{250, 250, 246}, Colour{160, 160, 160}, 5, 0.4);
      break;
  }
  p.add(Box{.rect = r, .stroke = thin(0.8)});
}

// Label centres down the right side, one line apart at least, each as near
// its layer's middle as the others let it, all within [top, bottom].
std::vector<double> spread(std::vector<double> y, double line, double top, double bottom) {
  for (std::size_t k = 0; k < y.size(); ++k) {
    y[k] = std::max(y[k], top + line / 2);
    if (k > 0) y[k] = std::max(y[k], y[k - 1] + line);
  }
  for (std::size_t k = y.size(); k-- > 0;) {
    y[k] = std::min(y[k], bottom - line / 2 - static_cast<double>(y.size() - 1 - k) * line);
    if (k + 1 < y.size()) y[k] = std::min(y[k], y[k + 1] - line);
  }
  return y;
}

}  // namespace

// A strip of the floor cut across, its ends broken off; each layer to one
// vertical scale, the finish a thin band (the window knows its weight, not
// its thickness), the hanging services below the ceiling when allowed for.
Picture picture_of(const Sketch& v, Size size) {
  if (!v.drawn) return noted(size, "计算完成后在此绘出楼面构造层");
  if (!drawable(v)) return noted(size, kNotToScale);
  Picture p = blank(size);
  const Rect whole = inside_margin(size);
  const std::vector<Layer> all = layers(v);
  const double line = line_of(p);
  double widest = 0;
  for (const Layer& l : all)
    widest = std::max(widest, width_of(p, std::string(l.name) + " " + l.value));
  widest = std::max(widest, width_of(p, v.finish));
  const double left = whole.left + 10 + width_of(p, "0000") + 14;
  const double right = whole.right() - widest - 26;
  // A line kept free above the floor, where a picture out of date says so.
  const double top = whole.top + 6 + text_height(p.text_size),
               bottom = whole.bottom() - 6 - (v.equipment ? kServices : 0);
  double total = 0;
  for (const Layer& l : all) total += l.mm;
  const double scale = (bottom - top - kFinish) / total;

  std::vector<Rect> band;
  double y = top;
  for (const Layer& l : all) {
    const double h = l.fill == Fill::Finish ? kFinish : l.mm * scale;
    band.push_back(Rect::spanning({left, y}, {right, y + h}));
    y += h;
  }
  for (std::size_t k = 0; k < all.size(); ++k) fill(p, band[k], all[k].fill);
  for (const double x : {left, right}) break_line(p, {x, top}, {x, y});

  // At the left the thicknesses, each beside its layer where it is tall
  // enough; at the right the layers' names, with the thickness of one too
  // thin for its own.
  std::vector<double> middles;
  for (const Rect& r : band) middles.push_back(r.centre().y);
  const std::vector<double> at = spread(middles, line, whole.top, whole.bottom());
  const double dim_x = left - 10;
  for (std::size_t k = 0; k < all.size(); ++k) {
    const Layer& l = all[k];
    const Rect& r = band[k];
    std::string text = l.fill == Fill::Finish ? v.finish : std::string(l.name);
    if (l.fill != Fill::Finish) {
      const bool fits = r.height >= text_height(p.text_size) + 2;
      upright_dimension(p, {dim_x + 10, r.bottom()}, {dim_x + 10, r.top},
                        fits ? l.value : std::string(), 10);
      if (!fits) text += " " + l.value;
    }
    const Point from{right, r.centre().y}, to{right + 16, at[k]};
    p.add(Line{from, to, thin(0.6), Part::Leader});
    label(p, to + Point{2, 0}, text, kRightOf);
  }
  if (v.equipment) {
    // Two hangers and a pipe across the strip, not to scale.
    const double pipe = y + kServices * 0.62, r = kServices * 0.25;
    const double x = (left + right) / 2;
    p.add(Line{{x, y}, {x, pipe - r}, thin(0.8)});
    p.add(Circle{{x, pipe}, r, thin(0.8), kWhite});
    label(p, {x + r + 4, pipe}, "设备吊管", kRightOf);
  }
  return p;
}

}  // namespace zh

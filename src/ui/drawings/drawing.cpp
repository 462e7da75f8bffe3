#include "ui/drawings/drawing.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/numeric.hpp"
#include "ui/drawings/form_kkl.hpp"
#include "ui/drawings/form_tyl.hpp"
#include "ui/drawings/form_ysgj.hpp"

namespace zh {
namespace {

using Factory = std::function<QWidget*(const Form&, QWidget*)>;

template <typename D>
std::pair<std::string, Factory> sketch(std::string window_and_picture) {
  return {std::move(window_and_picture),
          [](const Form& form, QWidget* parent) -> QWidget* { return new D(form, parent); }};
}

// Every sketch, as "window.picture". Add a line here for a new one.
const std::vector<std::pair<std::string, Factory>>& sketches() {
  static const std::vector<std::pair<std::string, Factory>> all = {
      sketch<RetainingWallSketch>("Form_tyl.Image1"),
      sketch<OpeningSketch>("Form_kkl.Picture1"),
      sketch<NeighbourOpeningsSketch>("Form_kkl.Picture2"),
      sketch<WallEndDrawing>("Form_ysgj.Picture1"),
  };
  return all;
}

}  // namespace

double Drawing::value(std::string_view control) const {
  const double v = zh::lenient(form_.text_of(control));
  return std::isfinite(v) ? v : 0;
}

QWidget* make_drawing(const Form& form, const Control& picture, QWidget* parent) {
  const std::string key = form.name() + "." + picture.name;
  for (const auto& [name, make] : sketches())
    if (name == key) return make(form, parent);
  return nullptr;
}

}  // namespace zh

#pragma once
// The values a real member can have for a numeric input: a lower and an upper
// bound, each included or not, the unit and why values beyond are
// meaningless. Bounds stand only where a value beyond them has no physical
// meaning (a dimension, spacing, diameter, area, thickness or force the
// formulas take as positive, a count below one, an angle outside the range its
// formula holds for); signed quantities stay unbounded.

#include <optional>
#include <string>
#include <string_view>

namespace zh {

struct Domain {
  bool numeric = false;  // a number is read from the control
  bool lenient = false;  // read the forgiving way: a text that is no number reads as 0
  std::optional<double> min, max;
  bool min_in = false, max_in = false;  // whether each bound is itself allowed
  std::string unit;                     // "mm", "kN", "°"
  std::string why;                      // what a value past the bounds would be

  bool bounded() const { return min || max; }
  bool holds(double value) const;
  // The bounds as a person reads them: "> 0 mm", "≥ 1 根", "> 0° 且 < 90°";
  // empty when unbounded.
  std::string bounds_text() const;
  // The sentence a read of a value outside, typed as `text`, stops on:
  // "“梁宽度”应大于 0 mm，现为 -5。" (an empty text: "“梁宽度”未填写，应大于 0 mm。")
  std::string refusal(std::string_view label, std::string_view text) const;
};

// A number in `unit` with no bounds: a moment, a load that may act either way.
Domain any_number(std::string unit = {});
// Larger than 0: a dimension, a diameter, a spacing, an area that must be there.
Domain positive(std::string unit, std::string why = {});
// 0 or more: a thickness, a load or a count that may be absent.
Domain not_negative(std::string unit, std::string why = {});
// At least `min`, `min` included: a count of bars or legs.
Domain at_least(double min, std::string unit, std::string why = {});
// Between `min` and `max`, the bounds included or not: an angle, a coefficient.
Domain between(double min, bool min_in, double max, bool max_in, std::string unit,
               std::string why = {});
// The same domain, read the forgiving way (the window reads it with lenient()).
Domain read_leniently(Domain d);

}  // namespace zh

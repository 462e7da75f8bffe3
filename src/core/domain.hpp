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
  // The input counts things (bars, legs, steps): only whole numbers.
  bool whole = false;
  std::optional<double> min, max;
  bool min_in = false, max_in = false;  // whether each bound is itself allowed
  // The largest magnitude a building member has (below): past it the field
  // is marked and the person asked to check it, but the value is read and
  // the calculation runs. Advice, not a bound.
  std::optional<double> usual_max;
  std::string unit;  // "mm", "kN", "°"
  std::string why;   // what a value past the bounds would be

  bool bounded() const { return min || max; }
  bool holds(double value) const;
  bool usual(double value) const;
  // The bounds as a person reads them: "> 0 mm", "≥ 1 根", "> 0° 且 < 90°";
  // empty when unbounded.
  std::string bounds_text() const;
  // The usual range as a person reads it: "≤ 50 mm"; empty when there is none.
  std::string usual_text() const;
  // The sentence a read of a value outside, typed as `text`, stops on:
  // "“梁宽度”应大于 0 mm，现为 -5。" (an empty text: "“梁宽度”未填写，应大于 0 mm。");
  // a count that is no whole number: "“箍筋肢数”应为整数，现为 2.5。"
  std::string refusal(std::string_view label, std::string_view text) const;
  std::string fraction_refusal(std::string_view label, std::string_view text) const;
  // What a value past the usual range, typed as `text`, is told with:
  // "“梁宽度”的输入“1e300”超出常见范围（≤ 10000 mm），请核对；计算照常进行。"
  std::string unusual(std::string_view label, std::string_view text) const;

  // The same domain with the usual range up to `largest`.
  Domain usually(double largest) const;
};

// The usual ranges: no member of a building comes near them, so a value past
// one is most likely a slip (a digit too many, mm typed for m).
namespace usual {
inline constexpr double kBarDiameter = 50;  // mm: the thickest bar rolled
inline constexpr double kSection = 10'000;  // mm: a section, a depth, a slab or layer, 10 m
inline constexpr double kSpan = 100'000;    // mm: a span, a flight, a wall's length, 100 m
inline constexpr double kCover = 200;       // mm: a cover, or the depth of the bars' centroid
inline constexpr double kSpacing = 1'000;   // mm: stirrups, bars or plates, 1 m apart
inline constexpr double kPlate = 100;       // mm: a bonded steel plate's thickness
inline constexpr double kBars = 1'000;      // bars of one face or row
inline constexpr double kLegs = 100;        // legs of one stirrup
inline constexpr double kSteps = 100;       // steps of one flight
inline constexpr double kSteelArea = 1e4;   // cm²: a square metre of steel
inline constexpr double kForce = 1e6;       // kN
inline constexpr double kMoment = 1e6;      // kN·m
inline constexpr double kLineLoad = 1e5;    // kN/m
inline constexpr double kAreaLoad = 1e3;    // kN/m²: a surcharge, a cohesion, a layer's weight
inline constexpr double kUnitWeight = 100;  // kN/m³: steel is 78.5
inline constexpr double kHeight = 100;      // m: a retaining wall
}  // namespace usual

// A number in `unit` with no bounds: a moment, a load that may act either way.
Domain any_number(std::string unit = {});
// Larger than 0: a dimension, a diameter, a spacing, an area that must be there.
Domain positive(std::string unit, std::string why = {});
// 0 or more: a thickness, a load or a count that may be absent.
Domain not_negative(std::string unit, std::string why = {});
// At least `min`, `min` included.
Domain at_least(double min, std::string unit, std::string why = {});
// A count of things (bars, legs, steps): a whole number of at least `min`,
// usually at most `usual_max`.
Domain count(double min, std::string unit, double usual_max);
// Between `min` and `max`, the bounds included or not: an angle, a coefficient.
Domain between(double min, bool min_in, double max, bool max_in, std::string unit,
               std::string why = {});
// The same domain, read the forgiving way (the window reads it with lenient()).
Domain read_leniently(Domain d);

}  // namespace zh

/*
 * Tests a number against a Domain and writes the Chinese sentences that state its limits. The free
 * functions at the end each build a Domain for a common case, while usually and read_leniently
 * return a changed copy. holds applies the hard bounds; usual tests the advisory range and refuses
 * nothing. The sentences get their numbers and units through with_unit, so a limit is written the
 * same way in all of them.
 */
#include "core/domain.hpp"

#include <cmath>

#include "core/numeric.hpp"

namespace zh {
namespace {

// A number and its unit as a sentence writes them: "0 mm", "90°", "1 根".
std::string with_unit(double value, const std::string& unit) {
  const std::string number = text(value);
  if (unit.empty()) return number;
  if (unit == "°" || unit == "%") return number + unit;
  return number + " " + unit;
}

// The two bounds, each with its word: "大于 0 mm" and "小于 90°".
std::string bound_words(const Domain& d, const char* above, const char* at_least, const char* below,
                        const char* at_most, const char* joint) {
  std::string out;
  if (d.min) out += std::string(d.min_in ? at_least : above) + with_unit(*d.min, d.unit);
  if (d.max) {
    if (!out.empty()) out += joint;
    out += std::string(d.max_in ? at_most : below) + with_unit(*d.max, d.unit);
  }
  return out;
}

}  // namespace

bool Domain::usual(double value) const {
  // The magnitude is tested, so with a limit of 50 both 60 and -60 are unusual, and 50 itself is
  // still usual.
  return !usual_max || !(std::fabs(value) > *usual_max);
}

bool Domain::holds(double value) const {
  // An excluded bound also refuses the value equal to it: with min 0, a false min_in turns 0 away
  // and a true one lets it through.
  if (min && (min_in ? value < *min : value <= *min)) return false;
  if (max && (max_in ? value > *max : value >= *max)) return false;
  return true;
}

std::string Domain::bounds_text() const {
  return bound_words(*this, "> ", "≥ ", "< ", "≤ ", " 且 ");
}

// A signed quantity's usual range bounds its magnitude.
std::string Domain::usual_text() const {
  if (!usual_max) return {};
  // A missing lower bound counts as signed too, since negative values can then occur.
  const bool signed_quantity = !min || *min < 0;
  return (signed_quantity ? "绝对值 ≤ " : "≤ ") + with_unit(*usual_max, unit);
}

// An empty field read as 0 is said to be empty.
std::string Domain::refusal(std::string_view label, std::string_view text) const {
  const std::string bounds = bound_words(*this, "大于 ", "不小于 ", "小于 ", "不大于 ", " 且");
  // Spaces and tabs alone count as empty, and so does a text of no characters, so neither is
  // quoted as a value.
  if (text.find_first_not_of(" \t") == std::string_view::npos)
    return "“" + std::string(label) + "”未填写，应" + bounds + "。";
  return "“" + std::string(label) + "”应" + bounds + "，现为 " + std::string(text) + "。";
}

std::string Domain::fraction_refusal(std::string_view label, std::string_view text) const {
  return "“" + std::string(label) + "”应为整数，现为 " + std::string(text) + "。";
}

std::string Domain::unusual(std::string_view label, std::string_view text) const {
  return "“" + std::string(label) + "”的输入“" + std::string(text) + "”超出常见范围（" +
         usual_text() + "），请核对；计算照常进行。";
}

Domain Domain::usually(double largest) const {
  Domain d = *this;
  d.usual_max = largest;
  return d;
}

Domain any_number(std::string unit) {
  return {.numeric = true, .unit = std::move(unit)};
}

Domain positive(std::string unit, std::string why) {
  // min_in keeps its default of false, so 0 itself is refused; not_negative differs in just that
  // flag.
  return {.numeric = true, .min = 0.0, .unit = std::move(unit), .why = std::move(why)};
}

Domain not_negative(std::string unit, std::string why) {
  return {
      .numeric = true, .min = 0.0, .min_in = true, .unit = std::move(unit), .why = std::move(why)};
}

Domain at_least(double min, std::string unit, std::string why) {
  return {
      .numeric = true, .min = min, .min_in = true, .unit = std::move(unit), .why = std::move(why)};
}

Domain count(double min, std::string unit, double usual_max) {
  // at_least includes the bound, so a count equal to `min` passes. `whole` is a flag for the code
  // that reads the input, as holds() does not test it.
  Domain d = at_least(min, std::move(unit));
  d.whole = true;
  d.usual_max = usual_max;
  return d;
}

Domain between(double min, bool min_in, double max, bool max_in, std::string unit,
               std::string why) {
  return {.numeric = true,
          .min = min,
          .max = max,
          .min_in = min_in,
          .max_in = max_in,
          .unit = std::move(unit),
          .why = std::move(why)};
}

Domain read_leniently(Domain d) {
  d.lenient = true;
  return d;
}

}  // namespace zh

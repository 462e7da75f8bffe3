// The numeric rules on any bytes: both parses return, the strict one only
// finite values; and number-to-text on any finite double and float writes a
// text that parses back to a value writing the same text.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/numeric.hpp"
#include "fault.hpp"

namespace {

using zh::fuzz::expect;

template <typename T>
T value_at(const std::uint8_t* data) {
  T x;
  std::memcpy(&x, data, sizeof x);
  return x;
}

// The text of x, read back strictly and stored as `store` keeps it, writes
// the same text.
template <typename T, typename Store>
void round_trip(T x, Store store) {
  if (!std::isfinite(x)) return;
  const std::string t = zh::text(x);
  const auto back = zh::strict(t);
  expect(back.has_value(), "text(" + t + ") does not read back");
  expect(zh::text(store(*back)) == t, "text(" + t + ") reads back as " + zh::text(store(*back)));
  expect(zh::lenient(t) == *back, "lenient and strict read " + t + " differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)zh::lenient(bytes);
  if (const auto v = zh::strict(bytes)) {
    expect(std::isfinite(*v), "strict gave a value that is not finite");
    round_trip(*v, [](double d) { return d; });
  }
  if (size >= sizeof(double)) round_trip(value_at<double>(data), [](double d) { return d; });
  if (size >= sizeof(float))
    round_trip(value_at<float>(data), [](double d) { return zh::single(d); });
  return 0;
}

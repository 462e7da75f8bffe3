#include "core/deferred.hpp"

#include "core/numeric.hpp"

namespace zh {

void DeferredTexts::defer(std::size_t slot, std::size_t slots, double value, bool single) {
  if (numbers_.size() < slots) numbers_.resize(slots);
  Number& n = numbers_[slot];
  if (!n.waits) ++waiting_;
  n = {true, single, value};
}

std::string DeferredTexts::take(std::size_t slot) {
  Number& n = numbers_[slot];
  n.waits = false;
  --waiting_;
  return n.single ? zh::text(static_cast<float>(n.value)) : zh::text(n.value);
}

}  // namespace zh

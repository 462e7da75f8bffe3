/*
 * Composes a waiting number's text, in the precision it was written with.
 */
#include "core/deferred.hpp"

#include "core/numeric.hpp"

namespace zh {

std::string DeferredTexts::take(std::size_t slot) {
  Number& n = numbers_[slot];
  n.waits = false;
  // Only for a slot that waits(): the unsigned count would otherwise drift or wrap.
  --waiting_;
  return n.single ? zh::text(static_cast<float>(n.value)) : zh::text(n.value);
}

}  // namespace zh

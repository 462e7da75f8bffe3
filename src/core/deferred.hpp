#pragma once
// Numbers written into results whose texts nobody may read: a batch row that
// asks for a few fields of a window (Form::Keeping::texts off). Each waits as
// the number it is and becomes its text only when something reads it.

#include <cstddef>
#include <string>
#include <vector>

namespace zh {

class DeferredTexts {
 public:
  bool any() const { return waiting_ > 0; }
  // Whether the text of the control in `slot` waits to be composed.
  bool waits(std::size_t slot) const { return waiting_ > 0 && numbers_[slot].waits; }
  // The control in `slot` (of `controls`) holds `value`, in single precision
  // when `single`.
  void defer(std::size_t slot, std::size_t controls, double value, bool single) {
    if (numbers_.size() < controls) numbers_.resize(controls);
    Number& n = numbers_[slot];
    if (!n.waits) ++waiting_;
    n = {true, single, value};
  }
  // The text of the number waiting in `slot`, which waits no longer.
  std::string take(std::size_t slot);

 private:
  struct Number {
    bool waits = false;
    bool single = false;
    double value = 0;
  };
  std::vector<Number> numbers_;  // by slot; none until a number waits
  std::size_t waiting_ = 0;
};

}  // namespace zh

#pragma once
// What a form records of its last calculation for the calculation sheet:
// the lines the engineering recorded, and what the window showed when the
// calculation ended (inputs, the results it wrote, its messages and stop),
// which no window has to list itself.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/sheet.hpp"

namespace zh {

struct SheetRecord {
  Sheet sheet;
  // None until a recorded calculation has ended: a window that records no
  // sheet copies nothing of it.
  std::optional<SheetDocument> shown;
  // The words of the calculation's reads (what a read took note of).
  mutable std::vector<std::string> reads;
  std::size_t first_message = 0;  // the first message of the calculation
};

}  // namespace zh

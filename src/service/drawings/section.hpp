#pragma once
// What the deflection and the crack width pictures share: the rectangular,
// T or I section with its rows of bars, and the bar of a result against its
// permissible values beside it.

#include <string>
#include <vector>

#include "drawing/picture.hpp"

namespace zh {

// A section in mm: the web b × h, with a flange on top (the compression
// flange) and one at the bottom (the tension flange), each there only when
// it is wider than the web and has a thickness.
struct Flanged {
  double b = 0, h = 0;
  double top_b = 0, top_h = 0;
  double bottom_b = 0, bottom_h = 0;
  bool top() const { return top_b > b && top_h > 0; }
  bool bottom() const { return bottom_b > b && bottom_h > 0; }
  double width() const;
};

// n bars of diameter d whose centres stand y below the top face, spread over
// the web from `side` to `side` (their outer centres from the web's faces),
// labelled beside the section at their level.
struct BarRow {
  double y = 0, n = 0, d = 0;
  std::string label;
};

// The section hatched, to scale in `room`, with its dimensions (the numbers
// as the fields show them) and its bars; false, drawing nothing, when its
// sizes cannot be drawn to scale.
bool flanged_section(drawing::Picture& p, const drawing::Rect& room, const Flanged& s,
                     const std::vector<BarRow>& rows, double side);

// A permissible value and how it is named beside its mark.
struct Limit {
  double value = 0;
  std::string label;
};

// A result against its permissible values, upright in `area`: the result's
// lines on top, a bar filled from 0 to `value` with a mark across it at
// each limit and its label beside it, the part beyond the least limit red,
// and `verdict` below, red when the value `exceeds` a limit (as the sheet
// judges it, unrounded).
void limit_bar(drawing::Picture& p, const drawing::Rect& area, double value,
               const std::vector<std::string>& lines, const std::vector<Limit>& limits,
               const std::string& verdict, bool exceeds);

// Room the bar and its labels take across.
inline constexpr double kLimitBarWidth = 96;

}  // namespace zh

#include "beam/drawings/form_kkl.hpp"

#include <cmath>
#include <initializer_list>
#include <string>

#include "drawing/marks.hpp"

namespace zh {
namespace {

using namespace drawing;

constexpr double kPageWidth = kOpeningPage.width, kPageHeight = kOpeningPage.height;

// The beam: its top and bottom edges on the page.
constexpr double kTop = 50, kBottom = 200;
constexpr double kCover = 6;  // stirrups stop this far inside the edges

Picture page() {
  Picture p = blank(kOpeningPage);
  p.background.reset();
  return p;
}

void caption(Picture& p, const std::string& text) {
  label(p, Point{kPageWidth / 2, kPageHeight - 10}, text);
}

// The beam from x0 to x1, cut off at both ends.
void beam(Picture& p, double x0, double x1) {
  elevation(p, Rect::spanning({x0, kTop}, {x1, kBottom}));
  break_line(p, {x0, kTop}, {x0, kBottom});
  break_line(p, {x1, kTop}, {x1, kBottom});
}

// Full-height stirrups at the given distances from x on both sides.
void stirrups_beside(Picture& p, double x, std::initializer_list<double> offsets) {
  for (const double dx : offsets)
    for (const double side : {-1.0, 1.0})
      side_stirrup(p, {x + side * dx, kTop + kCover}, {x + side * dx, kBottom - kCover});
}

// ---- (a) -------------------------------------------------------------------

constexpr double kRight = 322;
constexpr double kCx = 165, kR = 25;
constexpr double kHc = 50;               // top of the beam to the opening
constexpr double kCy = kTop + kHc + kR;  // centre of the opening
constexpr double kHoleTop = kCy - kR, kHoleBottom = kCy + kR;
constexpr double kZone = 72;           // C, from the centre to the last stirrup
constexpr double kSc = 12;             // chord stirrup spacing
constexpr double kBarGap = 7;          // chord bars above and below the opening
constexpr double k20d = 45, kLa = 62;  // anchorage past the opening's edge

// The inclined bars: four straight bars at 45 degrees that clear the opening
// and cross one another above, below and beside it.
void inclined_bars(Picture& p) {
  const double reach = (kR + 5) * std::sqrt(2.0);  // centre to a crossing
  const double past = 14;                          // past each crossing, along the bar
  const Point top{kCx, kCy - reach}, bottom{kCx, kCy + reach};
  const Point left{kCx - reach, kCy}, right{kCx + reach, kCy};
  const auto inclined = [&](Point a, Point b) {
    const Point unit = (b - a) / distance(a, b);
    bar_line(p, a - unit * past, b + unit * past, 1.8);
  };
  inclined(left, top);
  inclined(top, right);
  inclined(right, bottom);
  inclined(bottom, left);
}

void chord_reinforcement(Picture& p) {
  // Chord stirrups over the opening's width, top and bottom chord.
  for (const double dx : {-1.5 * kSc, -0.5 * kSc, 0.5 * kSc, 1.5 * kSc}) {
    side_stirrup(p, {kCx + dx, kTop + kCover}, {kCx + dx, kHoleTop - 3});
    side_stirrup(p, {kCx + dx, kHoleBottom + 3}, {kCx + dx, kBottom - kCover});
  }
  const double top_bar = kHoleTop - kBarGap, bottom_bar = kHoleBottom + kBarGap;
  bar_line(p, {kCx - kR - k20d, top_bar}, {kCx + kR + k20d, top_bar});
  bar_line(p, {kCx - kR - kLa, bottom_bar}, {kCx + kR + kLa, bottom_bar});
}

void opening_dimensions(Picture& p) {
  // hc, d0, hd up the right-hand side and h outside them, with upright
  // symbols; their witness lines start clear of the stirrups.
  const double witness = kCx + kZone + 6, chain = kRight + 16, overall = kRight + 44;
  const double levels[] = {kBottom, kHoleBottom, kHoleTop, kTop};
  const char* const names[] = {"hd", "d0", "hc"};
  for (int i = 0; i < 3; ++i)
    upright_dimension(p, {witness, levels[i]}, {witness, levels[i + 1]}, names[i], witness - chain);
  upright_dimension(p, {kRight, kBottom}, {kRight, kTop}, "h", kRight - overall);
  // Below: the zone C from the opening's centre line (the same on the other
  // side), and the tension chord bar's anchorage past the opening's edge.
  const double below = 16, edge = kCx + kR;
  dimension(p, {kCx - kZone, kBottom}, {kCx, kBottom}, "C", -below);
  centre_line(p, {kCx, kBottom}, {kCx, kBottom + below + 6});
  const double bottom_bar = kHoleBottom + kBarGap, top_bar = kHoleTop - kBarGap;
  dimension(p, {edge, bottom_bar}, {edge + kLa, bottom_bar}, "≥la", bottom_bar - kBottom - below);
  // Above: the compression chord bar's anchorage and the chord stirrups' spacing.
  dimension(p, {edge, top_bar}, {edge + k20d, top_bar}, "≥20d", top_bar - kTop + 16);
  dimension(p, {kCx - 1.5 * kSc, kTop + kCover}, {kCx - 0.5 * kSc, kTop + kCover}, "Sc",
            kCover + 16);
}

void opening_labels(Picture& p) {
  label(p, {kRight - 34, kTop + kHc / 2}, "受压区");
  label(p, {kRight - 34, kBottom - (kBottom - kHoleBottom) / 2}, "受拉区");
  leader(p, {kCx - 53, kCy + 22}, {44, kCy + 8}, "Av");
  leader(p, {kCx - kR - 30, kHoleTop - kBarGap}, {44, kHoleTop - kBarGap - 18}, "As2");
  leader(p, {kCx - kR - 40, kHoleBottom + kBarGap}, {44, kBottom - 12}, "As2/As3");
  leader(p, {kCx - 1.5 * kSc, kTop + 16}, {kCx - 72, kTop - 14}, "Asv/Sc");
  const double reach = (kR + 5) * std::sqrt(2.0);
  leader(p, {kCx + reach + 7, kCy + 7}, {kRight - 34, kCy}, "Ad");
  // The 45 degrees are measured from the beam's axis; the stirrups leave its
  // value no room inside the zone, so it stands beyond the last of them.
  const Point vertex{kCx + reach, kCy};
  guide(p, vertex, vertex + Point{24, 0});
  angle(p, vertex, 16, 0, 45, "45°", {{kCx + kZone + 1.5, kCy - 9}});
}

// ---- (b) -------------------------------------------------------------------

constexpr double kLeftB = 12, kRightB = 388;
constexpr double kRb = 22;
constexpr double kCyB = kTop + 53 + kRb;
constexpr double kFirst = 118, kSecond = 282;  // the openings' centres
constexpr double kGroup[] = {32, 45, 58};      // stirrups from a centre

}  // namespace

Picture single_opening() {
  Picture p = page();
  beam(p, 12, kRight);
  opening(p, {kCx, kCy}, kR);
  stirrups_beside(p, kCx, {kZone - 38, kZone - 19, kZone});
  chord_reinforcement(p);
  inclined_bars(p);
  opening_dimensions(p);
  opening_labels(p);
  caption(p, "(a) 单个圆孔");
  return p;
}

Picture neighbouring_openings() {
  Picture p = page();
  beam(p, kLeftB, kRightB);
  for (const double cx : {kFirst, kSecond}) {
    opening(p, {cx, kCyB}, kRb);
    stirrups_beside(p, cx, {kGroup[0], kGroup[1], kGroup[2]});
  }
  // S3 between the openings' edges, below; the gap between the stirrup
  // groups of the two openings, above.
  dimension(p, {kFirst + kRb, kCyB}, {kSecond - kRb, kCyB}, "S3", -(kBottom + 18 - kCyB));
  dimension(p, {kFirst + kGroup[2], kTop + kCover}, {kSecond - kGroup[2], kTop + kCover}, "100~150",
            kCover + 16);
  leader(p, {kFirst - kGroup[1], kCyB + 30}, {36, kBottom - 14}, "Av");
  // Steep enough for its value to stand clear of the stirrups beside the opening.
  diameter(p, {kSecond, kCyB}, kRb, 75, "d0");
  caption(p, "(b) 相邻两圆孔，补强钢筋同图(a)");
  return p;
}

}  // namespace zh

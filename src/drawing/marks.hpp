#pragma once
// The marks of an engineer's sketch, shared by every window's picture: thin
// outlines, hatched concrete, bars as dots, dimension lines with ticks and
// their value, arrows for loads, and labels on a light patch that keep clear
// of the lines behind them. Each adds its primitives to a picture.

#include <string>
#include <string_view>
#include <vector>

#include "drawing/picture.hpp"

namespace zh::drawing {

// Where a label stands against the point it is put at.
struct Anchor {
  Align align = Align::Middle;
  VAlign valign = VAlign::Middle;
};
inline constexpr Anchor kCentre{};
inline constexpr Anchor kRightOf{Align::Start, VAlign::Middle};  // the point at its left
inline constexpr Anchor kLeftOf{Align::End, VAlign::Middle};     // the point at its right
inline constexpr Anchor kBelowRight{Align::Start, VAlign::Top};  // the point at its top left
inline constexpr Anchor kAbove{Align::Middle, VAlign::Bottom};   // the point under its middle

// The strokes of a sketch: the outline's, and a thinner one of a colour.
inline constexpr Stroke kOutline{};
inline Stroke thin(double width, Colour colour = kInk) {
  return {colour, width};
}

// A concrete outline hatched at 45 degrees (`spacing` units apart).
void hatched(Picture& p, const Points& outline, double spacing = 8);
void hatched(Picture& p, const Rect& rect, double spacing = 8);

// A round bar seen end on.
void bar(Picture& p, Point centre, double radius = 3);

// `n` bars along a closed outline (a stirrup's core): one at each corner
// first, the rest one by one into the middle of the longest gap. At most
// `most` are drawn; a larger count is the label's to tell.
void bars_along(Picture& p, const Points& outline, double n, double radius = 3, int most = 40);

// A stirrup leg seen in plan.
void stirrup(Picture& p, Point a, Point b);

// A region of a member tinted to set it apart (a confined zone, a segment).
void zone(Picture& p, const Points& region, Colour tint);
void zone(Picture& p, const Rect& region, Colour tint);

// An arrow from `from` to `to`, its head at `to`.
void arrow(Picture& p, Point from, Point to, double head = 6, Stroke stroke = kOutline,
           Part part = Part::Leader);

// Where a dimension's value stands along it when it is wider than the
// dimension: over its middle, or kept clear of the extension line at its
// start `a` or its end `b` (one that a longer dimension further out shares)
// by standing inside from there, or outside beyond the start or the end.
enum class Value { Middle, FromStart, FromEnd, BeforeStart, AfterEnd };

// A dimension between a and b, drawn `offset` away from the line a-b (to its
// left seen from a to b; negative for the right), with extension lines,
// ticks and the value on it, turned to read along the line, or upright
// beside it (a symbol such as "hc" on a vertical dimension).
// The value written, or nullptr when there is none.
Text* dimension(Picture& p, Point a, Point b, const std::string& label, double offset = 12,
                Value value = Value::Middle);
void upright_dimension(Picture& p, Point a, Point b, const std::string& label, double offset);

// A member in elevation: its outline filled as concrete (an opening drawn
// afterwards is cut out of it with `opening`).
void elevation(Picture& p, const Rect& rect);

// A circular opening of radius r: white, outlined, with its centre lines.
void opening(Picture& p, Point centre, double r);

// Where a drawing cuts a member off: a line across it from a to b with a
// zigzag in the middle, a little past both edges.
void break_line(Picture& p, Point a, Point b);

// A centre line: long and short dashes, thin.
void centre_line(Picture& p, Point a, Point b);

// A bar seen along its length; main bars heavier than stirrups.
void bar_line(Picture& p, Point a, Point b, double width = 2.2);

// A stirrup seen from the side, from top to bottom, with the 135 degree hook
// mark at its top.
void side_stirrup(Picture& p, Point top, Point bottom);

// The diameter of a circle: a line across it at `degrees` with arrows at
// the circle, running on outside it to its label.
void diameter(Picture& p, Point centre, double r, double degrees, const std::string& text);

// A leader: a dot on the member, a thin line to the label and the label on
// its patch, placed by `anchor` at `text_at`; the line stops at the label.
void leader(Picture& p, Point on_member, Point text_at, const std::string& text,
            Anchor anchor = kCentre);
// The same from the first of the points on the member whose line passes by
// every text drawn so far (from the first when none does).
void leader(Picture& p, const Points& on_member, Point text_at, const std::string& text,
            Anchor anchor = kCentre);

// Soil: the outline filled in an earth colour with a sparse stipple.
void soil(Picture& p, const Points& outline, double spacing = 10);

// The natural ground along a -> b: the line, with short strokes below it.
void ground(Picture& p, Point a, Point b, double spacing = 7);

// A thin dashed reference line (a normal, a horizontal to measure from).
void guide(Picture& p, Point a, Point b);

// An angle at `vertex`: an arc of `radius` from `from_degrees` turning
// `span_degrees` (counter-clockwise on screen, 0 pointing right), with its
// label outside the arc's middle, as near as it stands clear of what is drawn
// so far; where it cannot, at the first of `elsewhere` that is clear (the
// label's left there), with a leader from the arc.
void angle(Picture& p, Point vertex, double radius, double from_degrees, double span_degrees,
           const std::string& label, const Points& elsewhere = {});

// An extension line carried from a feature to a dimension that stands on a
// common baseline further out.
void extension(Picture& p, Point from, Point to);

// Text placed at a point by its anchor, on a light patch so lines behind it
// do not cross it. The text written is what the picture holds.
Text& label(Picture& p, Point at, const std::string& text, Anchor anchor = kCentre,
            Colour colour = kInk);

// The label at the first of `at` where it stands clear of what is drawn so
// far, or at the first when it stands clear nowhere.
Text& label_clear(Picture& p, const Points& at, const std::string& text, Anchor anchor = kCentre,
                  Colour colour = kInk);

// A text's box as `label` would place it (for laying out beside it).
Rect label_rect(const Picture& p, Point at, const std::string& text, Anchor anchor = kCentre);

// The width of a text at the picture's size of labels, and the height of its line.
double width_of(const Picture& p, std::string_view text);
double line_of(const Picture& p);

// ---- pictures of a press ------------------------------------------------------

// Millimetres onto the picture at one scale both ways, y downward: the box
// `mm` as large as it fits in `room`, centred there.
class Fit {
 public:
  Fit(const Rect& mm, const Rect& room);
  Point operator()(double x, double y) const;
  Point operator()(Point mm) const { return (*this)(mm.x, mm.y); }
  Rect operator()(const Rect& mm) const;
  Points operator()(const Points& mm) const;
  double length(double mm) const { return mm * k_; }

 private:
  Rect box_;
  double k_ = 1;
  Point origin_;
};

// A number as the fields show it.
std::string number(double value);
std::string number(float value);
// A length no field shows, to `places` decimals.
std::string rounded(double value, int places = 1);

// A picture of `size` on white.
Picture blank(Size size, double text_size = 12);
// The room of a picture of `size` inside the margin along its edges.
Rect inside_margin(Size size);

// What a picture shows in place of its member: before a calculation, after
// one that stopped, or for sizes it cannot draw to scale; in grey, centred in
// `area` and broken into lines that fit it.
void note(Picture& p, const Rect& area, const std::string& text);
// A picture of `size` that holds only such a note.
Picture noted(Size size, const std::string& text);
// The sizes a picture cannot draw to scale say so in one line.
inline constexpr const char* kNotToScale = "本次尺寸不能按比例绘出";

// Where an outline is cut short: the zigzag from a to b of a break line, as
// points to join into the outline.
Points break_path(Point a, Point b);

// Where n bars stand across a width b, as distances from its left face: the
// outer ones `side` from the faces (the cover and half a bar), the rest evenly
// between; a single one in the middle.
std::vector<double> bars_across(int n, double b, double side);

// A closed stirrup seen in section, along its centre line, `width` thick.
void hoop(Picture& p, const Rect& centre_line, double width);

// A polygon's corners joined after another's (as QPolygonF's +).
Points joined(Points a, const Points& b);

}  // namespace zh::drawing

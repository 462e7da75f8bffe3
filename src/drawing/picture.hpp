#pragma once
// A picture as a list of drawing primitives: lines, paths (polylines, and
// polygons filled or hatched), circles, boxes, arcs and texts with their
// anchor and size. Made by Qt-free code from a window's sketch; the window
// paints the list, a calculation sheet writes it as SVG, a test checks its
// geometry. Units are the picture's own (a pixel of the window, a CSS pixel
// on paper), y downward.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zh::drawing {

struct Point {
  double x = 0, y = 0;
};
inline Point operator+(Point a, Point b) {
  return {a.x + b.x, a.y + b.y};
}
inline Point operator-(Point a, Point b) {
  return {a.x - b.x, a.y - b.y};
}
inline Point operator-(Point a) {
  return {-a.x, -a.y};
}
inline Point operator*(Point a, double k) {
  return {a.x * k, a.y * k};
}
inline Point operator*(double k, Point a) {
  return {a.x * k, a.y * k};
}
inline Point operator/(Point a, double k) {
  return {a.x / k, a.y / k};
}
inline Point& operator+=(Point& a, Point b) {
  return a = a + b;
}
inline Point& operator-=(Point& a, Point b) {
  return a = a - b;
}
inline bool operator==(Point a, Point b) {
  return a.x == b.x && a.y == b.y;
}
inline double dot(Point a, Point b) {
  return a.x * b.x + a.y * b.y;
}
inline double length(Point a) {
  return std::hypot(a.x, a.y);
}
inline double distance(Point a, Point b) {
  return length(b - a);
}

using Points = std::vector<Point>;

struct Size {
  double width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  double left = 0, top = 0, width = 0, height = 0;

  // The rectangle with these two corners, whichever way round.
  static Rect spanning(Point a, Point b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
  double right() const { return left + width; }
  double bottom() const { return top + height; }
  Point top_left() const { return {left, top}; }
  Point top_right() const { return {right(), top}; }
  Point bottom_left() const { return {left, bottom()}; }
  Point bottom_right() const { return {right(), bottom()}; }
  Point centre() const { return {left + width / 2, top + height / 2}; }
  // Each edge moved by its amount, as QRectF::adjusted moves them.
  Rect adjusted(double l, double t, double r, double b) const {
    return {left + l, top + t, width - l + r, height - t + b};
  }
  // The corners, clockwise from the top left.
  Points corners() const { return {top_left(), top_right(), bottom_right(), bottom_left()}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
  double alpha = 1;  // 0 transparent to 1 opaque
  friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kInk{20, 20, 20};
inline constexpr Colour kSteel{180, 30, 30};       // bars and stirrups
inline constexpr Colour kDimension{0, 0, 160};     // dimension lines and their values
inline constexpr Colour kSoil{236, 226, 200};      // fill and natural ground
inline constexpr Colour kConcrete{238, 236, 230};  // concrete seen in elevation
inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kGrey{110, 110, 110};  // notes in place of a member

enum class Dash { Solid, Dashed, Centre };  // a centre line: long and short dashes

struct Stroke {
  Colour colour = kInk;
  double width = 1.2;
  Dash dash = Dash::Solid;
  bool round = false;  // round caps and joins, as a bar's line has them
  friend bool operator==(const Stroke&, const Stroke&) = default;
};

// The lines of a section's hatching.
inline constexpr Stroke kHatchLines{{150, 150, 150}, 0.6};

// What a primitive stands for. The checks of a picture read it: a label may
// stand on hatching or a stipple when it has its patch, never on an
// outline, a bar or a dimension line; a bar stands inside a member.
enum class Part {
  Member,     // an outline, a break line, a member's own lines
  Hatch,      // the hatching of a section (drawn with its outline)
  Pattern,    // a stipple, pellets, a tint: texture within a region
  Tint,       // a region set apart by its colour alone
  Bar,        // a bar seen end on: inside its member
  Steel,      // bars along their length, stirrups, plates
  Dimension,  // dimension and extension lines, angles' arcs
  Guide,      // a dashed reference line, a centre line
  Leader,     // a leader from a member to its label, an arrow of a load
  Label,      // a text
  Veil,       // the white over a picture of results out of date
};

struct Line {
  Point a, b;
  Stroke stroke;
  Part part = Part::Member;
  friend bool operator==(const Line&, const Line&) = default;
};

// A polyline, or (closed) a polygon: filled, hatched at 45 degrees every
// `hatch` units (cut to the outline), outlined; each where it is given.
struct Path {
  Points points;
  bool closed = false;
  std::optional<Stroke> stroke = Stroke{};
  std::optional<Colour> fill;
  double hatch = 0;
  Part part = Part::Member;
  friend bool operator==(const Path&, const Path&) = default;
};

struct Circle {
  Point centre;
  double r = 0;
  std::optional<Stroke> stroke = Stroke{};
  std::optional<Colour> fill;
  Part part = Part::Member;
  friend bool operator==(const Circle&, const Circle&) = default;
};

// A rectangle, its corners rounded by `radius`.
struct Box {
  Rect rect;
  double radius = 0;
  std::optional<Stroke> stroke = Stroke{};
  std::optional<Colour> fill;
  Part part = Part::Member;
  friend bool operator==(const Box&, const Box&) = default;
};

// An arc of a circle from `from` turning `span` degrees, counter-clockwise
// on screen, 0 pointing right.
struct Arc {
  Point centre;
  double r = 0, from = 0, span = 0;
  Stroke stroke;
  Part part = Part::Dimension;
  friend bool operator==(const Arc&, const Arc&) = default;
};

enum class Align { Start, Middle, End };
enum class VAlign { Top, Middle, Baseline, Bottom };

// A text anchored at `at` (its start, middle or end; its top, middle,
// baseline or bottom), `size` units high, turned `angle` degrees clockwise
// about its anchor. Its patch is a light ground under it, so that hatching
// behind it does not cross it.
struct Text {
  Point at;
  std::string text;
  double size = 12;
  Align align = Align::Middle;
  VAlign valign = VAlign::Middle;
  double angle = 0;
  Colour colour = kInk;
  bool patch = false;
  Part part = Part::Label;
  friend bool operator==(const Text&, const Text&) = default;
};

using Item = std::variant<Line, Path, Circle, Box, Arc, Text>;

struct Picture {
  Size size;
  std::optional<Colour> background = kWhite;  // none: it stands on what is under it
  double text_size = 12;                      // of the labels its marks write
  std::vector<Item> items;

  template <typename T>
  void add(T item) {
    items.emplace_back(std::move(item));
  }
  // The same primitives in the same order: drawn alike, pixel for pixel.
  friend bool operator==(const Picture&, const Picture&) = default;
};

}  // namespace zh::drawing

/*
 * Appends a whole SVG document to one string. svg() writes the root element, title and background,
 * then hands the items in order to the write overload for their type, so a later item is painted
 * over an earlier one. The overloads build their tags with cat, which copies strings as they are
 * and rounds numbers wrapped in N. Only put_escaped makes text fit for XML, so outside text must
 * go through it and not through cat.
 */
#include "drawing/svg.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "core/sheet_parts.hpp"
#include "drawing/geometry.hpp"
#include "drawing/text.hpp"

namespace zh::drawing {
namespace {

// A coordinate to a hundredth, with no trailing zeros, appended.
void put_n(std::string& out, double v) {
  // "nan" and "inf" are not SVG numbers, and neither could be cast to an integer below.
  if (!std::isfinite(v)) v = 0;
  const double hundredths = std::round(v * 100);
  v = hundredths / 100;
  if (v == 0) v = 0;  // no "-0"
  // The nearest double to k/100 prints to two decimals as k/100 itself.
  if (std::fabs(hundredths) < 1e15) {
    // Below 1e15 the cast is exact. The sign is written apart because k / 100 is 0 for -0.25 and
    // would lose it. 2.05 gives k = 205 and cents = 5, hence "2" and ".05"; 3.5 gives cents = 50,
    // hence ".5".
    const auto k = static_cast<long long>(std::fabs(hundredths));
    if (v < 0) out += '-';
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, k / 100).ptr);
    if (const long long cents = k % 100) {
      out += '.';
      out += static_cast<char>('0' + cents / 10);
      if (cents % 10) out += static_cast<char>('0' + cents % 10);
    }
    return;
  }
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
  std::string_view s(buffer, static_cast<std::size_t>(end.ptr - buffer));
  while (s.back() == '0') s.remove_suffix(1);
  if (s.back() == '.') s.remove_suffix(1);
  out += s;
}

// What an element is written of, appended in order: text as it is, and
// coordinates (N) to a hundredth.
struct N {
  // A bare double fits neither put overload, so a number passed to cat without N does not compile.
  double v;
};
void put(std::string& out, std::string_view s) {
  out += s;
}
void put(std::string& out, N x) {
  put_n(out, x.v);
}
template <typename... Parts>
void cat(std::string& out, const Parts&... parts) {
  (put(out, parts), ...);
}

// Text as XML holds it, less any control character (none is XML): a label
// may carry what a person typed into a field.
void put_escaped(std::string& out, std::string_view s) {
  // Where char is signed, the bytes of a Chinese character would compare as negative without the
  // cast and be dropped. Line breaks go too; the tab stays.
  std::string kept;
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') kept += c;
  sheet_parts::append_escaped(out, kept);
}

void put_hex(std::string& out, Colour c) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += '#';
  for (const std::uint8_t v : {c.r, c.g, c.b}) {
    out += kDigits[v >> 4];
    out += kDigits[v & 15];
  }
}

// SVG fills a shape with black when the attribute is missing, so no colour has to be written as
// "none"; a missing stroke needs no such word.
void put_fill(std::string& out, const std::optional<Colour>& c) {
  if (!c) {
    out += " fill=\"none\"";
    return;
  }
  out += " fill=\"";
  put_hex(out, *c);
  out += '"';
  if (c->alpha < 1) cat(out, " fill-opacity=\"", N{c->alpha}, "\"");
}

// As the window's painter strokes: square caps and bevelled joins unless
// round, dashes measured in the line's widths.
void put_stroke(std::string& out, const std::optional<Stroke>& s) {
  if (!s) return;
  out += " stroke=\"";
  put_hex(out, s->colour);
  cat(out, "\" stroke-width=\"", N{s->width}, "\"");
  if (s->colour.alpha < 1) cat(out, " stroke-opacity=\"", N{s->colour.alpha}, "\"");
  out += s->round ? " stroke-linecap=\"round\" stroke-linejoin=\"round\""
                  : " stroke-linecap=\"square\" stroke-linejoin=\"bevel\"";
  const double w = s->width;
  // Caps lengthen each dash by half a width at both ends, so 4w on and 2w off looks like 5w and w.
  if (s->dash == Dash::Dashed) cat(out, " stroke-dasharray=\"", N{4 * w}, " ", N{2 * w}, "\"");
  if (s->dash == Dash::Centre)
    cat(out, " stroke-dasharray=\"", N{12 * w}, " ", N{3 * w}, " ", N{2 * w}, " ", N{3 * w}, "\"");
}

void put_points(std::string& out, const Points& ps) {
  for (std::size_t i = 0; i < ps.size(); ++i) cat(out, i ? " " : "", N{ps[i].x}, ",", N{ps[i].y});
}

void write(std::string& out, const Line& l) {
  cat(out, "<line x1=\"", N{l.a.x}, "\" y1=\"", N{l.a.y}, "\" x2=\"", N{l.b.x}, "\" y2=\"",
      N{l.b.y}, "\"");
  put_stroke(out, l.stroke);
  out += "/>\n";
}

void write(std::string& out, const Path& p) {
  if (p.points.size() < 2) return;
  // The element with its points, then what it is filled and stroked with.
  const auto shape = [&](const char* element, const std::optional<Colour>& fill,
                         const std::optional<Stroke>& stroke) {
    cat(out, "<", element, " points=\"");
    put_points(out, p.points);
    out += '"';
    put_fill(out, fill);
    put_stroke(out, stroke);
    out += "/>\n";
  };
  // A hatched outline becomes up to three elements in painting order: fill, hatching, stroke. The
  // last is written with no fill, or it would cover the hatching. An open path ignores its hatch.
  if (p.hatch > 0 && p.closed) {
    if (p.fill) shape("polygon", p.fill, std::nullopt);
    const std::vector<Segment> hatching = hatch_lines(p.points, p.hatch);
    if (!hatching.empty()) {
      out += "<path d=\"";
      for (const Segment& s : hatching)
        cat(out, "M", N{s.a.x}, " ", N{s.a.y}, "L", N{s.b.x}, " ", N{s.b.y});
      out += "\" fill=\"none\"";
      put_stroke(out, kHatchLines);
      out += "/>\n";
    }
    if (p.stroke) shape("polygon", std::nullopt, p.stroke);
    return;
  }
  // SVG fills a polyline as if its ends were joined, so an open path's fill is dropped.
  shape(p.closed ? "polygon" : "polyline", p.closed ? p.fill : std::nullopt, p.stroke);
}

void write(std::string& out, const Circle& c) {
  cat(out, "<circle cx=\"", N{c.centre.x}, "\" cy=\"", N{c.centre.y}, "\" r=\"", N{c.r}, "\"");
  put_fill(out, c.fill);
  put_stroke(out, c.stroke);
  out += "/>\n";
}

void write(std::string& out, const Box& b) {
  cat(out, "<rect x=\"", N{b.rect.left}, "\" y=\"", N{b.rect.top}, "\" width=\"", N{b.rect.width},
      "\" height=\"", N{b.rect.height}, "\"");
  if (b.radius > 0) cat(out, " rx=\"", N{b.radius}, "\" ry=\"", N{b.radius}, "\"");
  put_fill(out, b.fill);
  put_stroke(out, b.stroke);
  out += "/>\n";
}

void write(std::string& out, const Arc& a) {
  // Only the two ends are used; SVG finds the curve from the radius and two flags. A span of 270
  // gives "1 0", the long way round, and -90 gives "0 1".
  const Points ends = arc_points(a.centre, a.r, a.from, a.span);
  const Point from = ends.front(), to = ends.back();
  // SVG sweeps clockwise on screen for a positive turn; the arc's span turns
  // the other way.
  cat(out, "<path d=\"M", N{from.x}, " ", N{from.y}, "A", N{a.r}, " ", N{a.r}, " 0 ",
      std::fabs(a.span) > 180 ? "1" : "0", " ", a.span > 0 ? "0" : "1", " ", N{to.x}, " ", N{to.y},
      "\" fill=\"none\"");
  put_stroke(out, a.stroke);
  out += "/>\n";
}

void write(std::string& out, const Text& t) {
  if (t.text.empty()) return;
  const Rect r = text_rect(t);
  // The patch and the text share this turn about the anchor, so they stay together; their
  // coordinates are the unturned ones.
  std::string turn;
  if (t.angle != 0)
    cat(turn, " transform=\"rotate(", N{t.angle}, " ", N{t.at.x}, " ", N{t.at.y}, ")\"");
  if (t.patch) {
    const Rect patch = r.adjusted(-2, -1.5, 2, 1.5);
    cat(out, "<rect x=\"", N{patch.left}, "\" y=\"", N{patch.top}, "\" width=\"", N{patch.width},
        "\" height=\"", N{patch.height}, "\" fill=\"#ffffff\" fill-opacity=\"0.82\"", turn, "/>\n");
  }
  // The box's width is an estimate, so the text is tied to the side its alignment fixes. With End
  // at x = 100 and an estimated width of 40, the box starts at 60 but x is 100, and a narrower
  // font still ends there.
  const double x = t.align == Align::Start ? r.left
                   : t.align == Align::End ? r.right()
                                           : r.centre().x;
  const char* anchor = t.align == Align::Start ? "start" : t.align == Align::End ? "end" : "middle";
  cat(out, "<text x=\"", N{x}, "\" y=\"", N{text_origin(t).y}, "\" font-size=\"", N{t.size},
      "\" text-anchor=\"", anchor, "\"");
  put_fill(out, t.colour);
  cat(out, turn, ">");
  put_escaped(out, t.text);
  out += "</text>\n";
}

}  // namespace

std::string svg(const Picture& picture, std::string_view title, double scale) {
  const double w = picture.size.width, h = picture.size.height;
  std::string out =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\"";
  // Only the outer size is scaled; the viewBox keeps the picture's units, so items are written
  // unscaled. A 400 by 300 picture at 1.5 is 600 by 450 with viewBox "0 0 400 300".
  cat(out, " width=\"", N{w * scale}, "\" height=\"", N{h * scale}, "\" viewBox=\"0 0 ", N{w}, " ",
      N{h}, "\" font-family=\"sans-serif\" xml:space=\"preserve\">\n<title>");
  put_escaped(out, title);
  out += "</title>\n";
  if (picture.background) {
    cat(out, "<rect x=\"0\" y=\"0\" width=\"", N{w}, "\" height=\"", N{h}, "\"");
    put_fill(out, picture.background);
    out += "/>\n";
  }
  for (const Item& item : picture.items) std::visit([&](const auto& i) { write(out, i); }, item);
  out += "</svg>\n";
  return out;
}

}  // namespace zh::drawing

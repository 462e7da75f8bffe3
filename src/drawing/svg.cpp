#include "drawing/svg.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "core/sheet_parts.hpp"
#include "drawing/geometry.hpp"
#include "drawing/text.hpp"

namespace zh::drawing {
namespace {

// A coordinate to a hundredth, with no trailing zeros.
std::string n(double v) {
  if (!std::isfinite(v)) v = 0;
  const double hundredths = std::round(v * 100);
  v = hundredths / 100;
  if (v == 0) v = 0;  // no "-0"
  // The nearest double to k/100 prints to two decimals as k/100 itself.
  if (std::fabs(hundredths) < 1e15) {
    const auto k = static_cast<long long>(std::fabs(hundredths));
    std::string s = v < 0 ? "-" : "";
    s += std::to_string(k / 100);
    if (const long long cents = k % 100) {
      s += '.';
      s += static_cast<char>('0' + cents / 10);
      if (cents % 10) s += static_cast<char>('0' + cents % 10);
    }
    return s;
  }
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
  std::string s(buffer, end.ptr);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// Text as XML holds it, less any control character (none is XML): a label
// may carry what a person typed into a field.
std::string escaped(std::string_view s) {
  std::string kept;
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') kept += c;
  return sheet_parts::escaped(kept);
}

std::string hex(Colour c) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string s = "#";
  for (const std::uint8_t v : {c.r, c.g, c.b}) {
    s += kDigits[v >> 4];
    s += kDigits[v & 15];
  }
  return s;
}

std::string fill(const std::optional<Colour>& c) {
  if (!c) return " fill=\"none\"";
  std::string s = " fill=\"" + hex(*c) + "\"";
  if (c->alpha < 1) s += " fill-opacity=\"" + n(c->alpha) + "\"";
  return s;
}

// As the window's painter strokes: square caps and bevelled joins unless
// round, dashes measured in the line's widths.
std::string stroke(const std::optional<Stroke>& s) {
  if (!s) return "";
  std::string out = " stroke=\"" + hex(s->colour) + "\" stroke-width=\"" + n(s->width) + "\"";
  if (s->colour.alpha < 1) out += " stroke-opacity=\"" + n(s->colour.alpha) + "\"";
  out += s->round ? " stroke-linecap=\"round\" stroke-linejoin=\"round\""
                  : " stroke-linecap=\"square\" stroke-linejoin=\"bevel\"";
  if (s->dash == Dash::Dashed)
    out += " stroke-dasharray=\"" + n(4 * s->width) + " " + n(2 * s->width) + "\"";
  if (s->dash == Dash::Centre)
    out += " stroke-dasharray=\"" + n(12 * s->width) + " " + n(3 * s->width) + " " +
           n(2 * s->width) + " " + n(3 * s->width) + "\"";
  return out;
}

std::string points(const Points& ps) {
  std::string s;
  for (const Point p : ps) s += (s.empty() ? "" : " ") + n(p.x) + "," + n(p.y);
  return s;
}

void write(std::string& out, const Line& l) {
  out += "<line x1=\"" + n(l.a.x) + "\" y1=\"" + n(l.a.y) + "\" x2=\"" + n(l.b.x) + "\" y2=\"" +
         n(l.b.y) + "\"" + stroke(l.stroke) + "/>\n";
}

void write(std::string& out, const Path& p) {
  if (p.points.size() < 2) return;
  const std::string shape = p.closed ? "polygon" : "polyline";
  if (p.hatch > 0 && p.closed) {
    if (p.fill) out += "<polygon points=\"" + points(p.points) + "\"" + fill(p.fill) + "/>\n";
    std::string d;
    for (const Segment& s : hatch_lines(p.points, p.hatch))
      d += "M" + n(s.a.x) + " " + n(s.a.y) + "L" + n(s.b.x) + " " + n(s.b.y);
    if (!d.empty()) out += "<path d=\"" + d + "\" fill=\"none\"" + stroke(kHatchLines) + "/>\n";
    if (p.stroke)
      out +=
          "<polygon points=\"" + points(p.points) + "\" fill=\"none\"" + stroke(p.stroke) + "/>\n";
    return;
  }
  out += "<" + shape + " points=\"" + points(p.points) + "\"" +
         fill(p.closed ? p.fill : std::nullopt) + stroke(p.stroke) + "/>\n";
}

void write(std::string& out, const Circle& c) {
  out += "<circle cx=\"" + n(c.centre.x) + "\" cy=\"" + n(c.centre.y) + "\" r=\"" + n(c.r) + "\"" +
         fill(c.fill) + stroke(c.stroke) + "/>\n";
}

void write(std::string& out, const Box& b) {
  out += "<rect x=\"" + n(b.rect.left) + "\" y=\"" + n(b.rect.top) + "\" width=\"" +
         n(b.rect.width) + "\" height=\"" + n(b.rect.height) + "\"";
  if (b.radius > 0) out += " rx=\"" + n(b.radius) + "\" ry=\"" + n(b.radius) + "\"";
  out += fill(b.fill) + stroke(b.stroke) + "/>\n";
}

void write(std::string& out, const Arc& a) {
  const Points ends = arc_points(a.centre, a.r, a.from, a.span);
  const Point from = ends.front(), to = ends.back();
  // SVG sweeps clockwise on screen for a positive turn; the arc's span turns
  // the other way.
  out += "<path d=\"M" + n(from.x) + " " + n(from.y) + "A" + n(a.r) + " " + n(a.r) + " 0 " +
         (std::fabs(a.span) > 180 ? "1" : "0") + " " + (a.span > 0 ? "0" : "1") + " " + n(to.x) +
         " " + n(to.y) + "\" fill=\"none\"" + stroke(a.stroke) + "/>\n";
}

void write(std::string& out, const Text& t) {
  if (t.text.empty()) return;
  const Rect r = text_rect(t);
  const std::string turn = t.angle == 0 ? std::string()
                                        : " transform=\"rotate(" + n(t.angle) + " " + n(t.at.x) +
                                              " " + n(t.at.y) + ")\"";
  if (t.patch) {
    const Rect patch = r.adjusted(-2, -1.5, 2, 1.5);
    out += "<rect x=\"" + n(patch.left) + "\" y=\"" + n(patch.top) + "\" width=\"" +
           n(patch.width) + "\" height=\"" + n(patch.height) +
           "\" fill=\"#ffffff\" fill-opacity=\"0.82\"" + turn + "/>\n";
  }
  const double x = t.align == Align::Start ? r.left
                   : t.align == Align::End ? r.right()
                                           : r.centre().x;
  const char* anchor = t.align == Align::Start ? "start" : t.align == Align::End ? "end" : "middle";
  out += "<text x=\"" + n(x) + "\" y=\"" + n(text_origin(t).y) + "\" font-size=\"" + n(t.size) +
         "\" text-anchor=\"" + anchor + "\"" + fill(t.colour) + turn + ">" + escaped(t.text) +
         "</text>\n";
}

}  // namespace

std::string svg(const Picture& picture, std::string_view title, double scale) {
  const double w = picture.size.width, h = picture.size.height;
  std::string out =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\"";
  out += " width=\"" + n(w * scale) + "\" height=\"" + n(h * scale) + "\" viewBox=\"0 0 " + n(w) +
         " " + n(h) + "\" font-family=\"sans-serif\" xml:space=\"preserve\">\n";
  out += "<title>" + escaped(title) + "</title>\n";
  if (picture.background)
    out += "<rect x=\"0\" y=\"0\" width=\"" + n(w) + "\" height=\"" + n(h) + "\"" +
           fill(picture.background) + "/>\n";
  for (const Item& item : picture.items) std::visit([&](const auto& i) { write(out, i); }, item);
  return out + "</svg>\n";
}

}  // namespace zh::drawing

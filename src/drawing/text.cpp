/*
 * Estimates the room a text takes from tables in ems, and breaks text into lines by the same
 * measure. UTF-8 is first decoded by code_points; advance is then summed into a width, while reach
 * is taken at its largest for the height. text_rect places that box by the anchor, and text_origin
 * and text_corners derive from it, so a change to either table moves boxes, baselines and line
 * breaks together.
 */
#include "drawing/text.hpp"

#include <algorithm>
#include <cmath>

namespace zh::drawing {
namespace {

constexpr double kDegree = M_PI / 180;

// Printable ASCII from the blank to "~", in ems: the advances of DejaVu
// Sans, the widest of the faces a sketch meets, rounded up to 0.01.
// clang-format off
constexpr double kAscii[95] = {
    0.32, 0.41, 0.47, 0.84, 0.64, 0.96, 0.79, 0.28, 0.40, 0.40, 0.50, 0.84, 0.32, 0.37, 0.32, 0.34,
    0.64, 0.64, 0.64, 0.64, 0.64, 0.64, 0.64, 0.64, 0.64, 0.64, 0.34, 0.34, 0.84, 0.84, 0.84, 0.54,
    1.00, 0.69, 0.69, 0.70, 0.78, 0.64, 0.58, 0.78, 0.76, 0.30, 0.30, 0.66, 0.56, 0.87, 0.75, 0.79,
    0.61, 0.79, 0.70, 0.64, 0.62, 0.74, 0.69, 0.99, 0.69, 0.62, 0.69, 0.40, 0.34, 0.40, 0.84, 0.50,
    0.50, 0.62, 0.64, 0.56, 0.64, 0.62, 0.36, 0.64, 0.64, 0.28, 0.28, 0.58, 0.28, 0.98, 0.64, 0.62,
    0.64, 0.64, 0.42, 0.53, 0.40, 0.64, 0.60, 0.82, 0.60, 0.60, 0.53, 0.64, 0.34, 0.64, 0.84};
// clang-format on

bool wide(char32_t c) {
  // Half-width forms from 0xFF61 are left out here, yet advance() still gives them a whole em
  // through its last return.
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

// ASCII punctuation counts as well, so "q=3.5kN/m2" is one unbreakable piece.
bool word_character(char32_t c) {
  return c < 0x80 && c != ' ';
}

// Undoes code_points for valid text. A stray byte does not come back as it was: 0xE4 was taken as
// a character and is written as the two bytes C3 A4.
std::string utf8(const std::u32string& s) {
  std::string out;
  for (const char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

double width_of(std::u32string_view s, double size) {
  double ems = 0;
  for (const char32_t c : s) ems += advance(c);
  return ems * size;
}

}  // namespace

double advance(char32_t c) {
  // The table starts at the blank: "A" is 0x41, so entry 33, 0.69 em.
  if (c >= 0x20 && c < 0x7F) return kAscii[c - 0x20];
  if (c < 0x20 || c == 0x7F) return 0;
  if (wide(c)) return 1;
  // Greek, the super- and subscript digits, the degree: narrower than an em.
  if (c >= 0x370 && c <= 0x3FF) return 0.72;
  if (c == 0xB0 || c == 0xB2 || c == 0xB3 || c == 0xB9 || (c >= 0x2070 && c <= 0x209F)) return 0.5;
  // Any other sign (≥, ×, −, …) as wide as the widest face makes it.
  return 1;
}

Reach reach(char32_t c) {
  if (wide(c)) return {0.9, 0.14};
  if (c == ' ' || c < 0x20) return {};
  // At size 10, "H=3m" has no descender and is (0.76 + 0.02) * 10 = 7.8 high, while a "q" makes it
  // 10.
  if (c < 0x7F)
    return {0.76,
            std::u32string_view(U"gjpqyJQ(),;[]{}|/\\@_$").find(c) != std::u32string_view::npos
                ? 0.24
                : 0.02};
  if (c >= 0x370 && c <= 0x3FF) return {0.76, 0.24};                       // Greek
  if (c == 0xB0 || c == 0xB2 || c == 0xB3 || c == 0xB9) return {0.76, 0};  // °, ², ³, ¹
  if (c >= 0x2070 && c <= 0x207F) return {0.76, 0};                        // superscripts
  if (c >= 0x2080 && c <= 0x209F) return {0.5, 0.2};                       // subscripts
  return {kAscent, kDescent};
}

Reach reach(std::string_view s) {
  Reach r;
  for (const char32_t c : code_points(s)) {
    const Reach one = reach(c);
    r.ascent = std::max(r.ascent, one.ascent);
    r.descent = std::max(r.descent, one.descent);
  }
  // Empty or blank text reaches nowhere, so it gets a full line's height instead of a flat box.
  return r.ascent > 0 ? r : Reach{kAscent, kDescent};
}

double text_height(std::string_view s, double size) {
  const Reach r = reach(s);
  return (r.ascent + r.descent) * size;
}

std::u32string code_points(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three bytes to
    // follow. E6 A5 BC starts as 6, then becomes 0x1A5 and 0x697C, "楼".
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    std::size_t k = 1;
    for (; k <= static_cast<std::size_t>(extra) && i + k < s.size(); ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) break;
      c = (c << 6) | (next & 0x3F);
    }
    if (k != static_cast<std::size_t>(extra) + 1) c = b;  // a broken sequence: its first byte
    out += c;
    // After a broken sequence only one byte is skipped, so a valid character right behind it is
    // still read.
    i += k == static_cast<std::size_t>(extra) + 1 ? k : 1;
  }
  return out;
}

double text_width(std::string_view s, double size) {
  return width_of(code_points(s), size);
}

// The angle is ignored here. The height is that of this text's own characters, so labels sharing
// an anchor height can differ in baseline unless they use VAlign::Baseline. "H" at size 10,
// centred both ways on (50, 50), is 7.6 by 7.8 with its top left at (46.2, 46.1).
Rect text_rect(const Text& t) {
  const Reach r = reach(t.text);
  const double w = text_width(t.text, t.size), h = (r.ascent + r.descent) * t.size;
  double left = t.at.x;
  if (t.align == Align::Middle) left -= w / 2;
  if (t.align == Align::End) left -= w;
  double top = t.at.y;
  switch (t.valign) {
    case VAlign::Top:
      break;
    case VAlign::Middle:
      top -= h / 2;
      break;
    case VAlign::Baseline:
      top -= r.ascent * t.size;
      break;
    case VAlign::Bottom:
      top -= h;
      break;
  }
  return {left, top, w, h};
}

Point text_origin(const Text& t) {
  const Rect r = text_rect(t);
  return {r.left, r.top + reach(t.text).ascent * t.size};
}

Points text_corners(const Text& t) {
  Points corners = text_rect(t).corners();
  if (t.angle == 0) return corners;
  // At 90 degrees a corner 10 to the right of the anchor lands 10 below it, as SVG's rotate does.
  const double c = std::cos(t.angle * kDegree), s = std::sin(t.angle * kDegree);
  for (Point& p : corners) {
    const Point d = p - t.at;
    // Clockwise on screen, y pointing down.
    p = t.at + Point{d.x * c - d.y * s, d.x * s + d.y * c};
  }
  return corners;
}

std::vector<std::string> wrapped(std::string_view text, double size, double width) {
  const std::u32string all = code_points(text);
  std::vector<std::string> lines;
  std::u32string line;
  std::size_t i = 0;
  while (i < all.size()) {
    // The next piece that may not be broken: a run of Latin letters and
    // digits, or one other character.
    std::size_t end = i + 1;
    if (word_character(all[i]))
      while (end < all.size() && word_character(all[end])) ++end;
    const std::u32string piece = all.substr(i, end - i);
    // A closing mark never starts a line: it stays with what it closes.
    const bool closing =
        piece.size() == 1 && std::u32string_view(U"，。、；：！？）」』,.;:!?)").find(piece[0]) !=
                                 std::u32string_view::npos;
    // An empty line takes any piece, so a run wider than the limit gets its own line; a closing
    // mark may overrun it. At size 10 and width 30, "楼板 " is 23.2 and "C30" adds 19.8, so "楼板" is
    // stored without its blank and "C30" starts the next line.
    if (!line.empty() && !closing && width_of(line + piece, size) > width) {
      while (!line.empty() && line.back() == U' ') line.pop_back();
      lines.push_back(utf8(line));
      line.clear();
      // The blank at which the line broke is used up, or it would indent the next one.
      if (piece == U" ") {
        i = end;
        continue;
      }
    }
    line += piece;
    i = end;
  }
  // Empty text still gives one empty line, so the result has at least one entry.
  if (!line.empty() || lines.empty()) lines.push_back(utf8(line));
  return lines;
}

}  // namespace zh::drawing

#pragma once
// How much room a text takes, without a font: an estimate from its
// characters and its size that errs on the large side, so a label laid out by
// it stays clear of its neighbours in any face a painter or a browser picks.
// The window's painter draws each text within the room estimated here.

#include <string>
#include <string_view>
#include <vector>

#include "drawing/picture.hpp"

namespace zh::drawing {

// The advance of one character in ems: Chinese and full-width forms take a
// whole em; Latin letters, digits and signs what the widest common sans face
// gives them (digits 0.64, "m" 0.98), rounded up.
double advance(char32_t c);

// The text's width at `size` units an em.
double text_width(std::string_view utf8, double size);

// How far a text reaches above and below its baseline, in ems: a Chinese
// character's full height, a Latin letter's or a digit's ascent, a
// descender only where a character has one.
struct Reach {
  double ascent = 0, descent = 0;
};
Reach reach(char32_t c);
Reach reach(std::string_view utf8);

// The height of a line that may hold any text, and of this text's box.
inline constexpr double kAscent = 0.9, kDescent = 0.24;  // ems
inline double text_height(double size) {
  return (kAscent + kDescent) * size;
}
double text_height(std::string_view utf8, double size);

// Where a text stands unturned: its box placed by its anchor.
Rect text_rect(const Text& t);
// Its baseline's start, unturned, as a painter draws it.
Point text_origin(const Text& t);
// The box's corners as turned about the anchor, clockwise from the top left.
Points text_corners(const Text& t);

// The text broken into lines no wider than `width` at `size`: after a
// Chinese character or at a blank, never inside a run of Latin letters
// and digits unless that run alone is wider, never before a closing mark.
std::vector<std::string> wrapped(std::string_view utf8, double size, double width);

// The code points of UTF-8 text; a byte that starts no character is taken
// as one character.
std::u32string code_points(std::string_view utf8);

}  // namespace zh::drawing

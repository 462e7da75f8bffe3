#pragma once
// The rules of this program that no code gives, or that differ from what
// the code asks: each says so on the sheet ("本程序规定"), with the code's
// own rule beside it, so every deliberate difference is read in one place.

#include "codes/gbj10_89.hpp"
#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::program {

// ---- the deflection and crack width windows ------------------------------------

// Only flexural members get a crack width.
extern const Origin kFlexuralOnly;

// The bars' centroid from the tension face: 25 mm and half a bar for one
// row, 45 mm and a bar for two rows 40 mm apart, whatever the cover typed.
extern const Origin kBarCentroid;

// A cantilever's deflection with the simply supported member's S = 5/48.
extern const Origin kCantileverDeflection;

// A cantilever's permissible deflection: the simply supported one's
// denominator halved, its span band taken by the length as typed.
gbj10_89::DeflectionLimit cantilever_deflection_limit(Sheet& s, const Q& l0, bool stricter);

}  // namespace zh::program

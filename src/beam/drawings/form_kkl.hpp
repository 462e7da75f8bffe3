#pragma once
// The two explanatory drawings of the circular web opening window: (a) the
// reinforcement round one opening, (b) two neighbouring openings. Each is a
// page of its own size, on the window's background, scaled to its room.

#include "drawing/picture.hpp"

namespace zh {

// The page both drawings are laid out on.
inline constexpr drawing::Size kOpeningPage{400, 258};

// (a): the opening d0 in a beam of height h, the chords hc (compression) and
// hd (tension), the vertical stirrups Av over the zone C on each side, the
// inclined bars Ad at 45 degrees, the chord stirrups Asv at Sc and the chord
// bars As2 and As2/As3 with their anchorage past the opening.
drawing::Picture single_opening();

// (b): two openings at the distance S3, the stirrup groups between them 100
// to 150 mm apart; the reinforcement as in (a).
drawing::Picture neighbouring_openings();

}  // namespace zh

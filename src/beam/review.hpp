#pragma once
// What a checker looks at first that the beam windows' rules leave out
// (校核): the code's clear spacings, least and largest ratios, the whole load
// carried, a range that has a length. Each is made on the calculation sheet
// alone: it returns at once while no sheet is recorded, writes no field and
// stops nothing, and where it needs a value the window never asks for it
// says which and leaves the check out. Lengths in mm, areas in mm2, forces in
// kN unless said otherwise.

#include <string>

#include "core/sheet.hpp"

namespace zh {

// ---- longitudinal bars ----------------------------------------------------------

// The clear spacing of n bars of diameter d in one layer of a beam b wide
// with cover c on each side, against the code's least (top: 30 mm and 1.5d,
// bottom: 25 mm and d). One bar has no spacing to check; none is no layer,
// which the sheet says.
void review_clear_spacing(Sheet& s, const Q& d, const Q& b, const Q& c, const Q& n, bool top);

// One face of a beam with its bars placed (Form_gjpl): the ratio on b·h
// against the least one, and on b·h₀ against a seismic beam end's largest
// and the 2 % past which its stirrups grow.
struct FaceBars {
  std::string face;  // "底", "面"
  Q rho;             // the window's ratio on b·h, percent (its line ρ_face)
  Q As;              // the area provided (its line A_s,face)
  Q b, h, c, d;      // c: the cover, taken on the faces as on the sides
  Q n, per_layer;    // the bars and what a full layer holds
  int layers = 1;    // 1 to 3
};
void review_face_bars(Sheet& s, const FaceBars& f);
// What the least and the largest ratio also ask that the window never asks
// for: the grades of the concrete and of the bars.
void review_ratio_without_grades(Sheet& s);

// ---- stirrups -----------------------------------------------------------------------

// The stirrups chosen (n legs of d at the spacing s outside the dense zone,
// s/2 in it) on a beam b wide against ρ_sv,min (percent) of the zone the
// grade's ratio is for (`dense`: 特一级's is the dense zone's); `limit` is
// where that ratio stands. A seismic grade's dense zone spacing needs the
// beam's depth: the sheet says so.
struct StirrupsChosen {
  Q n_leg, d, b, s;
  Q rho_min;
  const Origin* limit = nullptr;
  bool dense = false;
  bool seismic = true;
};
void review_stirrup_ratio(Sheet& s, const StirrupsChosen& c);

// ---- loads, corners, openings, side bars -------------------------------------------

// The concentrated load F against what the added stirrups and the hangers
// carry (no hangers: F_dj null).
void review_whole_load(Sheet& s, const Q& F, const Q& F_gj, const Q* F_dj);

// The folded beam's spread length r of each side: a length only when
// positive; otherwise the sheet says what the spacing computed from it means
// and gives the code's range h tan(3α/8). theta is half the angle (rad).
void review_folded_spread(Sheet& s, const Q& r, const Q& hb, const Q& theta);

// The shear V (kN) against what the beam's section takes (7.5.1).
void review_section_shear(Sheet& s, const Q& V, const Q& fc, const Q& b, const Q& h0);

// The spacing of n side bars over a web hw high against 200 mm.
void review_side_bar_spacing(Sheet& s, const Q& hw, const Q& n);

}  // namespace zh

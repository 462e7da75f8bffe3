#pragma once
// The values the plate stair window keeps between actions: set by the
// calculation and the two overrides, read by the next action, the
// serviceability checks and the report. Lengths in mm, loads per metre of
// stair width. Each is a quantity of the calculation sheet; one the rules
// hold in single precision is rounded so (`single`).

#include <string>

#include "core/sheet.hpp"

namespace zh {

struct StairGeometry {
  Q n1;      // treads
  Q n2;      // risers, one more than treads
  Q b1;      // tread width
  Q H;       // clear height of the flight
  Q a1;      // riser height, cut to 0.1 mm
  Q Ln;      // clear horizontal span of the flight
  Q Ls;      // sloped length, cut to whole mm
  Q L2;      // upper landing folded into the span
  Q L3;      // lower landing folded into the span
  Q l0;      // span of the whole slab
  Q h;       // thickness in use: computed, or the person's override
  Q h_calc;  // thickness from the sloped length over 30
};

struct StairLoads {
  Q Gs, Gt, Gm, Gp;  // slab, steps, topping, soffit plaster (kN)
  Q gf;              // step finish (kN/m2)
  Q Gf;              // step finish (kN)
  Q G;               // dead weight of the flight, cut to 0.1 kN
  Q bt;              // flight width (mm)
  Q gr;              // railing (kN/m)
  Q g;               // dead load per metre of span (kN/m)
  Q q, psi_q;        // live load (kN/m2) and its quasi-permanent share
  Q pd;              // design load per metre of span (kN/m)
  // By the codes in force: the railing's vertical live load (kN/m) and the
  // live load per metre of span with its share (kN/m).
  Q qr, ql;
};

struct StairSection {
  Q km;                           // moment coefficient
  bool simply_supported = false;  // km is 1/8
  Q M;                            // mid-span design moment (N mm)
  Q fc, ftk, Ec;
  Q d;  // bar diameter
  Q fy, Es;
  Q nu;       // bar surface coefficient of the crack width
  Q h0;       // effective depth
  Q As;       // required area per metre, whole mm2
  Q s;        // bar spacing for As, whole mm, kept in single precision
  Q As_act;   // area of the bars at the spacing shown
  Q As_used;  // the area the checks work with
  // The bars' grade by the codes in force, as the last stair calculation took it.
  std::string grade;
};

struct StairChecks {
  Q alpha_E, rho;
  Q Mgk, Ms, kx, Ml;  // N mm; kx is the live share of Ms
  Q sigma_s, rho_te, psi;
  Q Bs;  // short-term stiffness (N mm2)
  Q B;   // long-term stiffness, kept in single precision
  Q f;   // mid-span deflection, cut to 0.01 mm
  Q nf;  // span over deflection, whole
  Q w;   // crack width, cut to 0.001 mm
};

}  // namespace zh

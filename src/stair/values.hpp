#pragma once
// The values the plate stair window keeps between actions: set by the
// calculation and the two overrides, read by the next action, the
// serviceability checks and the report. Lengths in mm, loads per metre of
// stair width.

namespace zh {

struct StairGeometry {
  double n1 = 0;      // treads
  double n2 = 0;      // risers, one more than treads
  double b1 = 0;      // tread width
  double H = 0;       // clear height of the flight
  double a1 = 0;      // riser height, cut to 0.1 mm
  double Ln = 0;      // clear horizontal span of the flight
  double Ls = 0;      // sloped length, cut to whole mm
  double L2 = 0;      // upper landing folded into the span
  double L3 = 0;      // lower landing folded into the span
  double l0 = 0;      // span of the whole slab
  double h = 0;       // thickness in use: computed, or the person's override
  double h_calc = 0;  // thickness from the sloped length over 30
};

struct StairLoads {
  double Gs = 0, Gt = 0, Gm = 0, Gp = 0;  // slab, steps, topping, soffit plaster (kN)
  double gf = 0;                          // step finish (kN/m2)
  double Gf = 0;                          // step finish (kN)
  double G = 0;                           // dead weight of the flight, cut to 0.1 kN
  double bt = 0;                          // flight width (mm)
  double gr = 0;                          // railing (kN/m)
  double g = 0;                           // dead load per metre of span (kN/m)
  double q = 0, psi_q = 0;                // live load (kN/m2) and its quasi-permanent share
  double pd = 0;                          // design load per metre of span (kN/m)
};

struct StairSection {
  double km = 0;  // moment coefficient
  double M = 0;   // mid-span design moment (N mm)
  double fc = 0, ftk = 0, Ec = 0;
  double d = 0;  // bar diameter
  double fy = 0, Es = 0;
  double nu = 0;       // bar surface coefficient of the crack width
  double h0 = 0;       // effective depth
  double As = 0;       // required area per metre, whole mm2
  float s = 0;         // bar spacing for As, whole mm, kept in single precision
  double As_act = 0;   // area of the bars at the spacing shown
  double As_used = 0;  // the area the checks work with
};

struct StairChecks {
  double alpha_E = 0, rho = 0;
  double Mgk = 0, Ms = 0, kx = 0, Ml = 0;  // N mm; kx is the live share of Ms
  double sigma_s = 0, rho_te = 0, psi = 0;
  double Bs = 0;  // short-term stiffness (N mm2)
  float B = 0;    // long-term stiffness, kept in single precision
  double f = 0;   // mid-span deflection, cut to 0.01 mm
  double nf = 0;  // span over deflection, whole
  double w = 0;   // crack width, cut to 0.001 mm
};

}  // namespace zh

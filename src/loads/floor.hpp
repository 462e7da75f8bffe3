#pragma once
// Floor loads of a cast-in-place slab in kN/m2: the dead loads of the slab
// and its layers from their thicknesses and unit weights, their sum, the
// design value over 1.25 that the TBSA analysis program takes, and the
// window's 17-line report of them.

#include <optional>
#include <string>

#include "core/sheet.hpp"

namespace zh {

// The loads of one press, kN/m2 unless noted; those held in single precision
// are rounded so (`single`).
struct FloorLoads {
  Q t;          // slab thickness (mm)
  Q tm;         // mortar thickness (mm), held in single precision
  Q tp;         // plaster thickness (mm)
  Q hs;         // cover soil thickness (mm)
  Q hc;         // ceramsite thickness (mm)
  Q slab;       // self-weight, 25 kN/m3
  Q mortar;     // 20 kN/m3, held in single precision
  Q plaster;    // paper-fibre lime plaster, 17 kN/m3
  Q finish;     // floor finish, as looked up or typed
  Q equipment;  // hanging services: 1 or 0
  Q cover;      // ceramsite 5 kN/m3 and soil 20 kN/m3
  Q D;          // total dead load, cut to 0.01
  Q L;          // live load of the use
  Q Lt;         // total live load
  Q P;          // (1.2 D + 1.4 Lt) / 1.25; by the code in force (1.3 D + 1.5 Lt) / 1.25
  // By the code in force: the quasi-permanent coefficient of the use (none
  // for a use its table does not list), the design value of the basic
  // combination and the quasi-permanent value.
  std::optional<Q> psi_q;
  Q Pd, Pq;
};

// A layer t mm thick of a material weighing gamma kN/m3, in kN/m2.
Q layer_load(const Q& t, const Q& gamma);

// The cover of ceramsite hc mm and soil hs mm, at the weights this program
// takes for them.
Q cover_load(const Q& hs, const Q& hc);

// The dead loads summed in this order, with the mortar load widened from
// single precision, and cut (not rounded) to 0.01 kN/m2: 60, 6 and 10 mm give 2.94.
Q total_dead_load(const FloorLoads& F);

// The texts the report prints as the window holds them.
struct FloorReportTexts {
  std::string finish_name;     // Text4
  std::string equipment_note;  // Text1
  std::string cover_note;      // Text3
  std::string live_use;        // cmb_hhz
  std::string live_note;       // Text2
};

// The 17 report lines joined by CR LF, no line end after the last. A number
// that is not finite stops the action (the view keeps its last report).
std::string floor_report(const FloorLoads& loads, const FloorReportTexts& texts);
// The report by the codes in force: the same loads, the editions it follows
// named under its title, ψ_q, the design value 1.3D + 1.5L, the
// quasi-permanent value and the design value over 1.25 for TBSA.
std::string floor_report_current(const FloorLoads& loads, const FloorReportTexts& texts);

}  // namespace zh

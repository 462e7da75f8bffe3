#pragma once
// Floor loads of a cast-in-place slab in kN/m2: the dead loads of the slab
// and its layers from their thicknesses and unit weights, their sum, the
// design value over 1.25 that the TBSA analysis program takes, and the
// window's 17-line report of them.

#include <string>

namespace zh {

// The loads of one press, kN/m2 unless noted.
struct FloorLoads {
  double t = 0;          // slab thickness (mm)
  float tm = 0;          // mortar thickness (mm), held in single precision
  double tp = 0;         // plaster thickness (mm)
  double hs = 0;         // cover soil thickness (mm)
  double hc = 0;         // ceramsite thickness (mm)
  double slab = 0;       // self-weight, 25 kN/m3
  float mortar = 0;      // 20 kN/m3, held in single precision
  double plaster = 0;    // paper-fibre lime plaster, 17 kN/m3
  double finish = 0;     // floor finish, as looked up or typed
  double equipment = 0;  // hanging services: 1 or 0
  double cover = 0;      // ceramsite 5 kN/m3 and soil 20 kN/m3
  double D = 0;          // total dead load, cut to 0.01
  double L = 0;          // live load of the use
  double Lt = 0;         // total live load
  double P = 0;          // (1.2 D + 1.4 Lt) / 1.25
};

// A layer t mm thick of a material weighing gamma kN/m3, in kN/m2.
double layer_load(double t, double gamma);

// The cover of ceramsite hc mm and soil hs mm.
double cover_load(double hs, double hc);

// The dead loads summed in this order, with the mortar load widened from
// single precision, and cut (not rounded) to 0.01 kN/m2: 60, 6 and 10 mm give 2.94.
double total_dead_load(const FloorLoads& F);

// The design value 1.2 D + 1.4 Lt over 1.25, as the TBSA program takes it.
double design_load(double D, double Lt);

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

}  // namespace zh

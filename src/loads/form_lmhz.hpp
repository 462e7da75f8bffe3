#pragma once
// Floor loads of a cast-in-place slab in kN/m2: the dead load of the slab, its
// mortar topping, plaster ceiling, floor finish, optional cover soil and an
// optional allowance for hanging services; the live load of the room's use;
// and the design value of both over 1.25 for the TBSA analysis program. The
// results stand in the window's calculation report.

#include <string>

#include "core/form.hpp"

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

class form_lmhz : public Form {
 public:
  static constexpr const char* kName = "form_lmhz";
  form_lmhz();

 private:
  void declare_dead_loads();
  void declare_live_load();
  void declare_report();
  void show_with(const char* box, const char* const (&fields)[2]);

  void calculate();  // Command1
  void dead_loads();
  void cover_loads();
  void total_dead_load();

  FloorLoads loads_;
};

}  // namespace zh
